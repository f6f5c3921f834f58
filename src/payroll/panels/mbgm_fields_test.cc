/*
 * Table-driven tests of the four mBGM field functions against the rate table of tax year 2020,
 * outside Carinthia. The cases pin down the character-based length rule, case-sensitive group
 * lookup, the tariff wording with comma decimals, the supplement cleaner's kept text and its four
 * flags, and digit-only day numbers.
 */
#include "payroll/panels/mbgm_fields.h"

#include <gtest/gtest.h>

namespace payroll {
namespace {

TEST(MbgmFieldsTest, GroupIsRefusedForItsLengthOrWhenTheTableLacksIt) {
  struct Case {
    const char* group;
    const char* supplements;
    // A null refusal means the group must be accepted.
    const char* refusal;  // null: accepted
  };
  const Case cases[] = {
      {"B001", "", nullptr},
      {"B999", "E01", nullptr},
      {"b001", "", kGroupUnknownText},  // the table compares case-sensitively
      {"B563", "E01E02", kGroupUnknownText},
      {"B1", "", kGroupLengthText},
      {"B0010", "", kGroupLengthText},
      {"", "", kGroupLengthText},
      {"Bä01", "", kGroupUnknownText},  // four characters, though five bytes
  };
  for (const Case& c : cases) {
    // Carinthia is off and the year is 2020 throughout; the expected refusals hold only for that
    // table.
    const auto refusal = GroupRefusal(c.group, c.supplements, false, calc::TaxYear2020());
    if (c.refusal == nullptr) {
      EXPECT_FALSE(refusal.has_value()) << c.group;
    } else {
      // value_or gives a wrongly accepted group a readable "(keine)" in the failure instead of the
      // exception that value() would throw.
      EXPECT_EQ(refusal.value_or("(keine)"), c.refusal) << c.group;
    }
  }
}

TEST(MbgmFieldsTest, TariffTextOfAKnownAndOfAnUnknownGroup) {
  const auto rates = [](const char* group, const char* supplements) {
    return calc::LookupEmploymentGroupRates(group, supplements, false, calc::TaxYear2020()).rates;
  };
  EXPECT_EQ(TariffText(rates("B001", "")),
            "Tarif lfd. Bezug DN 18,12 % DG 21,23 % = 39,35 % / Sonderzahlung DN 17,12 % DG "
            "20,73 % = 37,85 %  (+/- Zu- und Abschläge!)");
  // A group the table cannot price yields rates below the floor in both current columns, so the
  // fallback text shows.
  EXPECT_EQ(TariffText(rates("B563", "E02")), "BGruppe nicht verfügbar");
}

TEST(MbgmFieldsTest, SupplementCleanerKeepsCodesAndDecidesTheLevyBoxes) {
  struct Case {
    const char* typed;
    const char* kept;
    bool dropped, wrong_length, nb, sw;
  };
  // "e01" loses its lowercase "e" and keeps "01", so it gets both warnings; "E01 E02" loses only
  // the blank and keeps a valid length of 6.
  const Case cases[] = {
      {"", "", false, false, false, false},
      {"E01", "E01", false, false, true, false},
      {"E02", "E02", false, false, false, true},
      {"E03", "E03", false, false, false, false},
      {"E01E02", "E01E02", false, false, true, true},
      {"E02E01", "E02E01", false, false, true, true},
      {"E01E02E03", "E01E02E03", false, false, true, true},
      {"E01E03", "E01E03", false, false, false, false},
      {"e01", "01", true, true, false, false},
      {"E01 E02", "E01E02", true, false, true, true},
      {" E01", "E01", true, false, true, false},
      {"E0", "E0", false, true, false, false},
      {"E01E02E03E04E05E06E07", "E01E02E03E04E05E06E07", false, true, true, true},
  };
  for (const Case& c : cases) {
    const SupplementCheck check = CheckSupplements(c.typed);
    EXPECT_EQ(check.text, c.kept) << c.typed;
    EXPECT_EQ(check.dropped_chars, c.dropped) << c.typed;
    EXPECT_EQ(check.wrong_length, c.wrong_length) << c.typed;
    EXPECT_EQ(check.night_work, c.nb) << c.typed;
    EXPECT_EQ(check.bad_weather, c.sw) << c.typed;
  }
}

TEST(MbgmFieldsTest, DayNumberReadsDigitsOnly) {
  const std::pair<const char*, int> cases[] = {
      {"", 0}, {"x", 0}, {"7", 7}, {"31", 31}, {"3a2", 32}, {"123", 123}, {"99999999999", 999}};
  for (const auto& [text, day] : cases) EXPECT_EQ(DayNumber(text), day) << text;
}

}  // namespace
}  // namespace payroll
