// The employee's social-insurance contributions of one pay period: the
// contribution bases with their ceilings, the fictitious base of part-time
// retirement, the MV amount, the contributions from the employment group's
// rates, the reduced unemployment insurance of low pay and the limit of
// 20 % of the pay.
#ifndef VODRIX_CALC_INSURANCE_SOCIAL_INSURANCE_H_
#define VODRIX_CALC_INSURANCE_SOCIAL_INSURANCE_H_

#include "calc/insurance/rate_table.h"
#include "calc/payroll_fields.h"
#include "calc/scratch_values.h"
#include "calc/tax_year.h"

namespace calc {

inline constexpr char kTwentyPercentQuestion[] =
    "Sonderfall zur Berechnung der Versichertenanteile (SV darf 20 % der "
    "Geldbezüge nicht überschreiten ...) jetzt berücksichtigen?";

// The contribution base of current pay, the fictitious base, the MV amount
// and the contribution base of special payments, from the gross and
// special-payment fields already in `fields`. Writes fiktiveBMGedit,
// BMVGbetragEdit, SVBeitragsgrundlageEdit,
// SVBeitragsGrundlageSonderzahlungEdit, TempEdit1, TempEdit2,
// SZSVfreiDifferenz and ExcessCeilingDifference; reads E and G from
// `fields`.
void ComputeContributionBases(const TaxYear& tax_year, const PayrollInput& input,
                              PayrollFields& fields);

// The percentages, the employee contributions on current pay and on
// special payments, the reduced unemployment insurance and the 20 % case,
// on the bases in `result.fields`, with the rate points of `scratch`.
// `group` is the lookup of the employment group of `input`: a group
// without rates is reported in `result` and its contributions stay 0.
// The 20 % case follows `input.twenty_percent`; with kAsk and the case
// arising, `result.confirmation_needed` is set and the figures are those
// of "No".
void ComputeContributions(const TaxYear& tax_year, const PayrollInput& input,
                          const EmploymentGroupLookup& group, const ScratchValues& scratch,
                          PayrollResult& result);

}  // namespace calc

#endif  // VODRIX_CALC_INSURANCE_SOCIAL_INSURANCE_H_
