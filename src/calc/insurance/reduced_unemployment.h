// The reduced unemployment insurance of low pay: the employee's refund by
// the band of the base, on current pay and on special payments, with the
// part that belongs to the excess over the sixth moved to current pay.
#ifndef VODRIX_CALC_INSURANCE_REDUCED_UNEMPLOYMENT_H_
#define VODRIX_CALC_INSURANCE_REDUCED_UNEMPLOYMENT_H_

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"

namespace calc {

inline constexpr char kAmpfgEarlierBaseHint[] =
    "HINWEIS: Die ALV-Verminderung wird vom herabgesetzten Entgelt berechnet. "
    "Zur Beurteilung der Prozentminderung ist die gesamte "
    "Bemessungsgrundlage vor derAltersteilzeit zu betrachten.";

// Whether the employment group and the deduction boxes of `input` allow
// the reduction (A15 does not count).
bool AmpfgEligible(const PayrollInput& input);

// How a period treats the reduction: computed when it applies and its box
// "auto" is ticked, entered by hand with "auto" cleared, otherwise (and
// before July 2008) reset.
enum class AmpfgMode { kComputed, kEnteredByHand, kReset };
AmpfgMode AmpfgModeOf(const PayrollInput& input);

// By AmpfgModeOf: computes the refunds and adds them to the employee SV
// totals in `result.fields`, adds the amounts entered by hand, or resets
// the six fields.
void ApplyReducedUnemployment(const TaxYear& tax_year, const PayrollInput& input,
                              PayrollResult& result);

}  // namespace calc

#endif  // VODRIX_CALC_INSURANCE_REDUCED_UNEMPLOYMENT_H_
