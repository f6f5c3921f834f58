// What a redone month was calculated with although its stored period does
// not hold it among its fields: the master-data fields that change the
// result of the calculation (children, single-parent box, commuter euro,
// pay kind and the others), and the family bonus as claimed. A run stores
// them as the period's basis (store/records/run_basis.h); for a month
// without one (calculated before, or by another program) they are told
// from its stored result: the values that give it, or, where none does,
// the record's unless the result decisively tells another. A redone month
// keeps them unless the clerk takes today's.
#ifndef VODRIX_PAYROLL_FIELDS_TODAYS_VALUES_H_
#define VODRIX_PAYROLL_FIELDS_TODAYS_VALUES_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"
#include "payroll/fields/unstored_fields.h"
#include "store/records/payroll_record.h"
#include "store/records/run_basis.h"

namespace payroll {

// The family bonus a month as claimed, and its children: a period's
// basis keeps them, though a run reads neither as a field of its own.
inline constexpr char kFamilyBonusField[] = "FamBonusMonatlEdit";
inline constexpr char kFamilyBonusLabel[] = "Familienbonus Plus";
inline constexpr char kBonusChildrenField[] = "KFABO_edit";
inline constexpr char kBonusChildrenLabel[] = "FABO Plus Anzahl Kinder";

// A field whose value a run of the month takes is not today's, or whose
// value the month's result does not tell.
struct TodaysValue {
  std::string_view control;
  std::string_view label;  // as the window labels the field
  std::string value;       // today's, as the notice shows it
  // What a run of the month takes unless the clerk takes today's, as the
  // notice shows it, and as the window shows it control by control (the
  // pay kind is two boxes): the month's own value where its basis or its
  // result tells it (`known`), else the value of an input that gives the
  // month's stored result, or comes nearest to it. Nothing for a value
  // the month does not tell at all (the family bonus it claimed): a run
  // can only take today's.
  std::optional<std::string> month;
  std::vector<WindowValue> window;
  bool known = true;
};

// The fields of the record, and the boxes and fields of the window alone,
// that a period does not store and that change the calculation's result,
// in the order the notice names them.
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

// Whether the clerk typed into a control of `value`'s field; `typed` as
// PeriodOnlyValues::TypedFields gives it.
bool TypedInto(const TodaysValue& value, const std::vector<std::string>& typed);
bool TypedInto(std::string_view control, const std::vector<std::string>& typed);

// Copies the values of UnstoredResultFields from `from` into `to`, all of
// them or the one that `control` shows.
void TakeUnstoredValues(calc::PayrollInput& to, const calc::PayrollInput& from);
void TakeUnstoredValue(std::string_view control, calc::PayrollInput& to,
                       const calc::PayrollInput& from);

// What a run of `ran` stores as its basis; the bonus as claimed is
// ran.before.family_bonus, its children `bonus_children` (KFABO_edit);
// `not_known` the controls of the fields whose value the run took without
// the month's result telling it.
store::RunBasis RunBasisOf(const calc::PayrollInput& ran, std::int32_t bonus_children,
                           const std::vector<std::string_view>& not_known = {});

// The month's unstored values: `month` is today's input with each value a
// run of the month takes by default; `values` names each field whose value
// there is not today's, with it.
struct MonthsValues {
  calc::PayrollInput month;
  std::vector<TodaysValue> values;
  // The fields whose value `month` took from one of several inputs that
  // give the month's stored result and disagree on it, or from a basis
  // that kept such a value: the month's own is not known.
  std::vector<std::string_view> not_known;
  // Of those, the fields of a stage whose stored results no input gives to
  // the cent: `month` took the value of one that gives them to within a
  // cent (`nearly`), or, where none does, kept the basis's or the
  // record's value but where another brings them decisively nearer
  // (`nearest`).
  std::vector<std::string_view> nearly;
  std::vector<std::string_view> nearest;
  // The stored results of those `nearest` stages that `month` does not
  // give, with what it gives instead.
  std::vector<ResultApart> apart;
  // Of `nearly` and `nearest`, those another value of which would move a
  // run of `month`: they matter to the month.
  std::vector<std::string_view> moved_by_others;
  // The inputs that give the month's stored result, or come nearest to it,
  // with the fewest fields changed from today's, closest to today's first
  // (`month` is the first); today's with what a basis kept where it tells
  // every value.
  std::vector<calc::PayrollInput> explanations;
  // Another value of one field (`control`) in one of them (`of`, its
  // index) that gives the month's result as well, or comes as near: the
  // result does not tell the field, even where one of its values is
  // today's.
  struct OtherValue {
    std::size_t of = 0;
    std::string_view control;
    calc::PayrollInput input;
  };
  std::vector<OtherValue> other_values;
  // Why the values could not be told (the year's stored periods they are
  // told from could not be read); empty when they were.
  std::string unread;
};

// `today` is the input a run of the month would read from the window
// showing it with nothing typed (the month's stored values, today's
// unstored ones, the year's stored periods). With the basis the month's
// run stored, every value it kept is known, but those it marks as taken
// without the month's result telling them; a value an earlier version's
// basis did not keep (the days of the ceiling, the AMPFG box) is told
// from the month's stored result (`month`) as without a basis.
MonthsValues MonthsValuesOfBasis(const calc::TaxYear& tax_year, const calc::PayrollInput& today,
                                 const store::PayrollRecord& month, const store::RunBasis& basis);
// Without one, the values are told from the month's stored result: the
// inputs that give it with the fewest fields changed from today's, tried
// in the order the calculation reaches the stored results (the pay kind
// and the sixth against the gross, then the insurance fields against the
// contributions, then the tax fields against the tax). A field on which
// they all agree, and of which no other value gives the result as well,
// is the month's; otherwise `month` takes the value of the input closest
// to today's (the fewest changes, then today's value kept in the earlier
// field of the notice's order) and the field is not known. A stage whose
// results no input gives to the cent is told by the inputs that give them
// to within a cent, whatever they grant. Where none does, each of its
// fields keeps today's value (with a basis, the basis's) unless another
// brings the stage's results at least ten times nearer
// (Distance::DecisivelyNearerThan), and no claim (UnstoredField::
// claims_more) grows beyond both; where the results it follows from are
// not given to within a cent either, its fields keep those values,
// unsearched. Its fields are not known; every other stage keeps what its
// results tell. A negative other wage tax that is the twelfth of today's
// commuter euro is taken as the box's (calc::IsCommuterEuroDeduction).
MonthsValues TodaysValuesDiffering(const calc::TaxYear& tax_year, const calc::PayrollInput& today,
                                   const store::PayrollRecord& month);

// Of the fields whose month's value is not known (of `months`), not typed
// by the clerk (`typed`), those whose other values that give the month's
// result (`months.explanations`, `months.other_values`), each taken into
// the run as it will be
// done (`run`), give it another result: the clerk's correction makes the
// month's unknown value matter. In the order of `months.not_known`.
std::vector<std::string_view> NotKnownMovingTheRun(const calc::TaxYear& tax_year,
                                                   const calc::PayrollInput& run,
                                                   const MonthsValues& months,
                                                   const std::vector<std::string>& typed);

// A field whose month's value is not known and whose values the month's
// result allows the clerk's correction makes give different results, with
// what each gives (WhatEachValueGives).
struct MovingValue {
  std::string_view control;
  std::string gives;
};

// What the run as it will be done (`run`) gives with each value of the
// field `control` shows that the month's result allows (`months`), the
// run's own first: "ja 228,02, nein 269,18" by the total wage tax, or by
// the first result that tells them apart, named after them ("ja 38,2500,
// nein 0,0000 (MV-Beitrag)"); a number is set apart from its figure
// ("1 ergibt 228,02, 0 ergibt 269,18").
std::string WhatEachValueGives(const calc::TaxYear& tax_year, const calc::PayrollInput& run,
                               const MonthsValues& months, std::string_view control);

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
// value the month had, or (not `known`) that gives its result, or
// (`nearly`) gives it to within a cent, or (`nearest`) comes nearest to
// it, and the record has otherwise today, or the window shows in one of
// its own controls (`window`, window_own_values.h). `gives`: what each
// value the month's result allows gives the run, where they differ
// (WhatEachValueGives).
struct MonthOrToday {
  std::string_view label;
  std::string month;
  std::string today;
  bool known = true;
  bool nearly = false;
  bool window = false;
  bool nearest = false;
  std::string gives;
};

// The one question before a stored month is recalculated whose unstored
// values (`differing`) are not today's: "Ja" takes today's, "Nein" keeps
// the month's and, of the fields its result does not tell, those of an
// input that gives it (with `differ`: the clerk's correction makes such
// inputs give different results), gives it to within a cent, or comes
// nearest to it, with the results it gives otherwise (`apart`).
// `from_today` are the values the month does not tell; a run takes
// today's either way. A value of the window's own is set against the
// window's ("Tage HB: 1/2020 15, Fenster 30"), never the record's. Only
// values that differ make a question: the caller leaves out the others.
std::string TodaysValuesQuestion(const std::string& period,
                                 const std::vector<MonthOrToday>& differing,
                                 const std::vector<TodaysValue>& from_today, bool differ = false,
                                 const std::vector<ResultApart>& apart = {});

// "\r\nLohnsteuer: gespeichert 270,18, Neuberechnung 269,18", a line each.
std::string ResultsApartLines(const std::vector<ResultApart>& apart);

// The sentence that says the clerk's correction makes the inputs that give
// the month's result give different results, ending in what the
// recalculation takes (`takes`).
std::string ExplanationsDifferText(const std::string& period,
                                   std::string_view takes = "die genannten.");

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_TODAYS_VALUES_H_
