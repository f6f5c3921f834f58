/*
 * Checks ComputeMonthlyTax against hand-worked months. Each case builds LevyBases from stored
 * payroll periods through Period and Month, at 3.9 % DB, 0.4 % DZ and 3 % municipal tax, then
 * compares the bases, cents, totals and Vienna-levy flag.
 */
#include "reports/submissions/monthly_tax_figures.h"

#include <gtest/gtest.h>

namespace reports {
namespace {

// `exempt` sets ueber_sechzig, which the cases use to mark pay free of DB and DZ; no case passes
// free_pay.
store::PayrollRecord Period(long double gross, bool exempt, long double free_pay = 0) {
  store::PayrollRecord pay;
  pay.brutto = gross;
  pay.db_dz_komm_st_freier_betrag = free_pay;
  pay.ueber_sechzig = exempt;
  return pay;
}

LevyBases Month(std::initializer_list<store::PayrollRecord> periods) {
  LevyBases bases;
  for (const store::PayrollRecord& pay : periods) bases.Add(pay);
  return bases;
}

MonthlyTaxRates Rates() {
  MonthlyTaxRates r;
  r.db_rate = 3.9L;
  r.dz_rate = 0.4L;
  r.municipal_rate = 3;
  return r;
}

// The allowance is tested on the liable pay, after exempt pay is removed;
// the municipal-tax base keeps the exempt pay.
TEST(MonthlyTaxFiguresTest, AllowanceFollowsTheLiablePay) {
  // Row 2: the liable 1000 is at most the limit, so the DB/DZ base is 1000 - 1095 = -95 and
  // nothing is due, while the municipal sum of 2000 keeps the exempt pay and stays whole. Row 3:
  // 1460 - 1095 = 365, and 365 x 3.9 % = 14.235, which gives 1424 cents.
  const struct {
    long double exempt;
    long double liable;
    long double db_dz_base;
    std::int64_t db_cents;
    std::int64_t dz_cents;
    long double municipal_base;
  } cases[] = {
      {3000, 2000, 2000, 7800, 800, 5000},
      {1000, 1000, -95, 0, 0, 2000},
      {0, 1460, 365, 1424, 146, 365},  // 14.235 rounds up
      {0, 1460.01L, 1460.01L, 5694, 584, 1460.01L},
      {0, 0, -1095, 0, 0, -1095},
  };
  for (const auto& c : cases) {
    const MonthlyTaxFigures f = ComputeMonthlyTax(
        Month({Period(c.exempt, true), Period(c.liable, false)}), 0, Rates(), true, 690.99L);
    EXPECT_NEAR(f.db_dz_base, c.db_dz_base, 1e-9) << c.exempt << "+" << c.liable;
    EXPECT_EQ(f.db_cents, c.db_cents) << c.exempt << "+" << c.liable;
    EXPECT_EQ(f.dz_cents, c.dz_cents) << c.exempt << "+" << c.liable;
    EXPECT_NEAR(f.municipal_base, c.municipal_base, 1e-9) << c.exempt << "+" << c.liable;
    EXPECT_EQ(f.DbDzDue(), c.db_dz_base > 0);
  }
}

// Without the allowance the base stays 1000: 1000 x 3.9 % = 39.00, which is 3900 cents, and 1000 x
// 3 % = 30 of municipal tax.
TEST(MonthlyTaxFiguresTest, WithoutAllowanceTheSumsStayWhole) {
  const MonthlyTaxFigures f =
      ComputeMonthlyTax(Month({Period(1000, false)}), 0, Rates(), false, 690.99L);
  EXPECT_EQ(f.db_dz_base, 1000);
  EXPECT_EQ(f.db_cents, 3900);
  EXPECT_EQ(f.municipal_tax, 30);
}

// DB and DZ go in as rounded, the wage tax rounded to the cent, half away
// from zero.
TEST(MonthlyTaxFiguresTest, TaxOfficeTotalAddsRoundedCents) {
  MonthlyTaxRates rates = Rates();
  rates.db_rate = 4.5L;
  // 2812.50 x 4.5 % = 126.5625 -> 126.56; x 0.4 % = 11.25
  const MonthlyTaxFigures f =
      ComputeMonthlyTax(Month({Period(2812.50L, false)}), 100.005L, rates, true, 690.99L);
  EXPECT_EQ(f.db_cents, 12656);
  EXPECT_EQ(f.dz_cents, 1125);
  // The wage tax 100.005 counts as 10001 cents in the total, while f.wage_tax keeps the unrounded
  // sum.
  EXPECT_EQ(f.tax_office_cents, 12656 + 1125 + 10001);
  EXPECT_EQ(f.wage_tax, 100.005L);
}

TEST(MonthlyTaxFiguresTest, ViennaLevyAndItsThreshold) {
  // Row 3: (4 x 100 - 2) x 2 = 796. The levy of 688 lies below 690.99 but above 670.22, and 664
  // lies below 670.22.
  const struct {
    long double weeks, staff, deducted, per_week, threshold;
    long double levy;
    bool above;
  } cases[] = {
      {4, 100, 0, 2, 690.99L, 800, true}, {4, 86, 0, 2, 690.99L, 688, false},
      {4, 100, 2, 2, 690.99L, 796, true}, {4, 86, 0, 2, 670.22L, 688, true},
      {4, 83, 0, 2, 670.22L, 664, false},
  };
  for (const auto& c : cases) {
    MonthlyTaxRates r = Rates();
    r.weeks = c.weeks;
    r.employees_vienna = c.staff;
    r.weeks_deducted = c.deducted;
    r.levy_per_week = c.per_week;
    const MonthlyTaxFigures f = ComputeMonthlyTax(LevyBases(), 0, r, true, c.threshold);
    EXPECT_EQ(f.vienna_levy, c.levy);
    EXPECT_EQ(f.vienna_levy_above_threshold, c.above) << c.levy << " " << c.threshold;
  }
}

}  // namespace
}  // namespace reports
