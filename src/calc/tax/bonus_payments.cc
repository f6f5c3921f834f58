/*
 * Splits a period's special payments against the annual sixth, totals gross and SV-free pay,
 * measures the excess above the social-insurance ceiling, and derives the special-payment tax base
 * and tax. SplitSpecialPayments feeds ExcessAboveCeiling, and SpecialPaymentTaxBase yields the
 * base that SpecialPaymentTax taxes. Results bound for fields pass through FixedField or
 * GeneralField, while the ceiling parts keep full precision.
 */
#include "calc/tax/bonus_payments.h"

#include <algorithm>

#include "calc/field_value.h"

namespace calc {
namespace {

// The part of `amount` that still fits into the sixth t above `so_far`,
// and the rest as excess.
void FitIntoSixth(long double t, long double so_far, long double amount, long double& within,
                  long double& excess) {
  // Example: sixth 5000, 4500 so far and 800 paid: 500 fits within and 300 is added to excess,
  // which accumulates across calls.
  if (t >= so_far + amount) {
    within = amount;
  } else if (amount > 0) {
    within = t > so_far ? t - so_far : 0;
    excess += amount - within;
  }
}

// The cumulative count above the yearly ceiling, never below 0 and capped at this period's excess.
long double AboveCeiling(long double counted, long double excess, const TaxYear& year) {
  return std::min(std::max(counted - year.special_payment_ceiling, 0.0L), excess);
}

}  // namespace

SpecialPaymentSplit SplitSpecialPayments(const SpecialPaymentSplitInput& in) {
  long double within_sv_free = 0;
  long double within = 0;
  long double excess = 0;
  long double so_far = in.special_payments_so_far;
  FitIntoSixth(in.sixth, so_far, in.sv_free_special_payment, within_sv_free, excess);
  // The liable payment is fitted after the SV-free one, so it only gets the room the SV-free one
  // left.
  so_far += in.sv_free_special_payment;
  FitIntoSixth(in.sixth, so_far, in.special_payment, within, excess);
  SpecialPaymentSplit r;
  r.within_sixth_sv_free = FixedField(within_sv_free);
  r.within_sixth = FixedField(within);
  r.excess_over_sixth = FixedField(excess);
  r.special_payments_so_far = GeneralField(so_far);
  return r;
}

long double TotalGross(long double gross, long double special_payment,
                       long double sv_free_special_payment, long double other_special_payments) {
  return FixedField(gross + special_payment + sv_free_special_payment + other_special_payments);
}

long double SvFreeTotal(long double sv_free_pay, long double wage_type_sv_free) {
  return FixedField(sv_free_pay + wage_type_sv_free);
}

CeilingExcess ExcessAboveCeiling(const SpecialPaymentSplit& split, long double year_to_date_special,
                                 long double sv_free_special_payment, const TaxYear& year) {
  const long double excess = split.excess_over_sixth;
  CeilingExcess r;
  r.on_sum_so_far =
      AboveCeiling(split.within_sixth + excess + split.special_payments_so_far, excess, year);
  r.on_liable_so_far = AboveCeiling(
      split.within_sixth + excess + year_to_date_special + sv_free_special_payment, excess, year);
  return r;
}

SpecialTaxBase SpecialPaymentTaxBase(const SpecialTaxBaseInput& in) {
  SpecialTaxBase r{in.allowance_before, in.base_before};
  if (!(in.special_payment > 0 || in.sv_free_special_payment > 0)) return r;
  // q is the tax-relevant part within the sixth: the liable and SV-free parts less the employee SV
  // on special payments.
  const long double q = in.within_sixth - in.employee_sv_special + in.within_sixth_sv_free;
  if (!in.without_allowance && in.sixth > kSpecialPaymentTaxLimit) {
    r.allowance = FixedField(kSpecialPaymentTaxAllowance - in.tax_allowance_so_far);
  }
  // Caps the allowance at q; for example, q 400 with an allowance of 620 gives 400.
  if (q <= kSpecialPaymentTaxAllowance && q < r.allowance) {
    r.allowance = FixedField(q);
  }
  if (r.allowance < 0) r.allowance = 0;
  // Without wage-tax calculation the base keeps its entered value but is still clamped at 0.
  if (in.tax_calculated) r.base = FixedField(q - r.allowance);
  if (r.base < 0) r.base = 0;
  return r;
}

SpecialTax SpecialPaymentTax(long double sixth, long double base, long double tax_before,
                             bool tax_calculated) {
  if (!tax_calculated) return {base, tax_before};
  if (sixth > kSpecialPaymentTaxLimit) {
    return {base, FixedField(base * 0.01L * kSpecialPaymentTaxPercent)};
  }
  return {0, 0};
}

}  // namespace calc
