#include "calc/insurance/social_insurance.h"

#include <algorithm>
#include <array>
#include <string>

#include "calc/field_value.h"
#include "calc/insurance/old_group_rates.h"
#include "calc/insurance/reduced_unemployment.h"

namespace calc {
namespace {

constexpr long double kNkandDailyMinimum = 75.24L;
constexpr long double kPvHalvingEmployer = 6.27L;
constexpr long double kPvHalvingEmployee = 5.13L;

long double NotBelowZero(long double value) { return value < 0 ? 0 : value; }

bool IsNkand(const PayrollInput& input) { return input.old_group == "NKand"; }

// The contribution base of current pay before the excess over the sixth;
// writes the fictitious base.
long double CappedCurrentBase(const TaxYear& tax_year, const PayrollInput& input,
                              PayrollFields& fields) {
  long double base = fields.gross - fields.sv_free_total + fields.benefits_in_kind;
  // A free employee's ceiling is monthly; an employee's counts the days.
  const long double limit =
      input.free_employee
          ? (input.special_entitlement ? tax_year.monthly_ceiling : tax_year.free_employee_ceiling)
          : input.ceiling_days * tax_year.daily_ceiling;
  long double fictitious = 0;
  if (base > limit) {
    if (!IsNkand(input)) base = limit;
  } else {
    // Up to the ceiling that caps the base itself: with fewer than 30
    // days the monthly ceiling would exceed the real difference.
    fictitious = std::min(NotBelowZero(input.base_before_part_time - base), limit - base);
  }
  fields.fictitious_base = FixedField(fictitious);
  return base;
}

void ComputeMvContribution(const TaxYear& tax_year, const PayrollInput& input,
                           PayrollFields& fields) {
  if (!input.mv_applies) {
    fields.mv_contribution = 0;
    return;
  }
  if (!input.mv_auto) return;  // the amount entered stays
  const long double correction =
      NotBelowZero(input.special_before_part_time - input.special_payment);
  fields.mv_contribution = FixedField4(
      (fields.gross_total + input.pay.benefits_in_kind + fields.fictitious_base + correction) *
      tax_year.staff_provision_rate * 0.01L);
}

// The base of special payments within the sixth, cut at the annual
// special-payment ceiling.
long double SpecialPaymentBase(const TaxYear& tax_year, const PayrollFields& fields) {
  const long double ceiling = tax_year.special_payment_ceiling;
  if (fields.within_sixth + fields.above_sixth + fields.special_so_far <= ceiling) {
    return fields.within_sixth;
  }
  if (ceiling - fields.special_so_far > 0 && fields.within_sixth > 0) {
    return std::min(NotBelowZero(ceiling - fields.special_so_far), fields.within_sixth);
  }
  return 0;
}

// DGAnteilEdit and DNAnteilEdit: the older group's percentages, halved
// in PV where the box asks for it (a point count that would turn negative
// stays as it is).
void OldGroupPercentagesInto(const PayrollInput& input, PayrollFields& f) {
  const auto old = LookupOldContributionGroup(input.old_group);
  f.old_employer_percent = old ? FixedField(old->employer) : 0;
  f.old_employee_percent = old ? FixedField(old->employee) : 0;
  if (!input.halve_pv || ExemptFromPvHalving(input.old_group)) return;
  if (f.old_employer_percent - kPvHalvingEmployer >= 0) {
    f.old_employer_percent = FixedField(f.old_employer_percent - kPvHalvingEmployer);
  }
  if (f.old_employee_percent - kPvHalvingEmployee >= 0) {
    f.old_employee_percent = FixedField(f.old_employee_percent - kPvHalvingEmployee);
  }
}

long double EmployeeLevies(const PayrollFields& f) {
  return f.levy_ku + f.levy_wf + f.levy_lk + f.levy_sw;
}

// The employee amounts from the employment group's rates: current pay at
// the current rate, the excess over the sixth below the special-payment
// ceiling at the special rate, special payments at the special rate.
void GroupContributions(const EmploymentGroupRates& rates, const ScratchValues& scratch,
                        PayrollFields& f) {
  const long double g = f.excess_above_ceiling_sv;
  const long double current_rate =
      NotBelowZero(rates.employee_current + scratch.employee_rate_deduction);
  f.employee_contribution = FixedField(current_rate * (f.sv_base - f.above_sixth + g) * 0.01L +
                                       rates.employee_special * (f.above_sixth - g) * 0.01L);
  const long double special_rate =
      NotBelowZero(rates.employee_special + scratch.employee_rate_deduction +
                   scratch.special_payment_rate_addition);
  f.employee_special_contribution = FixedField(special_rate * f.sv_special_base * 0.01L);
}

// The employee share may be limited to 20 % of the pay when the older
// group's percentage says it would exceed it.
void TwentyPercentCase(const PayrollInput& input, PayrollResult& result) {
  PayrollFields& f = result.fields;
  const long double share =
      (f.sv_base - f.above_sixth) * f.old_employee_percent * 0.01L + f.ampfg_refund;
  if (!(share > f.gross * 20 * 0.01L)) return;
  switch (input.twenty_percent) {
    case Confirmation::kNo:
      return;
    case Confirmation::kAsk:
      result.confirmation_needed = true;
      return;
    case Confirmation::kYes:
      f.employee_contribution = FixedField(
          FixedField(f.above_sixth * f.old_employee_percent * 0.01L) + f.gross * 20 * 0.01L);
      f.sv_employee_total = FixedField(f.employee_contribution + EmployeeLevies(f));
      return;
  }
}

}  // namespace

void ComputeContributionBases(const TaxYear& tax_year, const PayrollInput& input,
                              PayrollFields& fields) {
  long double base = CappedCurrentBase(tax_year, input, fields);
  ComputeMvContribution(tax_year, input, fields);
  const long double minimum = input.ceiling_days * kNkandDailyMinimum;
  if (IsNkand(input) && base < minimum) base = minimum;
  const long double e = fields.excess_above_ceiling;
  const long double g = fields.excess_above_ceiling_sv;
  fields.sv_free_difference =
      NotBelowZero(input.sv_free_special_payment - fields.sv_free_within_sixth - e);
  base = base + fields.above_sixth - g - fields.sv_free_difference;
  fields.temp1 = FixedField(g);
  fields.temp2 = FixedField(fields.sv_free_difference);
  fields.excess_ceiling_difference = e - g;
  fields.sv_base = FixedField(NotBelowZero(base));
  fields.sv_special_base = FixedField(SpecialPaymentBase(tax_year, fields));
}

void ComputeContributions(const TaxYear& tax_year, const PayrollInput& input,
                          const EmploymentGroupLookup& group, const ScratchValues& scratch,
                          PayrollResult& result) {
  PayrollFields& f = result.fields;
  f.employee_contribution = 0;
  f.levy_ku = f.levy_wf = f.levy_lk = f.levy_sw = 0;
  f.levy_lk_special = f.levy_sw_special = 0;
  f.employee_special_contribution = 0;
  OldGroupPercentagesInto(input, f);
  if (group.known) {
    GroupContributions(group.rates, scratch, f);
  } else {
    result.rates_missing = true;
    result.messages.push_back(NoRatesForGroupMessage(input.employment_group));
  }
  f.sv_employee_total = FixedField(f.employee_contribution + EmployeeLevies(f));
  f.sv_employee_special_total =
      FixedField(f.employee_special_contribution + f.levy_lk_special + f.levy_sw_special);
  ApplyReducedUnemployment(tax_year, input, result);
  TwentyPercentCase(input, result);
}

}  // namespace calc
