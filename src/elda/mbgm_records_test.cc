/*
 * Checks that the mBGM field tables fill their record lengths without gaps, and that the
 * employment days pick the right record types. It compares the exact text each record kind renders
 * to through an EldaFrame for tax year 2020, and checks that values too wide for their fields are
 * refused with a message. Rendering goes through Frame(), whose sender numbers show zero-padded in
 * every header. Render passes a fixed employee description that ends up in error messages.
 */
#include "elda/mbgm_records.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "elda/elda_frame.h"

namespace elda {
namespace {

std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// The last position of a table that must start at `first` and leave no gap.
template <typename V>
int LastPosition(std::span<const Field<V>> fields, int first) {
  // Each field must start where the last ended. For the V1 table from 21, widths 3, 1, 6, 1 and 11
  // bring next to 43, so the result is 42.
  int next = first;
  for (const Field<V>& field : fields) {
    EXPECT_EQ(field.position, next) << field.label;
    next += field.width;
  }
  return next - 1;
}

// Only the envelope starts at 1. The constants are also pinned to literals, so a table and its
// length constant cannot change together unnoticed.
TEST(MbgmRecordsTest, TablesFillTheirRecordsExactly) {
  EXPECT_EQ(LastPosition(EldaEnvelopeFields(), 1), kEnvelopeLength);
  EXPECT_EQ(LastPosition(EldaLeadFields(), 21), 241);
  EXPECT_EQ(LastPosition(EldaTrailerFields(), 21), 26);
  EXPECT_EQ(LastPosition(MbgmPackageFields(), 21), kMbgmPackageLength);
  EXPECT_EQ(LastPosition(MbgmInsuredPersonFields(), 21), kMbgmInsuredPersonLength);
  EXPECT_EQ(LastPosition(MbgmTariffFields("T1"), 21), kMbgmT1Length);
  EXPECT_EQ(LastPosition(MbgmTariffFields("T2"), 21), kMbgmT2Length);
  EXPECT_EQ(LastPosition(MbgmTariffFields("T3"), 21), kMbgmT3Length);
  EXPECT_EQ(LastPosition(MbgmBaseFields(), 21), kMbgmBaseLength);
  EXPECT_EQ(LastPosition(MbgmPositionFields(), 21), kMbgmPositionLength);
  EXPECT_EQ(kMbgmPackageLength, 305);
  EXPECT_EQ(kMbgmInsuredPersonLength, 326);
  EXPECT_EQ(kMbgmT1Length, 42);
  EXPECT_EQ(kMbgmT2Length, 41);
  EXPECT_EQ(kMbgmT3Length, 43);
  EXPECT_EQ(kMbgmBaseLength, 33);
  EXPECT_EQ(kMbgmPositionLength, 42);
}

TEST(MbgmRecordsTest, EmploymentKindPicksTheRecordTypes) {
  struct Case {
    int first, last;
    const char* insured;
    const char* cancelled;
    const char* tariff;
  };
  // The negative days test the fall-through: a first day of -1 is ordinary at once, and 5 with -1
  // is neither casual nor short.
  const Case cases[] = {
      {0, 0, "G1", "R1", "T1"},  {0, 20, "G1", "R1", "T1"}, {5, 0, "G3", "R3", "T2"},
      {5, 5, "G3", "R3", "T2"},  {5, 20, "G5", "R5", "T3"}, {-1, 20, "G1", "R1", "T1"},
      {5, -1, "G1", "R1", "T1"},
  };
  for (const Case& c : cases) {
    const EmploymentKind kind = EmploymentKindOf(c.first, c.last);
    EXPECT_EQ(InsuredPersonRecordType(kind, false), c.insured) << c.first << "/" << c.last;
    EXPECT_EQ(InsuredPersonRecordType(kind, true), c.cancelled) << c.first << "/" << c.last;
    EXPECT_EQ(TariffRecordType(kind), c.tariff) << c.first << "/" << c.last;
  }
}

// Each header then reads type, seven-digit number, "ED", the seven-digit 1234 and the 11, as in
// "G10000003ED000123411".
EldaFrame Frame() {
  EldaSender sender;
  sender.employer.dvr_no = "1234";
  sender.employer.sv_carrier_code = "11";
  return EldaFrame(MbgmFileFormat(calc::TaxYear2020()), sender);
}

MbgmInsuredPersonRecord Mueller() {
  MbgmInsuredPersonRecord g;
  g.record_type = "G1";
  g.number = 3;
  g.refw = "Müller----0007-202033-957";
  g.vsnr = "1234010180";
  g.fana = "Müller";
  g.vona = "Jörg";
  g.sum = 102816;
  g.verg = "1";
  return g;
}

MbgmPackageRecord Start() {
  MbgmPackageRecord s;
  s.record_type = "PS";
  s.number = 2;
  s.refp = "BAECK202033957";
  s.bknr = "123456789";
  s.dgna = "Bäckerei Öllinger GmbH";
  s.mpke = "BAECK_mBGM202033957";
  s.dtel = "01/5551234";
  s.mail = "lohn@oellinger.at";
  s.month = 3;
  s.year = 2020;
  s.total = 105112;
  s.count = 2;
  return s;
}

MbgmTariffRecord Tariff(const char* type, const char* group, int first, int last) {
  MbgmTariffRecord t;
  t.record_type = type;
  t.number = 4;
  t.group = group;
  t.first_day = first;
  t.last_day = last;
  return t;
}

template <typename V>
std::string Render(std::span<const Field<V>> fields, const V& v, const std::string& type,
                   std::int64_t number) {
  // On failure the message is reported and an empty string is returned, so the comparison also
  // fails instead of dereferencing an error.
  auto record = Frame().Record(type, number, fields, v, "des Dienstnehmers 7 Müller");
  EXPECT_TRUE(record) << record.message();
  return record ? *record : "";
}

TEST(MbgmRecordsTest, EachRecordKindShowsItsValues) {
  const auto g = [](const MbgmInsuredPersonRecord& r) {
    return Render(MbgmInsuredPersonFields(), r, r.record_type, r.number);
  };
  const auto t = [](const MbgmTariffRecord& r) {
    return Render(MbgmTariffFields(r.record_type), r, r.record_type, r.number);
  };
  const auto s = [](const MbgmPackageRecord& r) {
    return Render(MbgmPackageFields(), r, r.record_type, r.number);
  };
  // R3 is set directly, not derived. REFU and REFV fill columns that are blank in the G1 case, and
  // -2296 renders as "-0000002296".
  MbgmInsuredPersonRecord cancelled = Mueller();
  cancelled.record_type = "R3";
  cancelled.refu = "Müller----0007-20200203-101010";
  cancelled.refv = "VSNR-ANF-1";
  cancelled.sum = -2296;
  MbgmTariffRecord t1 = Tariff("T1", "B001", 1, 0);
  t1.supplements = "E01";
  t1.keue = "J";
  // PE differs only in number and in the sign of total, which turns GSVZ from "+" to "-".
  MbgmPackageRecord end = Start();
  end.record_type = "PE";
  end.number = 21;
  end.total = -105112;
  const MbgmBaseRecord base{5, "AB", -150000, {}};
  // A reduction shows its sign twice: the rate_sign text "-" before the magnitude 2000, and the
  // negative amount's own sign.
  const MbgmPositionRecord reduction{7, "A02", "-", 2000, -3600};
  const MbgmPositionRecord tariff_position{6, "T01", "+", 39350, 70830};

  // Widths count characters, not UTF-8 bytes. The 25-character REFW takes 15 blanks to reach 40,
  // "Müller" 64 to reach 70, and "Bäckerei Öllinger GmbH" 48. Empty REFU and REFV give 80 blanks.
  const struct {
    const char* kind;
    std::string record;
    std::string expected;
  } cases[] = {
      {"insured person", g(Mueller()),
       "G10000003ED000123411Müller----0007-202033-957" + Blanks(15) + Blanks(80) + "1234010180" +
           "Müller" + Blanks(64) + "Jörg" + Blanks(66) + "00000102816" + "1" + Blanks(24)},
      {"cancelled casual employment", g(cancelled),
       "R30000003ED000123411Müller----0007-202033-957" + Blanks(15) +
           "Müller----0007-20200203-101010" + Blanks(10) + "VSNR-ANF-1" + Blanks(30) +
           "1234010180" + "Müller" + Blanks(64) + "Jörg" + Blanks(66) + "-0000002296" + "1" +
           Blanks(24)},
      {"T1", t(t1), "T10000004ED000123411B001E01" + Blanks(12) + "01J"},
      {"T1 without KE/UE and group", t(Tariff("T1", "", 1, 0)),
       "T10000004ED000123411" + Blanks(19) + "01 "},
      {"T2", t(Tariff("T2", "B031", 14, 0)), "T20000004ED000123411B031" + Blanks(15) + "14"},
      {"T3", t(Tariff("T3", "B001", 5, 20)), "T30000004ED000123411B001" + Blanks(15) + "0520"},
      {"BS", Render(MbgmBaseFields(), base, "BS", base.number),
       "BS0000005ED000123411AB-0000150000"},
      {"V1 of a tariff", Render(MbgmPositionFields(), tariff_position, "V1", 6),
       "V10000006ED000123411T01+039350+00000070830"},
      {"V1 of a reduction", Render(MbgmPositionFields(), reduction, "V1", 7),
       "V10000007ED000123411A02-002000-00000003600"},
      {"PS", s(Start()),
       "PS0000002ED000123411BAECK202033957" + Blanks(26) + "123456789 Bäckerei Öllinger GmbH" +
           Blanks(48) + "BAECK_mBGM202033957" + Blanks(11) + "N01/5551234" + Blanks(40) +
           "lohn@oellinger.at" + Blanks(43) + "032020+00000105112000002"},
      {"PE of a cancellation", s(end),
       "PE0000021ED000123411BAECK202033957" + Blanks(26) + "123456789 Bäckerei Öllinger GmbH" +
           Blanks(48) + "BAECK_mBGM202033957" + Blanks(11) + "N01/5551234" + Blanks(40) +
           "lohn@oellinger.at" + Blanks(43) + "032020-00000105112000002"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.record, c.expected) << c.kind;
}

// The 11-digit VSNR overflows its 10 columns. The message names the label, the record type with
// the who text, and the width.
TEST(MbgmRecordsTest, ACodeOrAmountThatDoesNotFitIsRefused) {
  MbgmInsuredPersonRecord long_number = Mueller();
  long_number.vsnr = "12340101801";
  auto refused =
      Frame().Record("G1", 3, MbgmInsuredPersonFields(), long_number, "des Dienstnehmers 7 Müller");
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.message(),
            "Der Wert für \"VSNR Versicherungsnummer\" (Satz G1 des Dienstnehmers 7 Müller) passt "
            "nicht in sein Feld mit 10 Stellen. Die Datei wurde nicht erstellt.");

  MbgmInsuredPersonRecord long_sum = Mueller();
  long_sum.sum = -10000000000;  // no leading zero left for the sign
  EXPECT_FALSE(Frame().Record("G1", 3, MbgmInsuredPersonFields(), long_sum, "x"));
  // This still fits: the sign plus ten digits fill the 11 columns.
  long_sum.sum = -9999999999;
  EXPECT_TRUE(Frame().Record("G1", 3, MbgmInsuredPersonFields(), long_sum, "x"));

  // A five-character group exceeds BSGR's 4 columns, and 100000000000 cents needs 12 digits
  // against the amount's 11.
  const MbgmTariffRecord long_group = Tariff("T1", "B0011", 1, 0);
  EXPECT_FALSE(Frame().Record("T1", 4, MbgmTariffFields("T1"), long_group, "x"));
  const MbgmPositionRecord wide{7, "T01", "+", 39350, 100000000000};
  EXPECT_FALSE(Frame().Record("V1", 7, MbgmPositionFields(), wide, "x"));
}

}  // namespace
}  // namespace elda
