/*
 * Checks the special-payment helpers against table rows. The rows cover four things: the split of
 * a payment against the sixth, the excess above each year's ceiling, the allowance and base of the
 * 6 % tax, and a tax entered by hand. Every output is compared exactly, and the streamed value
 * names the failing row.
 */
#include "calc/tax/bonus_payments.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(SpecialPaymentsTest, SvFreeFillsTheSixthFirstThenTheLiable) {
  struct Case {
    long double sixth, so_far, liable, sv_free;
    long double within_sv_free, within, excess, so_far_after;
  };
  // In row four the sixth leaves 3000 - 2800 = 200 of room, and the SV-free 400 fills it first.
  // That leaves 200 of it over, and nothing within for the liable 500, so the excess is 700. The
  // sum so far grows by the SV-free 400 only, to 3200; in no row does the liable amount add to it.
  const Case cases[] = {
      {3000, 2500, 1000, 0, 0, 500, 500, 2500},    {3000, 3500, 1000, 0, 0, 0, 1000, 3500},
      {3000, 2800, 0, 400, 200, 0, 200, 3200},     {3000, 2800, 500, 400, 200, 0, 700, 3200},
      {6000, 1000, 2000, 500, 500, 2000, 0, 1500}, {0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const SpecialPaymentSplit s = SplitSpecialPayments({c.sixth, c.so_far, c.liable, c.sv_free});
    EXPECT_EQ(s.within_sixth_sv_free, c.within_sv_free) << c.so_far;
    EXPECT_EQ(s.within_sixth, c.within) << c.so_far;
    EXPECT_EQ(s.excess_over_sixth, c.excess) << c.so_far;
    EXPECT_EQ(s.special_payments_so_far, c.so_far_after) << c.so_far;
  }
}

TEST(SpecialPaymentsTest, ExcessAboveTheAnnualCeilingOfEachYear) {
  struct Case {
    const TaxYear& year;
    long double within, excess, so_far, liable_so_far, sv_free;
    long double on_sum, on_liable;
  };
  // On the sum, the rows expect so far + within + excess - ceiling: 5500 + 5000 + 1000 - 10740 =
  // 760. The same sum gives 1060 in 2019 and 260 in the last row, yet 1000 and 0 are expected, so
  // no row expects more than its excess. On the liable sum the SV-free amount is added: 4000 +
  // 6000 + 1000 - 10740 = 260.
  const Case cases[] = {
      {TaxYear2020(), 5000, 1000, 5500, 5500, 0, 760, 760},
      {TaxYear2019(), 5000, 1000, 5500, 5500, 0, 1000, 1000},
      {TaxYear2019(), 5000, 1000, 4900, 4900, 0, 460, 460},
      // Earlier SV-free special payments count only on the sum so far.
      {TaxYear2020(), 5000, 1000, 5500, 4000, 0, 760, 0},
      {TaxYear2020(), 5000, 1000, 5500, 4000, 1000, 760, 260},
      {TaxYear2020(), 2000, 0, 9000, 9000, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SpecialPaymentSplit split;
    split.within_sixth = c.within;
    split.excess_over_sixth = c.excess;
    split.special_payments_so_far = c.so_far;
    const CeilingExcess e = ExcessAboveCeiling(split, c.liable_so_far, c.sv_free, c.year);
    EXPECT_EQ(e.on_sum_so_far, c.on_sum) << c.year.year << " " << c.so_far;
    EXPECT_EQ(e.on_liable_so_far, c.on_liable) << c.year.year << " " << c.so_far;
  }
}

TEST(SpecialPaymentsTest, AllowanceBaseAndSixPercentTax) {
  struct Case {
    const char* name;
    long double sixth, q, used;
    bool without_allowance;
    long double allowance, base, tax;
  };
  // In the rest row the allowance is 620 - 300 = 320, the base 500 - 320 = 180 and the tax 6 % of
  // it, 10.80. A sixth of 2100 or less expects neither allowance nor tax.
  const Case cases[] = {
      {"allowance in full", 3000, 1000, 0, false, 620, 380, 22.80L},
      {"without allowance", 3000, 1000, 0, true, 0, 1000, 60},
      {"rest of the allowance", 3000, 500, 300, false, 320, 180, 10.80L},
      {"allowance at most the base", 3000, 200, 0, false, 200, 0, 0},
      {"box honoured below 620", 3000, 200, 0, true, 0, 200, 12},
      {"allowance used up", 3000, 1000, 700, false, 0, 1000, 60},
      {"sixth up to 2100: no tax", 1800, 1000, 0, false, 0, 0, 0},
      {"sixth exactly 2100", 2100, 1000, 0, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SpecialTaxBaseInput in;
    in.special_payment = 1500;
    in.within_sixth = c.q + 250;  // q = within - SV + SV-free within
    in.employee_sv_special = 300;
    in.within_sixth_sv_free = 50;
    in.sixth = c.sixth;
    in.tax_allowance_so_far = c.used;
    in.without_allowance = c.without_allowance;
    const SpecialTaxBase b = SpecialPaymentTaxBase(in);
    const SpecialTax t = SpecialPaymentTax(c.sixth, b.base, 0, true);
    EXPECT_EQ(b.allowance, c.allowance) << c.name;
    EXPECT_EQ(t.base, c.base) << c.name;
    EXPECT_EQ(t.tax, c.tax) << c.name;
  }
}

TEST(SpecialPaymentsTest, TaxEnteredByHandAndPeriodsWithoutSpecialPayments) {
  SpecialTaxBaseInput in;
  in.special_payment = 1000;
  in.within_sixth = 1000;
  in.sixth = 3000;
  // With the tax not calculated the base entered before (500) stays, while the allowance is still
  // worked out. A negative entered base becomes 0.
  in.tax_calculated = false;
  in.base_before = 500;
  SpecialTaxBase b = SpecialPaymentTaxBase(in);
  EXPECT_EQ(b.allowance, 620);
  EXPECT_EQ(b.base, 500);
  EXPECT_EQ(SpecialPaymentTax(3000, b.base, 33, false).tax, 33);

  in.base_before = -10;
  EXPECT_EQ(SpecialPaymentTaxBase(in).base, 0);

  SpecialTaxBaseInput none;
  none.sixth = 3000;
  b = SpecialPaymentTaxBase(none);
  EXPECT_EQ(b.allowance, 0);
  EXPECT_EQ(b.base, 0);
  EXPECT_EQ(SpecialPaymentTax(3000, b.base, 0, true).tax, 0);
}

}  // namespace
}  // namespace calc
