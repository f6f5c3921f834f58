// Stages 5 and 6 of the gross-to-net calculation chained as the window
// runs them: gross pay, annual sixth, split of the special payments, total
// gross, SV-free total and the excess above the special-payment ceiling.
// Each step goes on with the values as the fields show them.
#ifndef VODRIX_CALC_GROSS_STAGES_H_
#define VODRIX_CALC_GROSS_STAGES_H_

#include <span>

#include "calc/gross_pay.h"
#include "calc/tax/annual_sixth.h"
#include "calc/tax/bonus_payments.h"
#include "calc/tax_year.h"

namespace calc {

struct GrossStagesInput {
  GrossPayInput pay;
  int month = 0;                            // MonatComboBox
  int partial = 0;                          // AbrechngComboBox
  bool manual_sixth = false;                // JSmanuellCB
  long double entered_sixth = 0;            // JahressechstelEdit, when manual
  long double sixth_reduction = 0;          // J6_reduktionEdit
  long double special_payment = 0;          // SonderzahlungEdit
  long double sv_free_special_payment = 0;  // SZSVfreiEdit
  long double other_special_payments = 0;   // SonstSZEdit
  long double sv_free_pay = 0;              // SVFreibetrEdit
  long double wage_type_sv_free = 0;        // SV-free sum of WageTypeTotals
};

struct GrossStagesResult {
  GrossPayResult pay;
  AnnualSixthResult sixth;
  SpecialPaymentSplit split;
  long double total_gross = 0;    // BruttoGesamtEdit
  long double sv_free_total = 0;  // SVFreibetragEdit
  CeilingExcess ceiling;
};

// For a unique pay kind, on cleared results. `earlier` holds the
// employee's stored periods of the year.
GrossStagesResult CalculateGrossStages(const GrossStagesInput& in,
                                       std::span<const EarlierPeriod> earlier, const TaxYear& year);

}  // namespace calc

#endif  // VODRIX_CALC_GROSS_STAGES_H_
