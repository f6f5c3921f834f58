// What a redone month was calculated with although its stored period does
// not hold it: the master-data fields that change the result of the
// calculation (children, single-parent box, commuter euro, pay kind and
// the others), and the family bonus. Their month's values are not stored,
// so they are told from the month's stored result: a month recalculated
// with today's values that does not give what it stored, while it would
// with other values of one or two such fields, was calculated with those.
// A redone month keeps them unless the clerk takes today's.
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

// One control's text or box state, as the window shows a value.
struct WindowValue {
  std::string_view control;
  bool box = false;
  std::string text;      // of an edit
  bool checked = false;  // of a box
};

// A field whose month's value is not today's.
struct TodaysValue {
  std::string_view control;
  std::string_view label;  // as the window labels the field
  std::string value;       // today's, as the notice shows it
  // The month's, as the notice shows it, and as the window shows it
  // control by control (the pay kind is two boxes). Nothing when the
  // month's result does not tell it: a run can only take today's.
  std::optional<std::string> month;
  std::vector<WindowValue> window;
};

// The fields of the record that a period does not store and that change
// the calculation's result, in the order the notice names them.
std::vector<std::string_view> UnstoredResultFields();

// Whether `control` shows a value of such a field (the pay kind shows in
// two boxes).
bool ShowsUnstoredValue(std::string_view control);

// Whether the clerk typed into a control of `value`; `typed` as
// PeriodOnlyValues::TypedFields gives it.
bool TypedInto(const TodaysValue& value, const std::vector<std::string>& typed);

// Copies the values of UnstoredResultFields from `from` into `to`.
void TakeUnstoredValues(calc::PayrollInput& to, const calc::PayrollInput& from);

// `today` is the input a run of the month would read from the window
// showing it with nothing typed (the month's stored values, today's
// unstored ones, the month's own family bonus, the year's stored
// periods). Nothing when today's values give the month's stored result
// (`month`). Otherwise the fields whose other values give it, each with
// its month's value: one field where one does (tried first where a field
// has the fewest other values, so that a box is named rather than a
// count that only undoes it), else two together. Where none do, the month's
// values cannot be found: each field that can move the differing results
// is named without one, as a run takes today's.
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

// One line of the question before a stored month is recalculated: a
// value the month had and the record has otherwise today.
struct MonthOrToday {
  std::string_view label;
  std::string month;
  std::string today;
};

// The one question before a stored month is recalculated whose unstored
// values (`differing`) are not today's: "Ja" takes today's, "Nein" keeps
// the month's. `from_today` are the fields whose month's values cannot be
// found; a run takes today's either way.
std::string TodaysValuesQuestion(const std::string& period,
                                 const std::vector<MonthOrToday>& differing,
                                 const std::vector<TodaysValue>& from_today);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_TODAYS_VALUES_H_
