/*
 * Tests the notification file built from a fixed employer sender and an M4 deregistration as the
 * panel leaves it. Expected records start as 619 blanks and are filled by Put at 1-based
 * positions, so each comparison covers every position. The tests cover the full layout, blanks in
 * place of line breaks and tabs, which fields each kind shows, the test-data mark, refusal of
 * values too long for their field, and the date of birth, reference and file name helpers.
 */
#include "elda/notification_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "testing/fixed_record_notation.h"

namespace elda {
namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// Writes `text` into `record` (Windows-1252 bytes) from position `pos`
// (counted from 1).
void Put(std::string& record, int pos, const std::string& text) {
  // Converts to Windows-1252 first so that "ä" takes one position as in the file. replace with
  // equal lengths keeps the record at 619 as long as the text fits.
  const std::string bytes = platform::ToCp1252(text);
  record.replace(static_cast<std::size_t>(pos - 1), bytes.size(), bytes);
}

std::string At(const std::string& record, int pos, int width) {
  return record.substr(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(width));
}

// Name, phone, email and contribution account appear in record 2 as well as in the lead.
EldaSender Sender() {
  EldaSender sender;
  sender.employer.name = "Bäckerei Öllinger GmbH";
  sender.employer.street = "Hauptstraße 12";
  sender.employer.postcode = "1010";
  sender.employer.town = "Wien";
  sender.employer.phone = "01/5551234";
  sender.employer.email = "office@oellinger.at";
  sender.employer.sv_account_no = "987654";
  sender.employer.dvr_no = "1234";
  sender.employer.sv_carrier_code = "11";
  sender.version_text = "2020.12.31";
  sender.session_date = "02032020";
  sender.time_hms = "090503";
  return sender;
}

// A deregistration as the panel leaves it for M4: RDAT, ZUGE and BVAB
// greyed and blanked.
NotificationInput Deregistration() {
  // All three boxes are checked, so any blank at positions 539, 540 or 619 comes from the kind.
  // The greyed fields are " ": RDAT and BVAB then become eight zeros and ZUGE a blank.
  NotificationInput in;
  in.kind = "M4";
  in.pers_nr = "12";
  in.fam_name = "Ng";
  in.first_name = "Lan";
  in.sv_nr = "1231150385";
  in.refu = "REFU-9";
  in.refv = "REFV-7";
  in.marginal = true;
  in.free_contract = true;
  in.bmvg = true;
  in.adat = "01.05.2020";
  in.ebsv = "30.04.2020";
  in.agrd = "03";
  in.rdat = " ";
  in.zuge = " ";
  in.bvab = " ";
  in.now = {2020, 3, 2, 9, 5, 3, 0, 1};
  return in;
}

using testing_support::SplitRecords;

TEST(NotificationFileTest, DeregistrationRecordByPosition) {
  const EldaFrame frame(NotificationFileFormat(calc::TaxYear2020()), Sender());
  const auto bytes = BuildNotificationFile(frame, Deregistration());
  ASSERT_TRUE(bytes.ok()) << bytes.message();
  // 3 × 619 + 2 × 2 for the CR LF between records, with none after the trailer.
  EXPECT_EQ(bytes->size(), 1861u);
  EXPECT_EQ(bytes->substr(619, 2), "\r\n");
  // The second separator starts at 619 + 2 + 619 = 1240.
  EXPECT_EQ(bytes->substr(1240, 2), "\r\n");
  const auto records = SplitRecords(*bytes);
  ASSERT_EQ(records.size(), 3u);

  std::string lead = Blanks(619);
  Put(lead, 1, "000000001ED000123411DMVR");
  Put(lead, 31, "02032020090503Bäckerei Öllinger GmbH");
  Put(lead, 90, "A  1010");
  Put(lead, 100, "Wien");
  Put(lead, 120, "Hauptstraße 12");
  Put(lead, 150, "0101/5551234");
  Put(lead, 172, "2020.12.31");
  EXPECT_EQ(records[0], lead);

  std::string m4 = Blanks(619);
  Put(m4, 1, "M40000002ED000123411");
  // The creation time 2 Mar 2020 09:05:03 gives "202032-953" because the numbers have no leading
  // zeros.
  Put(m4, 21, "Ng---------VR-0012-202032-953");
  Put(m4, 101, "987654");
  Put(m4, 111, "Bäckerei Öllinger GmbH");
  Put(m4, 181, "01/5551234");
  Put(m4, 231, "office@oellinger.at");
  // The insurance number is followed by the date of birth and REFV: digits "1503" and "85" give
  // "15031985".
  Put(m4, 315, "123115038515031985REFV-7");
  Put(m4, 373, "Ng");
  Put(m4, 443, "Lan");
  // Three dates: ADAT, then NSGA empty and RDAT blank, each as "00000000".
  Put(m4, 513, "010520200000000000000000");
  Put(m4, 539, "J");  // 540 stays blank for M4
  // EBSV "30.04.2020" as digits, followed by the cause code "03".
  Put(m4, 541, "3004202003");
  // The six unused dates from KEAB to BVEN, 571 to 618, are eight zeros each.
  Put(m4, 571, std::string(48, '0'));
  EXPECT_EQ(records[1], m4);

  EXPECT_EQ(records[2], "990000003ED000123411000003" + Blanks(593));
}

// A line break or tab in the employer's or the employee's texts would
// split its record: each kind's records hold blanks in its place and keep
// their 619 characters.
TEST(NotificationFileTest, LineBreaksAndTabsInTextsAreBlanksAndKeepEveryRecordsLength) {
  // The raw input gets CR LF and tab. The expected input gets two blanks for CR LF and one for a
  // tab, which shows each control character becomes exactly one blank.
  const auto put = [](EldaSender& sender, NotificationInput& in, const std::string& line_break,
                      const std::string& tab) {
    sender.employer.name = "Bäckerei" + line_break + "Öllinger" + tab + "GmbH";
    sender.employer.street = "Haupt" + line_break + "straße 12";
    sender.employer.town = "Wi" + tab + "en";
    sender.employer.phone = "01/" + line_break + "5551234";
    sender.employer.email = "office@" + tab + "oellinger.at";
    in.fam_name = "N" + line_break + "g";
    in.first_name = "La" + tab + "n";
    in.refu = "REFU" + line_break + "9";
    in.refv = "REFV" + tab + "7";
  };
  // M3 and M4 show the names, M8 and S3 the references, so each blanked text reaches the record
  // for some kind.
  for (const char* kind : {"M3", "M4", "M8", "S3"}) {
    EldaSender raw_sender = Sender();
    EldaSender blanked_sender = Sender();
    NotificationInput raw = Deregistration();
    raw.kind = kind;
    NotificationInput blanked = raw;
    put(raw_sender, raw, "\r\n", "\t");
    put(blanked_sender, blanked, "  ", " ");
    const auto bytes = BuildNotificationFile(
        EldaFrame(NotificationFileFormat(calc::TaxYear2020()), raw_sender), raw);
    const auto expected = BuildNotificationFile(
        EldaFrame(NotificationFileFormat(calc::TaxYear2020()), blanked_sender), blanked);
    ASSERT_TRUE(bytes.ok()) << bytes.message();
    ASSERT_TRUE(expected.ok()) << expected.message();
    EXPECT_EQ(*bytes, *expected) << kind;
    const auto records = SplitRecords(*bytes);
    ASSERT_EQ(records.size(), 3u) << kind;
    for (const std::string& record : records) EXPECT_EQ(record.size(), 619u) << kind;
  }
}

// What each kind shows of the references, the names and the three boxes.
TEST(NotificationFileTest, FieldsOfEachKind) {
  struct Case {
    const char* kind;
    bool refu, refv, names;
    const char* marginal;  // position 539
    const char* free;      // 540
    const char* bmvg;      // 619
  };
  // M4 keeps position 540 blank despite the checked box, BMVG appears only for M6, and M8 shows
  // REFV but no names.
  const Case cases[] = {
      {"M3", false, true, true, "J", "J", " "},  {"M4", false, true, true, "J", " ", " "},
      {"M6", false, true, true, "J", "J", "J"},  {"M8", true, true, false, " ", " ", " "},
      {"M9", true, false, false, "J", " ", " "}, {"S3", true, false, false, " ", " ", " "},
      {"S4", true, false, false, " ", " ", " "},
  };
  const EldaFrame frame(NotificationFileFormat(calc::TaxYear2020()), Sender());
  for (const Case& c : cases) {
    NotificationInput in = Deregistration();
    in.kind = c.kind;
    const auto bytes = BuildNotificationFile(frame, in);
    ASSERT_TRUE(bytes.ok()) << c.kind;
    const std::string record = SplitRecords(*bytes)[1];
    EXPECT_EQ(At(record, 1, 2), c.kind);
    // The 6-character value is followed by 34 blanks to fill its 40-position field.
    EXPECT_EQ(At(record, 61, 40), c.refu ? "REFU-9" + Blanks(34) : Blanks(40)) << c.kind;
    EXPECT_EQ(At(record, 333, 40), c.refv ? "REFV-7" + Blanks(34) : Blanks(40)) << c.kind;
    // Family name and first name each fill 70 positions, from 373 to 512.
    EXPECT_EQ(At(record, 373, 140), c.names ? "Ng" + Blanks(68) + "Lan" + Blanks(67) : Blanks(140))
        << c.kind;
    EXPECT_EQ(At(record, 539, 1), c.marginal) << c.kind;
    EXPECT_EQ(At(record, 540, 1), c.free) << c.kind;
    EXPECT_EQ(At(record, 619, 1), c.bmvg) << c.kind;
  }
}

TEST(NotificationFileTest, TestDataMark) {
  EldaSender sender = Sender();
  sender.test_data = true;
  const EldaFrame frame(NotificationFileFormat(calc::TaxYear2020()), sender);
  const auto bytes = BuildNotificationFile(frame, Deregistration());
  ASSERT_TRUE(bytes.ok());
  // Offset 20 is position 21, where the lead otherwise holds "DMVR".
  EXPECT_EQ(bytes->substr(20, 4), "TMVR");
}

TEST(NotificationFileTest, ValueTooLongWritesNoFile) {
  const EldaFrame frame(NotificationFileFormat(calc::TaxYear2020()), Sender());
  NotificationInput in = Deregistration();
  // Eleven digits for a ten-digit field. The message names the label, the kind, the employee and
  // the width.
  in.sv_nr = "12311503851";
  auto bytes = BuildNotificationFile(frame, in);
  ASSERT_FALSE(bytes.ok());
  EXPECT_EQ(bytes.message(),
            "Der Wert für \"Versicherungsnummer\" (Satz M4 des Dienstnehmers 12 Ng) passt nicht in "
            "sein Feld mit 10 Stellen. Die Datei wurde nicht erstellt.");
  in = Deregistration();
  // Nine date digits for an eight-digit field.
  in.adat = "01.05.20201";
  bytes = BuildNotificationFile(frame, in);
  ASSERT_FALSE(bytes.ok());
  EXPECT_NE(bytes.message().find("An/Abmeld/Änd.-Datum"), std::string::npos);
}

TEST(NotificationFileTest, DateOfBirth) {
  struct Case {
    const char* nsga;
    const char* sv_nr;
    std::optional<std::string> birth;
  };
  // "1234 150385" shows that blanks are dropped. "1.5.85" has only four digits and falls back to
  // the insurance number. "1.5.1985" has six digits and is filled with blanks. An insurance number
  // of nine digits gives no date.
  const Case cases[] = {
      {"", "1231150385", "15031985"},           {"", "1234 150385", "15031985"},  // the digits only
      {"", "1231150330", "15032030"},           {"", "1231150331", "15031931"},
      {"1.5.85", "1231150385", "15031985"},  // four digits: the insurance number's
      {"01.05.1985", "1231150385", "01051985"}, {"1.5.1985", "1231150385", "151985  "},
      {"", "123115038", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NotificationBirthDate(c.nsga, c.sv_nr), c.birth) << c.nsga << " " << c.sv_nr;
  }
}

TEST(NotificationFileTest, Reference) {
  const platform::DateTime now{2020, 11, 5, 9, 5, 3, 0, 4};
  EXPECT_EQ(NotificationReference("Ng", "12", now), "Ng---------VR-0012-2020115-953");
  // The name is cut to ten characters and the personnel number to its first four digits.
  EXPECT_EQ(NotificationReference("Mustermannhausen", "12345", now),
            "Mustermann-VR-1234-2020115-953");
  // "Öz" gets eight dashes like a two-letter ASCII name, so padding counts characters. A date with
  // two-digit month, day and time shows them in full.
  EXPECT_EQ(NotificationReference("Öz", "7", {2020, 12, 31, 23, 59, 58, 0, 4}),
            "Öz---------VR-0007-20201231-235958");
}

TEST(NotificationFileTest, FileName) {
  struct Case {
    const char* fam_name;
    const char* name;
  };
  // "Ab:c." is cut to five characters first; then ":" and the final "." become "_". In "..\x" only
  // the backslash changes, and the leading dots stay.
  const Case cases[] = {
      {"Ng", "DEMO_P_12_Ng____M4.VR"},
      {"  Huber ", "DEMO_P_12_Huber_M4.VR"},
      {"Müller-Lüdenscheid", "DEMO_P_12_Mülle_M4.VR"},
      {"A/B", "DEMO_P_12_A_B___M4.VR"},
      {"..\\x", "DEMO_P_12_.._x__M4.VR"},
      {"Ab:c.", "DEMO_P_12_Ab_c__M4.VR"},
      {"O\"N<>", "DEMO_P_12_O_N___M4.VR"},
  };
  for (const Case& c : cases) {
    NotificationInput in = Deregistration();
    in.fam_name = c.fam_name;
    EXPECT_EQ(NotificationFileName("DEMO", in), c.name) << c.fam_name;
  }
}

}  // namespace
}  // namespace elda
