/*
 * Checks the levy rules on hand-built pay periods: which record fields make up the levy pay, how
 * exempt periods split the DB/DZ base from the municipal sum, when the allowance applies to the
 * cent, and how amounts round.
 */
#include "reports/submissions/levy_bases.h"

#include <gtest/gtest.h>

namespace reports {
namespace {

// Sets only the fields the cases vary; brutto_gesamt gets the same gross, yet LevyPayOf never
// reads it.
store::PayrollRecord Period(long double gross, long double free_pay, bool exempt) {
  store::PayrollRecord pay;
  pay.brutto = gross;
  pay.brutto_gesamt = gross;
  pay.db_dz_komm_st_freier_betrag = free_pay;
  pay.ueber_sechzig = exempt;
  return pay;
}

TEST(LevyBasesTest, LevyPayLeavesOutOtherSpecialPaymentsAndWageTax) {
  store::PayrollRecord pay;
  pay.brutto = 2000;
  pay.sonderzahlung = 1000;
  pay.sz_sv_frei = 300;
  pay.sachbezuege_abre = 150;
  pay.db_dz_komm_st_freier_betrag = 40;
  pay.sonst_sz = 5000;  // severance pay
  pay.brutto_gesamt = 8300;
  pay.lst_gesamt = 700;
  // 2000 + 1000 + 300 + 150 - 40 = 3410; sonst_sz, brutto_gesamt and lst_gesamt leave it
  // unchanged.
  EXPECT_EQ(LevyPayOf(pay), 3410);
}

// An exempt period adds nothing to the DB/DZ base, its free pay included;
// the municipal-tax sum keeps its pay.
TEST(LevyBasesTest, ExemptPeriodsStayOutOfTheDbDzBaseOnly) {
  LevyBases month;
  month.Add(Period(3000, 100, true));
  store::PayrollRecord liable = Period(2000, 0, false);
  liable.komm_plus = 60;
  month.Add(liable);
  // The exempt period adds 3000 - 100 = 2900 and the liable one 2000; komm_plus lifts the
  // municipal base to 4960. Since 2000 is above the limit, there is no allowance: 2000 x 3.9 / 100
  // = 78.00.
  EXPECT_EQ(month.payroll_sum, 4900);
  EXPECT_EQ(month.exempt_pay, 2900);
  EXPECT_EQ(month.DbDzBase(), 2000);
  EXPECT_EQ(month.MunicipalBase(), 4960);
  EXPECT_EQ(LevyAmount(AfterLevyAllowance(month.DbDzBase()), 3.9L), 78.00L);
}

// The payroll sum is 2000, but only the liable 1000 is tested against the limit, so it drops to
// -95 and the levy is 0.
TEST(LevyBasesTest, AllowanceIsTestedOnTheLiableBase) {
  LevyBases month;
  month.Add(Period(1000, 0, true));
  month.Add(Period(1000, 0, false));
  EXPECT_EQ(month.DbDzBase(), 1000);
  EXPECT_EQ(AfterLevyAllowance(month.DbDzBase()), -95);
  EXPECT_EQ(LevyAmount(AfterLevyAllowance(month.DbDzBase()), 3.9L), 0);
}

TEST(LevyBasesTest, AllowanceUpToTheLimitInCents) {
  const struct {
    long double base;
    long double after;
  } cases[] = {
      {1460.00L, 365.00L}, {1460.01L, 1460.01L}, {1000.00L, -95.00L},
      {0.00L, -1095.00L},  {-20.00L, -1115.00L}, {1460.004L, 1460.004L - 1095.00L},
  };
  // 1460.004 rounds to 1460.00 and still gets the allowance, 1460.01 does not; bases at or below 0
  // are reduced too.
  for (const auto& c : cases) EXPECT_EQ(AfterLevyAllowance(c.base), c.after) << c.base;
  // Amounts as stored, whose binary sum lies a hair above the limit.
  LevyBases month;
  month.Add(Period(730.10L, 0, false));
  month.Add(Period(729.90L, 0, false));
  EXPECT_NEAR(static_cast<double>(AfterLevyAllowance(month.DbDzBase())), 365.00, 1e-9);
}

TEST(LevyBasesTest, AmountIsRoundedHalfAwayFromZeroAndZeroWithoutABase) {
  const struct {
    long double base;
    long double rate;
    long double amount;
  } cases[] = {
      {10000, 3.9L, 390.00L}, {305, 3.9L, 11.90L},  // 11.895
      {2000, 0.4L, 8.00L},    {0.004L, 50, 0},     {0, 3.9L, 0}, {-95, 3.9L, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LevyAmount(c.base, c.rate), c.amount) << c.base << " " << c.rate;
  }
}

}  // namespace
}  // namespace reports
