/*
 * Tests the wage-type table lookup, the rounding of each amount before any sum is built, the early
 * stop at the first text that is not a number, and the control-character filter.
 */
#include "calc/wage_types.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(WageTypesTest, TableGivesTextAndLiabilities) {
  struct Case {
    int code;
    const char* text;
    bool wage_tax, sv, levies;
  };
  // Covers each liability pattern in the table, including the rows that are free of social
  // insurance only, free of everything but levies, or liable to social insurance only.
  const Case cases[] = {
      {10, "Akkordlohn", true, true, true},
      {40, "Diäten frei - Std. ", false, false, false},
      {64, "Fehlgeldentsch. SV-frei", true, false, true},
      {113, "Kranken-Teilentgelt (49%) SV-frei", true, false, true},
      {180, "Schmutzzulage steuerfrei bis max. Freibetrag", false, false, true},
      {13, "Auslandsmontage steuerfrei", false, true, false},
      {61, "Freier Dienstn. Entgelt", false, true, false},
      {212, "Unbezahlter Urlaub steuerfrei", false, true, false},
      {400, "Zukunftssicherung gem § 3", false, true, false},
  };
  for (const auto& c : cases) {
    const WageType w = LookupWageType(c.code);
    EXPECT_EQ(w.text, c.text) << c.code;
    EXPECT_EQ(w.wage_tax, c.wage_tax) << c.code;
    EXPECT_EQ(w.social_insurance, c.sv) << c.code;
    EXPECT_EQ(w.levies, c.levies) << c.code;
    EXPECT_EQ(w.message, "") << c.code;
  }
  const WageType unknown = LookupWageType(5);
  EXPECT_EQ(unknown.text, "");
  EXPECT_FALSE(unknown.wage_tax || unknown.social_insurance || unknown.levies);
  EXPECT_EQ(unknown.message, "Code 5 ist nicht verfügbar!");
}

std::array<WageTypeRow, kWageTypeRows> EmptyRows() {
  std::array<WageTypeRow, kWageTypeRows> rows;
  // Every row starts as 0 x 0 with all boxes cleared, so the unused rows add 0 to every sum.
  for (auto& row : rows) row = {"0", "0", false, false, false};
  return rows;
}

TEST(WageTypesTest, SumsAreBuiltFromAmountsRoundedToCents) {
  auto rows = EmptyRows();
  // 2.5 x 10.333 = 25.8325 gives 25.83. Row 2 gives -0.005, which the amount field shows as -0.01.
  rows[0] = {"2,5", "10,333", false, false, false};
  rows[1] = {"1", "100", false, true, true};
  rows[2] = {"-1", "0,005", true, true, true};
  const WageTypeAmounts a = ComputeWageTypeAmounts(rows);
  EXPECT_EQ(a.rows_done, kWageTypeRows);
  EXPECT_FALSE(a.bad_number);
  EXPECT_EQ(a.amounts[0], 25.83L);
  EXPECT_EQ(a.amounts[2], -0.01L);
  // 25.83 + 100 - 0.01. The free sums then follow the boxes: row 0 counts in all three, row 1
  // counts in the wage-tax sum only.
  EXPECT_EQ(a.totals.total, 125.82L);
  EXPECT_EQ(a.totals.wage_tax_free, 125.83L);
  EXPECT_EQ(a.totals.sv_free, 25.83L);
  EXPECT_EQ(a.totals.levy_free, 25.83L);
  EXPECT_EQ(a.free_label, "(Lst-frei: 125,83  SV-frei: 25,83  DB,Komm-frei: 25,83)");
}

TEST(WageTypesTest, AmountIsRoundedToTenSignificantDigitsFirst) {
  auto rows = EmptyRows();
  // 124074072.945 has more than 10 significant digits, so it is cut to 124074072.9 before the two
  // decimals are fixed.
  rows[0] = {"123456789", "1,005", true, true, true};  // 124074072,945
  EXPECT_EQ(ComputeWageTypeAmounts(rows).amounts[0], 124074072.9L);
}

TEST(WageTypesTest, ANonNumberStopsAtItsRow) {
  auto rows = EmptyRows();
  rows[0] = {"2", "3", true, true, true};
  rows[1] = {"1", "4", true, true, true};
  // "1,2,3" is not a number under the process formats, so rows 0 and 1 keep their amounts and no
  // later row is computed.
  rows[2] = {"1,2,3", "5", true, true, true};
  const WageTypeAmounts a = ComputeWageTypeAmounts(rows);
  EXPECT_EQ(a.rows_done, 2);
  EXPECT_EQ(a.bad_number, "1,2,3");
  EXPECT_EQ(a.amounts[0], 6);
  EXPECT_EQ(a.amounts[1], 4);
  // Here the count parses and the rate does not, so the rate's text is the one reported.
  rows[2] = {"1", ",", true, true, true};
  EXPECT_EQ(ComputeWageTypeAmounts(rows).bad_number, ",");
}

TEST(WageTypesTest, StripControlCharsKeepsCodes32To252) {
  // Tab and \x01 go; 0x7F is inside 32 to 252 and stays.
  EXPECT_EQ(StripControlChars("Zulage\tü\x01 x\x7f"), "Zulageü x\x7f");
  EXPECT_EQ(StripControlChars("ýþÿ"), "");
}

}  // namespace
}  // namespace calc
