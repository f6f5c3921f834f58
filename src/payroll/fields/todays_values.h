// What a redone month was calculated with although its stored period does
// not hold it among its fields: the master-data fields that change the
// result of the calculation (children, single-parent box, commuter euro,
// pay kind and the others), and the family bonus as claimed. A run stores
// them as the period's basis (store/records/run_basis.h); for a month
// without one (calculated before, or by another program) they are told
// from its stored result where only one value gives it. A redone month
// keeps them unless the clerk takes today's.
#ifndef VODRIX_PAYROLL_FIELDS_TODAYS_VALUES_H_
#define VODRIX_PAYROLL_FIELDS_TODAYS_VALUES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"
#include "store/records/payroll_record.h"
#include "store/records/run_basis.h"

namespace payroll {

// The family bonus a month as claimed, and its children: a period's
// basis keeps them, though a run reads neither as a field of its own.
inline constexpr char kFamilyBonusField[] = "FamBonusMonatlEdit";
inline constexpr char kFamilyBonusLabel[] = "Familienbonus Plus";
inline constexpr char kBonusChildrenField[] = "KFABO_edit";
inline constexpr char kBonusChildrenLabel[] = "FABO Plus Anzahl Kinder";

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

// How the notice names the unstored field that `control` shows a value
// of, and its value in `in`; nothing for a control of no such field.
struct NamedValue {
  std::string_view label;
  std::string value;
};
std::optional<NamedValue> UnstoredValueIn(std::string_view control, const calc::PayrollInput& in);

// Whether the clerk typed into a control of `value`; `typed` as
// PeriodOnlyValues::TypedFields gives it.
bool TypedInto(const TodaysValue& value, const std::vector<std::string>& typed);

// Copies the values of UnstoredResultFields from `from` into `to`, all of
// them or the one that `control` shows.
void TakeUnstoredValues(calc::PayrollInput& to, const calc::PayrollInput& from);
void TakeUnstoredValue(std::string_view control, calc::PayrollInput& to,
                       const calc::PayrollInput& from);

// What a run of `ran` stores as its basis; the bonus as claimed is
// ran.before.family_bonus, its children `bonus_children` (KFABO_edit).
store::RunBasis RunBasisOf(const calc::PayrollInput& ran, std::int32_t bonus_children);

// The month's unstored values: `month` is today's input with each value
// the month is known to have had; `values` names each field whose month's
// value is not today's, with it, and each field whose month's value is not
// known, without one (TodaysValue::month empty).
struct MonthsValues {
  calc::PayrollInput month;
  std::vector<TodaysValue> values;
  // The inputs that give the month's result, where values are unknown
  // although some do; an unknown value is one that gives it in one of
  // them. Empty where nothing gives the result: any value may have been
  // the month's.
  std::vector<calc::PayrollInput> explanations;
  // Why the values could not be told (the year's stored periods they are
  // told from could not be read); empty when they were.
  std::string unread;
};

// `today` is the input a run of the month would read from the window
// showing it with nothing typed (the month's stored values, today's
// unstored ones, the year's stored periods). With the basis the month's
// run stored, every value is known.
MonthsValues MonthsValuesOfBasis(const calc::PayrollInput& today, const store::RunBasis& basis);
// Without one, they are told from the month's stored result (`month`):
// the inputs that give it with the fewest fields changed from today's
// (none, else one, else two). Where just one input does, the fields it
// changes are known with its values; where several do, each field one of
// them changes is unknown. Any other field is unknown where another value
// of it, alone, gives the result too. Where nothing gives it, every field
// is unknown.
MonthsValues TodaysValuesDiffering(const calc::TaxYear& tax_year, const calc::PayrollInput& today,
                                   const store::PayrollRecord& month);

// Of `unknown`, fields whose month's value is not known (of `months`),
// those another value of which the month may have had moves the run as it
// will be done (`run`, with what the clerk typed): the run takes today's
// value of them.
std::vector<TodaysValue> MovingTheRun(const calc::TaxYear& tax_year, const calc::PayrollInput& run,
                                      const store::PayrollRecord& month, const MonthsValues& months,
                                      const std::vector<TodaysValue>& unknown);

// The family bonus the month claimed, before its wage tax capped it: the
// basis's; else what it granted where its wage tax did not cap that;
// nothing where the tax capped it or left none to grant.
std::optional<long double> MonthsBonusClaim(const store::PayrollRecord& month,
                                            const std::optional<store::RunBasis>& basis);
// Whether another claim than today's moves the run as it will be done: its
// wage tax leaves more to grant than the month granted.
bool BonusClaimMovesTheRun(const calc::TaxYear& tax_year, const calc::PayrollInput& run,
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
