#include "calc/calculate_payroll.h"

#include "calc/gross_stages.h"
#include "calc/insurance/rate_table.h"
#include "calc/insurance/social_insurance.h"
#include "calc/tax/bonus_payments.h"
#include "calc/tax/net_pay.h"

namespace calc {
namespace {

// A run with a unique pay kind starts from cleared results; the stages
// that follow write every result field again except the special-payment
// tax fields, and the base and tax stay while the tax is entered by hand.
void ClearSpecialTaxFields(const PayrollInput& in, PayrollFields& f) {
  f.special_tax_allowance = 0;
  if (in.calculate_wage_tax) {
    f.special_tax_base = 0;
    f.special_tax = 0;
  }
}

// Gross pay, the annual sixth, the split of the special payments and the
// excess above the special-payment ceiling.
void GrossAndSpecialPayments(const TaxYear& tax_year, const PayrollInput& in,
                             ScratchValues& scratch, PayrollResult& r) {
  PayrollFields& f = r.fields;
  GrossStagesInput g;
  g.pay = in.pay;
  g.month = in.month;
  g.partial = in.partial;
  g.manual_sixth = in.manual_sixth;
  g.entered_sixth = f.annual_sixth;
  g.sixth_reduction = in.sixth_reduction;
  g.special_payment = in.special_payment;
  g.sv_free_special_payment = in.sv_free_special_payment;
  g.other_special_payments = in.other_special_payments;
  g.sv_free_pay = in.sv_free_pay;
  g.wage_type_sv_free = in.wage_type_sv_free;
  const GrossStagesResult s = CalculateGrossStages(g, in.earlier_periods, tax_year);

  f.pays = s.pay.pays;
  f.gross = s.pay.gross;
  f.benefits_in_kind = s.pay.benefits_in_kind;
  scratch.tax_free_sum += s.pay.tax_free_overtime_premium + s.pay.tax_free_night_premium;
  r.salary_from_overtime_rate = s.pay.salary_from_overtime_rate;
  r.messages.insert(r.messages.end(), s.pay.messages.begin(), s.pay.messages.end());
  f.annual_sixth = s.sixth.sixth;
  f.year_to_date = s.sixth.year_to_date;
  f.special_allowance_so_far = s.sixth.tax_allowance_so_far;
  f.special_so_far = s.split.special_payments_so_far;
  f.within_sixth = s.split.within_sixth;
  f.sv_free_within_sixth = s.split.within_sixth_sv_free;
  f.above_sixth = s.split.excess_over_sixth;
  f.gross_total = s.total_gross;
  f.sv_free_total = s.sv_free_total;
  f.excess_above_ceiling = s.ceiling.on_sum_so_far;
  f.excess_above_ceiling_sv = s.ceiling.on_liable_so_far;
}

// The 6 % tax on special payments within the sixth. It reads none of the
// wage-tax fields, so running it before them gives the window's figures.
void SpecialPaymentTaxes(const PayrollInput& in, PayrollFields& f) {
  SpecialTaxBaseInput t;
  t.special_payment = in.special_payment;
  t.sv_free_special_payment = in.sv_free_special_payment;
  t.within_sixth = f.within_sixth;
  t.within_sixth_sv_free = f.sv_free_within_sixth;
  t.employee_sv_special = f.sv_employee_special_total;
  t.sixth = f.annual_sixth;
  t.tax_allowance_so_far = f.special_allowance_so_far;
  t.without_allowance = in.without_special_allowance;
  t.tax_calculated = in.calculate_wage_tax;
  t.allowance_before = f.special_tax_allowance;
  t.base_before = f.special_tax_base;
  const SpecialTaxBase base = SpecialPaymentTaxBase(t);
  f.special_tax_allowance = base.allowance;
  const SpecialTax tax =
      SpecialPaymentTax(f.annual_sixth, base.base, f.special_tax, in.calculate_wage_tax);
  f.special_tax_base = tax.base;
  f.special_tax = tax.tax;
}

}  // namespace

PayrollResult CalculatePayroll(const TaxYear& tax_year, const PayrollInput& input) {
  PayrollResult result;
  result.fields = input.before;
  ScratchValues scratch = SetUpScratchValues(input.boxes);
  if (auto refusal = CheckPayKind(input.pay.salaried, input.pay.hourly)) {
    result.messages.push_back(*refusal);
  } else {
    ClearSpecialTaxFields(input, result.fields);
    GrossAndSpecialPayments(tax_year, input, scratch, result);
    ComputeContributionBases(tax_year, input, result.fields);
  }
  ComputeContributions(tax_year, input,
                       LookupEmploymentGroupRates(input.employment_group, input.supplements,
                                                  input.carinthia, tax_year),
                       scratch, result);
  SpecialPaymentTaxes(input, result.fields);
  ComputeWageTaxAndNetPay(tax_year, input, scratch.tax_free_sum, result.fields);
  return result;
}

}  // namespace calc
