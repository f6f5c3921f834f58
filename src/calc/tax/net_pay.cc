#include "calc/tax/net_pay.h"

#include <cmath>

#include "calc/field_value.h"
#include "calc/tax/wage_tax.h"
#include "platform/text/decimal.h"

namespace calc {
namespace {

constexpr long double kTwelfth = 1.0L / 12;

void WageTaxOnCurrentPay(const TaxYear& tax_year, const PayrollInput& in, PayrollFields& f) {
  // The excess of special payments over the sixth is taxed like current
  // pay; only the employee SV on current pay is deducted.
  if (in.calculate_wage_tax) {
    f.wage_tax_base = FixedField(f.gross + f.benefits_in_kind + f.above_sixth -
                                 f.sv_employee_total - f.tax_free_total - in.ecard_fee);
  }
  if (f.wage_tax_base < 0) f.wage_tax_base = 0;
  if (in.calculate_wage_tax) {
    f.wage_tax = FixedField(
        MonthlyWageTax(tax_year, in.sole_earner || in.single_parent, f.wage_tax_base, in.children));
  }
}

}  // namespace

void ComputeWageTaxAndNetPay(const TaxYear& tax_year, const PayrollInput& in,
                             long double tax_free_sum, PayrollFields& f) {
  f.sv_deductions =
      FixedField(f.sv_employee_total + f.sv_employee_special_total + in.other_special_sv);
  tax_free_sum += in.tax_allowances + in.notice_allowance + in.commuter_allowance +
                  in.agricultural_allowance + in.other_tax_free + in.work_abroad +
                  in.voluntary_contributions;
  f.tax_free_total = FixedField(tax_free_sum + in.wage_type_tax_free);
  f.voluntary_contributions = FixedField(in.voluntary_contributions);
  WageTaxOnCurrentPay(tax_year, in, f);
  if (in.commuter_euro > 0 && in.commuter_euro_monthly) {
    f.other_wage_tax = CommuterEuroDeduction(in.commuter_euro);
  }
  // The family bonus reduces the tax on current pay only; the 6 % tax on
  // a special payment is always paid.
  if (f.family_bonus > f.wage_tax) f.family_bonus = FixedField(f.wage_tax);
  f.total_wage_tax = FixedField(f.wage_tax + f.special_tax - f.family_bonus + f.other_wage_tax);
  if (f.total_wage_tax < 0) f.total_wage_tax = 0;
  f.net = FixedField(f.gross_total - f.sv_deductions - f.total_wage_tax);
  f.payout = FixedField(f.net + in.expense_refund - in.advance - in.garnishment -
                        f.voluntary_contributions - in.ecard_fee);
}

long double CommuterEuroDeduction(long double annual) { return FixedField(annual * kTwelfth * -1); }

bool IsCommuterEuroDeduction(long double other_wage_tax, long double annual) {
  // Every month of an annual statement may ask: compared in whole cents,
  // quickly where neither amount lies next to a half cent.
  const auto cents = [](long double value) {
    long long whole = 0;
    return platform::ClearCents(value, whole) ? whole : std::llround(FixedField(value) * 100);
  };
  return annual > 0 && other_wage_tax < 0 && cents(other_wage_tax) == cents(annual * kTwelfth * -1);
}

}  // namespace calc
