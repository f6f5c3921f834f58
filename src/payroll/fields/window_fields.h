// The employee window's fields in one table: each control with its kind,
// the rules the window applies to it, the calculation value it feeds or
// shows and the fields of the employee and pay-period records it shows.
// Every walk of the window over its fields reads this table: a new
// employee, a cleared period, the number tests of a save or run, the empty
// fields a run prepares, the hints, the copies to and from both records
// and the calculation.
#ifndef VODRIX_PAYROLL_FIELDS_WINDOW_FIELDS_H_
#define VODRIX_PAYROLL_FIELDS_WINDOW_FIELDS_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "calc/payroll_fields.h"
#include "payroll/window/form_rows.h"
#include "payroll/window/pers_form_layout.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_record.h"

namespace payroll {

// What the window does with a field; a field may have several.
enum FieldRule : unsigned {
  kNoRule = 0,
  kEmptiedOnNew = 1u << 0,     // "" for a new employee
  kZeroOnNew = 1u << 1,        // "0" for a new employee
  kZeroWhenCleared = 1u << 2,  // "0" when the pay period is cleared
  kAmountRule = 1u << 3,       // only amount characters, checked on leaving
  kSaveNumber = 1u << 4,       // must hold a number for the employee save
  kRunNumber = 1u << 5,        // must hold a number for a run, after kSaveNumber
  kPlainHint = 1u << 6,        // focus shows "Hinweis: " and its hint
};

// When and how a result of the calculation is written into its field.
enum class Shown {
  kFixed,        // always, two decimals
  kGeneral,      // always, general format
  kSixth,        // general format unless the sixth is entered by hand
  kTax,          // while the wage tax is calculated, or when corrected
  kWhenChanged,  // only when the calculation changed the value
  kMv,           // four decimals when computed, 0,00 without MV
  kAmpfg,        // by the rule of the reduced unemployment insurance
  kCopiedText,   // the text of SachbezuegeEdit
};

struct CalcResult {
  long double calc::PayrollFields::*member;
  Shown shown;
};

// The calculation value of a field: an input it reads, or a result it
// writes (and reads back as the value before).
using CalcMember =
    std::variant<std::monostate, long double calc::GrossPayInput::*, bool calc::GrossPayInput::*,
                 bool calc::DeductionBoxes::*, long double calc::PayrollInput::*,
                 bool calc::PayrollInput::*, int calc::PayrollInput::*,
                 std::string calc::PayrollInput::*, long double calc::HourPays::*, CalcResult>;

template <typename R>
using RecordMember = std::variant<std::monostate, std::string R::*, std::int32_t R::*, DigitsInt<R>,
                                  long double R::*, bool R::*>;

struct WindowField {
  std::string_view name;
  ControlKind kind;
  unsigned rules = kNoRule;
  // The text a run gives the field while it is empty ("" = none).
  std::string_view when_empty = "";
  CalcMember calc = {};
  RecordMember<store::EmployeeRecord> employee = {};
  RecordMember<store::PayrollRecord> period = {};
};

// Every row; the fields of kSaveNumber and of kRunNumber each in the
// order the window tests them.
std::span<const WindowField> WindowFields();

// The names of the fields with `rule`, in the order of the table.
std::span<const std::string_view> FieldsWith(FieldRule rule);

// The fields with a member of R, in the order of R's members: the order in
// which a record is shown and read, and so which failure a read reports.
template <typename R>
std::span<const FormRow<R>> RecordRows();

// A calculation value of type T in S, with its field.
template <typename S, typename T>
struct CalcField {
  std::string_view control;
  T S::*member;
};

// The fields with a member T S::*, in the order of S's members.
template <typename S, typename T>
std::span<const CalcField<S, T>> CalcFields();

struct ResultField {
  std::string_view control;
  long double calc::PayrollFields::*member;
  Shown shown;
};

// The result fields, in the order of PayrollFields.
std::span<const ResultField> ResultFields();

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_WINDOW_FIELDS_H_
