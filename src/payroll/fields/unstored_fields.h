// The fields a pay period does not store although they change its result:
// what the search for a month's own values (todays_values.h) tries, and
// the results (result_distance.h) each can move.
#ifndef VODRIX_PAYROLL_FIELDS_UNSTORED_FIELDS_H_
#define VODRIX_PAYROLL_FIELDS_UNSTORED_FIELDS_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"
#include "payroll/fields/result_distance.h"
#include "store/records/payroll_record.h"
#include "store/records/run_basis.h"

namespace payroll {

// One control's text or box state, as the window shows a value.
struct WindowValue {
  std::string_view control;
  bool box = false;
  std::string text;      // of an edit
  bool checked = false;  // of a box
};

// A field the period does not store: how the notice and the window show a
// value of it, the other values the month may have been calculated with,
// the results another value can move, and where a basis keeps it.
struct UnstoredField {
  std::string_view control;
  std::string_view label;
  Stage stage;
  unsigned reach;
  store::RunBasisField basis;
  std::function<std::string(const calc::PayrollInput&)> shown;
  // The other values, closest to `from`'s first.
  std::function<std::vector<calc::PayrollInput>(
      const calc::TaxYear&, const calc::PayrollInput& from, const store::PayrollRecord& month)>
      others;
  std::function<std::vector<WindowValue>(const calc::PayrollInput&)> window;
  std::function<void(calc::PayrollInput&, const calc::PayrollInput&)> copy;
  // Values no stored result points to, that only tell whether the month's
  // result tells the field at all (any commuter euro not deducted, any
  // days above an uncapped base); none for most fields.
  std::function<std::vector<calc::PayrollInput>(
      const calc::TaxYear&, const calc::PayrollInput& from, const store::PayrollRecord& month)>
      probes;
  // For a claim (a credit, an allowance or an exemption, or a status that
  // changes the employee's contributions): whether `a` claims more than
  // `b` (more children, a box ticked that `b` leaves unticked). None for a
  // field that grants nothing the employee has to declare.
  std::function<bool(const calc::PayrollInput& a, const calc::PayrollInput& b)> claims_more;
};

// Every such field, in the order the notice names them.
const std::vector<UnstoredField>& UnstoredFields();

// The field whose value `control` shows; nullptr for none.
const UnstoredField* FieldShownIn(std::string_view control);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_UNSTORED_FIELDS_H_
