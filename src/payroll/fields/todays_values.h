// What a redone month takes from today's employee record although its
// stored period does not hold it: the master-data fields that change the
// result of the calculation (children, single-parent box, commuter euro,
// pay kind and the others), and the family bonus. Their month's values are
// not stored, so they are told from the month's stored result: a month
// recalculated with today's values that does not give what it stored,
// while it would with another value of one such field, was calculated with
// another value of that field.
#ifndef VODRIX_PAYROLL_FIELDS_TODAYS_VALUES_H_
#define VODRIX_PAYROLL_FIELDS_TODAYS_VALUES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"
#include "store/records/payroll_record.h"

namespace payroll {

// A field whose today's value a recalculation takes and the month was not
// calculated with.
struct TodaysValue {
  std::string_view control;
  std::string_view label;  // as the window labels the field
  std::string value;       // today's, as the notice shows it
};

// The fields of the record that a period does not store and that change
// the calculation's result, in the order the notice names them.
std::vector<std::string_view> UnstoredResultFields();

// `today` is the input a run of the month would read from the window
// showing it (the month's stored values, today's unstored ones, the
// month's own family bonus, the year's stored periods). Each field of
// UnstoredResultFields whose today's value the month's stored result
// (`month`) does not show: nothing when today's values give that result;
// otherwise every field one other value of which gives it (where two
// would, the result cannot tell which, and both are named), or failing
// that the children and the single-parent box together. Nothing, too,
// when no such value explains the difference (it has another cause, such
// as an earlier month redone since).
std::vector<TodaysValue> TodaysValuesDiffering(const calc::TaxYear& tax_year,
                                               const calc::PayrollInput& today,
                                               const store::PayrollRecord& month);

// What the month granted as family bonus and what today's monthly bonus
// grants it, capped as the calculation caps it at the month's wage tax.
struct FamilyBonusDifference {
  long double month = 0;
  long double today = 0;  // the record's monthly bonus, uncapped
};
std::optional<FamilyBonusDifference> FamilyBonusDiffers(long double todays_monthly_bonus,
                                                        const store::PayrollRecord& month);

// The question before a stored month is recalculated whose family bonus
// differs from today's: "Ja" takes today's, "Nein" keeps the month's.
std::string FamilyBonusQuestion(const std::string& period, const FamilyBonusDifference& bonus);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_TODAYS_VALUES_H_
