#include "calc/tax/net_pay.h"

#include <gtest/gtest.h>

#include "platform/text/decimal.h"

namespace calc {
namespace {

std::string Shown(long double value) { return platform::FormatFixed(value, 2); }

// Gross 2500 + benefits 100 + excess over the sixth 400, SV 500 on current
// pay: base 2500 + 100 + 400 - 500 - tax-free 400 - e-card 12,30 = 2087,70.
// Tax-free: premiums 86 + 50 + 60 + 70 + 80 + 30 + 10 + 9 + wage types 5.
TEST(NetPayTest, WageTaxBaseDeductsTaxFreeAmountsAndCurrentSvOnly) {
  PayrollInput in;
  in.tax_allowances = 50;
  in.notice_allowance = 60;
  in.commuter_allowance = 70;
  in.agricultural_allowance = 80;
  in.other_tax_free = 30;
  in.work_abroad = 10;
  in.voluntary_contributions = 9;
  in.ecard_fee = 12.30L;
  in.other_special_sv = 20;
  in.wage_type_tax_free = 5;
  PayrollFields f;
  f.gross = 2500;
  f.benefits_in_kind = 100;
  f.above_sixth = 400;
  f.gross_total = 3500;
  f.sv_employee_total = 500;
  f.sv_employee_special_total = 80;
  ComputeWageTaxAndNetPay(TaxYear2020(), in, 86, f);
  EXPECT_EQ(Shown(f.sv_deductions), "600,00");
  EXPECT_EQ(Shown(f.tax_free_total), "400,00");
  EXPECT_EQ(Shown(f.voluntary_contributions), "9,00");
  EXPECT_EQ(Shown(f.wage_tax_base), "2087,70");
  // A = 2087,70 x 12 - 192 = 24860,40: 1400 + 6860,40 x 35 % - 400 = 3401,14.
  EXPECT_EQ(Shown(f.wage_tax), "283,43");
  EXPECT_EQ(Shown(f.total_wage_tax), "283,43");
  EXPECT_EQ(Shown(f.net), "2616,57");  // 3500 - 600 - 283,43
  // Less the voluntary contributions and the e-card fee.
  EXPECT_EQ(Shown(f.payout), "2595,27");
}

TEST(NetPayTest, TaxEnteredByHandAndNegativeBase) {
  PayrollInput in;
  in.calculate_wage_tax = false;
  PayrollFields f;
  f.gross = 1000;
  f.wage_tax_base = 900;
  f.wage_tax = 77.77L;
  ComputeWageTaxAndNetPay(TaxYear2020(), in, 0, f);
  EXPECT_EQ(Shown(f.wage_tax_base), "900,00");
  EXPECT_EQ(Shown(f.wage_tax), "77,77");

  f.wage_tax_base = -50;
  ComputeWageTaxAndNetPay(TaxYear2020(), in, 0, f);
  EXPECT_EQ(Shown(f.wage_tax_base), "0,00");

  in.calculate_wage_tax = true;
  f.sv_employee_total = 1200;  // more SV than pay
  ComputeWageTaxAndNetPay(TaxYear2020(), in, 0, f);
  EXPECT_EQ(Shown(f.wage_tax_base), "0,00");
  EXPECT_EQ(Shown(f.wage_tax), "0,00");
}

// Wage tax as entered, so each row shows only the credits.
TEST(NetPayTest, CommuterEuroFamilyBonusAndTotalTax) {
  struct Case {
    const char* name;
    long double wage_tax;
    long double special_tax;
    long double family_bonus;
    long double commuter_euro;
    bool monthly;
    long double other_entered;
    const char* other;
    const char* bonus;
    const char* total;
  };
  const Case cases[] = {
      {"commuter euro monthly", 100, 0, 0, 120, true, 0, "-10,00", "0,00", "90,00"},
      {"not monthly: the entry stays", 100, 0, 0, 120, false, -7, "-7,00", "0,00", "93,00"},
      {"bonus capped at the tax", 80, 0, 125, 0, false, 0, "0,00", "80,00", "0,00"},
      // The special-payment tax stays whole, whatever the bonus.
      {"cap leaves the special tax", 80, 22.80L, 125, 0, false, 0, "0,00", "80,00", "22,80"},
      {"no current tax", 0, 40.09L, 125, 0, false, 0, "0,00", "0,00", "40,09"},
      {"bonus below the tax", 200, 0, 125, 0, false, 0, "0,00", "125,00", "75,00"},
      {"bonus below the tax, with special tax", 200, 50, 125, 0, false, 0, "0,00", "125,00",
       "125,00"},
      {"total never negative", 50, 0, 0, 0, false, -60, "-60,00", "0,00", "0,00"},
  };
  for (const Case& c : cases) {
    PayrollInput in;
    in.calculate_wage_tax = false;
    in.commuter_euro = c.commuter_euro;
    in.commuter_euro_monthly = c.monthly;
    PayrollFields f;
    f.wage_tax = c.wage_tax;
    f.special_tax = c.special_tax;
    f.family_bonus = c.family_bonus;
    f.other_wage_tax = c.other_entered;
    ComputeWageTaxAndNetPay(TaxYear2020(), in, 0, f);
    EXPECT_EQ(Shown(f.other_wage_tax), c.other) << c.name;
    EXPECT_EQ(Shown(f.family_bonus), c.bonus) << c.name;
    EXPECT_EQ(Shown(f.total_wage_tax), c.total) << c.name;
  }
}

// A stored other wage tax is a commuter euro's monthly deduction only
// where it is minus the twelfth of an annual amount to the cent (§ 33 (5)
// Z 4 EStG: 2 euros a kilometre a year; 58 gives 4,83 a month, 60 gives
// 5,00); a deduction typed by hand without one stays an other wage tax.
TEST(NetPayTest, ACommuterEuroDeductionIsItsTwelfthToTheCent) {
  const struct {
    long double stored;
    long double annual;
    bool deduction;
  } cases[] = {
      {-4.83L, 58, true},
      {-4.83L + 1e-12L, 58, true},  // as a stored amount reads back
      {-4.84L, 58, false},
      {-5, 60, true},
      {-8.33L, 100, true},
      {-5, 0, false},  // no commuter euro gives a typed deduction
      {5, 60, false},
      {0, 60, false},
      // A twelfth of half a cent rounds away from zero, as the run's.
      {-0.11L, 1.26L, true},
      {-0.10L, 1.26L, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsCommuterEuroDeduction(c.stored, c.annual), c.deduction)
        << Shown(c.stored) << " of " << Shown(c.annual);
  }
  EXPECT_EQ(Shown(CommuterEuroDeduction(58)), "-4,83");
  EXPECT_EQ(Shown(CommuterEuroDeduction(1.26L)), "-0,11");
}

TEST(NetPayTest, PayoutFromNet) {
  PayrollInput in;
  in.calculate_wage_tax = false;
  in.expense_refund = 100;
  in.advance = 200;
  in.voluntary_contributions = 15;
  in.ecard_fee = 12.30L;
  PayrollFields f;
  f.gross_total = 1800;
  ComputeWageTaxAndNetPay(TaxYear2020(), in, 0, f);
  EXPECT_EQ(Shown(f.net), "1800,00");
  EXPECT_EQ(Shown(f.payout), "1672,70");
}

}  // namespace
}  // namespace calc
