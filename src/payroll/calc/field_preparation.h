// How the calculation prepares the employee window's fields before it
// computes: empty amount fields get a zero text, and the result fields of
// the gross and special-payment stages start from 0,00.
#ifndef VODRIX_PAYROLL_CALC_FIELD_PREPARATION_H_
#define VODRIX_PAYROLL_CALC_FIELD_PREPARATION_H_

#include <string>
#include <string_view>

#include "payroll/calc/gross_pay.h"

namespace calc {

// The window's edit texts by control name; the employee window implements
// it over its controls, tests over a map.
class FieldTexts {
 public:
  virtual ~FieldTexts() = default;
  virtual std::string Text(std::string_view field) const = 0;
  virtual void SetText(std::string_view field, std::string text) = 0;
};

// Gives each listed field whose text is empty (exactly "") its zero text;
// other texts, blanks included, stay.
void FillEmptyAmountFields(FieldTexts& fields);

// The result fields that ClearResultFields sets to 0,00, as values.
struct ClearableResultFields {
  long double within_sixth = 0;           // InnerhSechstelEdit
  long double excess_over_sixth = 0;      // SueberschreitungEdit
  long double within_sixth_sv_free = 0;   // InnerhSechstelSVfreiEdit
  long double sixth = 0;                  // JahressechstelEdit
  long double special_tax_allowance = 0;  // LstFreibetragSZ
  long double special_tax_base = 0;       // GrundlLstSZ
  long double special_tax = 0;            // LstSZ
  long double total_wage_tax = 0;         // LstGesamt
  HourPays hour_pays;
  long double fictitious_base = 0;  // fiktiveBMGedit
};

// Zeroes every field; the sixth only while it is not entered by hand
// (JSmanuellCB), GrundlLstSZ and LstSZ only while the wage tax is
// calculated (LstBerechnen). Runs only when the pay kind is unique.
void ClearResultFields(ClearableResultFields& fields, bool manual_sixth,
                       bool tax_calculated);

}  // namespace calc

#endif  // VODRIX_PAYROLL_CALC_FIELD_PREPARATION_H_
