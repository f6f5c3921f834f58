/*
 * Checks EldaFrame against fixed expected text. One sender with umlauts renders the lead and
 * trailer of each file kind, and the tests check positions, zero and blank filling and cutting,
 * refusals of identifiers that are too long, and the joined Windows-1252 file. The substr offsets
 * are 0-based, one below the 1-based table positions.
 */
#include "elda/elda_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace elda {
namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The sender every test starts from; the umlauts in name and street check that widths count
// characters, and carrier 11 is what the non-L16 kinds show.
EldaSender Sender() {
  EldaSender sender;
  sender.employer.name = "Bäckerei Öllinger GmbH";
  sender.employer.street = "Hauptstraße 12";
  sender.employer.postcode = "1010";
  sender.employer.town = "Wien";
  sender.employer.phone = "01/5551234";
  sender.employer.dvr_no = "1234";
  sender.employer.sv_carrier_code = "11";
  sender.version_text = "2020.12.31";
  sender.session_date = "02032020";
  sender.time_hms = "090507";
  return sender;
}

TEST(EldaFrameTest, LeadAndTrailerOfTheMbgmFile) {
  const EldaFrame frame(MbgmFileFormat(calc::TaxYear2020()), Sender());
  auto lead = frame.Lead();
  ASSERT_TRUE(lead) << lead.message();
  // 22 + 13 + 4 + 10 characters of text, filled to 45, 7, 20, 30, 20, 70.
  EXPECT_EQ(*lead, "000000001ED000123411DMMB      02032020090507Bäckerei Öllinger GmbH" +
                       Blanks(23) + "A  1010   Wien" + Blanks(16) + "Hauptstraße 12" + Blanks(16) +
                       "0201/5551234" + Blanks(10) + "2020.12.31" + Blanks(60) + Blanks(85));
  // Trailer(22) puts 0000022 at positions 3-9 and 000022 at 21-26, and 326 - 26 leaves 300 blanks.
  auto trailer = frame.Trailer(22);
  ASSERT_TRUE(trailer);
  EXPECT_EQ(*trailer, "990000022ED000123411000022" + Blanks(300));
}

TEST(EldaFrameTest, EachFileKindHasItsCodesAndLengths) {
  struct Case {
    EldaFileFormat (*format)(const calc::TaxYear&);
    const char* kind;
    const char* carrier;
    const char* code_2020;
    const char* code_2019;
    int lead_fill;
    int trailer_fill;
  };
  // lead_fill is lead_trailer_length minus 241 and trailer_fill is it minus 26: 326 gives 85 and
  // 300, 1100 gives 859 and 1074.
  const Case cases[] = {
      {MbgmFileFormat, "MB", "11", "02", "01", 85, 300},
      {L16FileFormat, "LF", "94", "21", "19", 859, 1074},
      {SvWageStatementFileFormat, "BG", "11", "10", "10", 209, 424},
      {NotificationFileFormat, "VR", "11", "01", "01", 378, 593},
  };
  for (const Case& c : cases) {
    // Only the format code depends on the tax year; for L16 it is 19 in 2019 and 21 in 2020.
    EXPECT_EQ(c.format(calc::TaxYear2019()).format_code, c.code_2019) << c.kind;
    const EldaFrame frame(c.format(calc::TaxYear2020()), Sender());
    // The size is measured in Windows-1252 bytes, where each umlaut is one byte, to match FillTo's
    // character count.
    const std::string lead = platform::ToCp1252(frame.Lead().value());
    EXPECT_EQ(lead.size(), 241u + static_cast<std::size_t>(c.lead_fill)) << c.kind;
    // Offset 18 is the carrier at positions 19-20, 22 the kind at 23-24, 149 the format code at
    // 150-151, and 171 the version at 172.
    EXPECT_EQ(lead.substr(18, 2), c.carrier) << c.kind;
    EXPECT_EQ(lead.substr(22, 2), c.kind);
    EXPECT_EQ(lead.substr(149, 2), c.code_2020) << c.kind;
    EXPECT_EQ(lead.substr(171, 10), "2020.12.31") << c.kind;
    // After the 10-character version, the rest of its 70-character field and the whole fill are
    // blanks.
    EXPECT_EQ(lead.find_first_not_of(' ', 181), std::string::npos) << c.kind;
    // The trailer holds only ASCII, so its size is checked without conversion.
    const std::string trailer = frame.Trailer(5).value();
    EXPECT_EQ(trailer.size(), 26u + static_cast<std::size_t>(c.trailer_fill)) << c.kind;
    EXPECT_EQ(trailer.substr(0, 2) + trailer.substr(18, 8),
              std::string("99") + c.carrier + "000005");
  }
}

TEST(EldaFrameTest, FieldsAreFilledOrCutAsTheirKindSays) {
  EldaSender sender = Sender();
  // A one-digit DVR number is zero-filled to 0000007, while a one-character carrier code is
  // blank-filled to "5 ".
  sender.employer.dvr_no = "7";
  sender.employer.sv_carrier_code = "5";
  sender.employer.name = std::string(44, 'x') + "yz";  // one beyond the field
  sender.test_data = true;
  const std::string lead = EldaFrame(MbgmFileFormat(calc::TaxYear2020()), sender).Lead().value();
  EXPECT_EQ(lead.substr(0, 20), "000000001ED00000075 ");
  EXPECT_EQ(lead.substr(20, 2), "TM");
  // The name starts at offset 44 and is 45 wide, so the 46th character z is cut and the country
  // field's A follows y directly.
  EXPECT_EQ(lead.substr(44, 46), std::string(44, 'x') + "yA");
}

TEST(EldaFrameTest, AnIdentifierTooLongIsRefusedNotCut) {
  struct Case {
    void (*set)(EldaSender&);
    const char* label;
    int width;
  };
  // Each value exceeds its field by one or more (8 digits for 7, 3 for 2), and the refusal names
  // the label and width instead of cutting.
  const Case cases[] = {
      {[](EldaSender& s) { s.employer.dvr_no = "12345678"; }, "DVR-Nr.", 7},
      {[](EldaSender& s) { s.employer.sv_carrier_code = "123"; }, "Versicherungsträger Code (ELDA)",
       2},
      {[](EldaSender& s) { s.employer.postcode = "12345678"; }, "Postleitzahl", 7},
  };
  for (const Case& c : cases) {
    EldaSender sender = Sender();
    c.set(sender);
    auto lead = EldaFrame(MbgmFileFormat(calc::TaxYear2020()), sender).Lead();
    ASSERT_FALSE(lead) << c.label;
    EXPECT_EQ(lead.message(), std::string("Der Wert für \"") + c.label +
                                  "\" (Satz 00 des Dienstgebers) passt nicht in sein Feld mit " +
                                  std::to_string(c.width) +
                                  " Stellen. Die Datei wurde nicht erstellt.");
  }
}

TEST(EldaFrameTest, FileWithoutRecordsBetweenLeadAndTrailer) {
  const EldaFrame frame(NotificationFileFormat(calc::TaxYear2020()), Sender());
  // A file of lead and trailer only, so the trailer's count is 2.
  const std::vector<std::string> records = {frame.Lead().value(), frame.Trailer(2).value()};
  const std::string bytes = EncodeEldaFile(records);
  // Two VR records of 619 bytes with one CR LF between them and none after the last.
  ASSERT_EQ(bytes.size(), 619u + 2 + 619);
  EXPECT_EQ(bytes.substr(0, 9), "000000001");
  // Offset 44 is the name; after conversion ä and Ö are single bytes, so 22 characters give 22
  // bytes.
  EXPECT_EQ(bytes.substr(44, 22),
            "B\xE4"
            "ckerei \xD6llinger GmbH");  // Windows-1252
  EXPECT_EQ(bytes.substr(619, 2), "\r\n");
  // The trailer starts at 621 = 619 + 2, with carrier 11 and count 000002.
  EXPECT_EQ(bytes.substr(621, 26), "990000002ED000123411000002");
  EXPECT_EQ(bytes.back(), ' ');  // no line end after the trailer
}

}  // namespace
}  // namespace elda
