// The copy between a stored pay period (PayrollRecord) and the employee
// window's fields, with the values the save derives: the contribution
// bases moved by the SV-free special payment above the sixth, the levy
// bases, the group's total rates and the DB/DZ-free pay of the wage types.
#ifndef VODRIX_PAYROLL_FIELDS_PAY_PERIOD_FORM_H_
#define VODRIX_PAYROLL_FIELDS_PAY_PERIOD_FORM_H_

#include <array>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/insurance/rate_table.h"
#include "calc/wage_types.h"
#include "payroll/fields/employee_form_map.h"
#include "payroll/fields/todays_values.h"
#include "platform/result.h"
#include "store/records/payroll_record.h"

namespace payroll {

inline constexpr char kIncompleteKeyText[] =
    "Folgende Felder müssen Zahlenwerte enthalten; PersNr., Monat, Jahr";

// AbrechnInfoLabel of a loaded period: group, supplements, settlement
// basis, days, both total rates and the first 12 surcharge codes.
std::string PayPeriodInfoText(const store::PayrollRecord& record);

// Shows a loaded period: every field that has a control, amounts with two
// decimals, except the key, the wage-type rows and the master data. A
// negative stored special-payment basis is shown added to the current one
// (and the special-payment basis as 0,00). The master data (every control
// of EmployeeFormControls) are left as they are: PeriodBasis says which of
// them show the period's copy.
void PayPeriodToForm(const store::PayrollRecord& record, FormAccess& form);

// Where a chosen month shows a master-data field of which its period holds
// a copy.
enum class ShownFrom {
  kPeriod,            // what the month was calculated with
  kPeriodUnlessZero,  // the period's, unless it is 0 (stored before one was set)
  kRecord,            // today's: names, address, bank, remarks, cost centre
};

struct StoredMasterField {
  std::string_view control;
  ShownFrom from;
  // The field's name in the notice about a month's own basis.
  std::string_view label;
};

// Every master-data control (EmployeeFormControls) of which a period holds
// a copy, directly or within a sum (the DB/DZ-free and SV-free pay, which
// the period stores with the wage types' free pay; the benefits in kind,
// stored as the result that copies them), in the order they are shown:
// the to-day before the from-day, whose change handler compares them.
std::span<const StoredMasterField> StoredMasterFields();

// A master-data field as a chosen month shows it.
struct BasisValue {
  enum class Kind { kText, kAmount, kInteger, kBox };
  std::string_view control;
  std::string_view label;
  Kind kind = Kind::kText;
  std::string text;      // kText, kAmount (two decimals), kInteger
  bool checked = false;  // kBox
};

// The month's own basis: each field of StoredMasterFields shown from the
// period, with the text or box state the period holds for it. The free
// pay of the period's wage-type rows (`rows`, as the window sums the rows
// it shows) is taken off the sums that include it; a location of 0 is
// left out.
std::vector<BasisValue> PeriodBasis(const store::PayrollRecord& record,
                                    const calc::WageTypeTotals& rows);

// `value` as the window writes it into its control.
WindowValue ShownAs(const BasisValue& value);

// Whether the window shows the same value as `value` in its field:
// amounts and integers compared as the window shows them, texts exactly.
bool ShowsSame(const BasisValue& value, const FormAccess& form);

// How the notice about a month's own basis names a value: amounts with
// thousands separators, boxes "ja" or "nein".
std::string NoticeValue(BasisValue::Kind kind, const std::string& text, bool checked);

// One field whose month's value differs from the employee record's, or
// from what the window shows in one of its own controls (`window`,
// window_own_values.h).
struct BasisDifference {
  std::string_view label;
  std::string month;   // NoticeValue of the month's
  std::string record;  // NoticeValue of the window's before the month was shown
  bool window = false;
  // Of a value the month's result does not tell: what each value it
  // allows gives the run, where the clerk's correction makes them differ
  // (WhatEachValueGives); named so instead of against the record.
  std::string gives;
};

// The unstored fields whose value a recalculation takes from an input that
// gives the month's stored result among others that disagree on it, with
// that value as `month`, or whose values the clerk's correction makes
// give different results (with `gives`). `nearly`: those whose value it
// takes from an input that gives the result to within a cent, none giving
// it exactly; `nearest`: from one that comes nearest to it, none giving
// it to within a cent, with the results that then differ (`apart`).
struct UnclearValues {
  std::vector<BasisDifference> values;
  std::vector<BasisDifference> nearly;
  std::vector<BasisDifference> nearest;
  std::vector<ResultApart> apart;
};

// "Hinweis: 1/2020 wurde mit Gehalt 2.500,00 berechnet, in den Stammdaten
// steht 2.800,00. ..." for one difference; several are listed line by
// line, and after them the values a recalculation takes although the
// month's result does not tell them (`unclear`: what each gives where the
// clerk's correction makes them differ; those of a stage no value gives
// to within a cent with the results it gives instead, "Lohnsteuer:
// gespeichert 270,18, Neuberechnung 269,18"), and the fields it takes
// from today (`todays`) with today's values. A value of the window's own
// is set against the window's ("im Fenster steht 30", "Tage HB: 15
// (Fenster: 30)"), never the record's. `period` is "1/2020", with the
// partial number when it is not 0. Empty when there is nothing to tell.
std::string MonthBasisNotice(const std::string& period,
                             const std::vector<BasisDifference>& differences,
                             const std::vector<TodaysValue>& todays = {},
                             const UnclearValues& unclear = {});

// The sentence before the values whose figures `gives` tells.
std::string ValuesGiveDifferentlyText(const std::string& period);

// After the clerk saved the employee: the month `period` stays calculated
// with `kept` (each "Gehalt 2.500,00") until it is recalculated. One line.
std::string MonthKeepsItsValuesText(const std::string& period,
                                    const std::vector<std::string>& kept);

enum class KeyCheck { kComplete, kIncomplete };

// Month, year and personnel number read as integers (the conversion error
// for a text that is no number); kIncomplete when one is below 1 or the
// partial number is empty.
platform::Result<KeyCheck> CheckPayPeriodKey(const FormAccess& form);

// What the save takes from elsewhere than the window's fields.
struct PayPeriodExtras {
  // Of mBSGRedit, mERGBedit and KaerntenCheckBox.
  calc::EmploymentGroupRates rates;
  // From the last calculation.
  long double excess_above_ceiling = 0;       // E
  long double excess_ceiling_difference = 0;  // D
  long double excess_above_ceiling_sv = 0;    // G
  // Of the further wage types: the DB/DZ-free sum and the packed rows.
  long double wage_type_levy_free = 0;
  std::array<std::string, store::kWageTypeSlotCount> wage_type_lines;
  // The amounts the side calculators handed over, by field, of the fields
  // that still show them: stored as handed over, not read from the text.
  std::map<std::string, long double, std::less<>> calculated;
};

// The record the save stores, built from the window: every numeric text
// read as a number (the conversion error of the first that is none), the
// bases and levy bases derived as the save defines them. Reserved fields
// are zero.
platform::Result<store::PayrollRecord> ReadPayPeriodForm(const FormAccess& form,
                                                         const PayPeriodExtras& extras);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_PAY_PERIOD_FORM_H_
