/*
 * Copies between an EmployeeRecord and the employee window's controls through the row table
 * RecordRows, plus twelve code boxes kept apart from it. The control lists are built from the same
 * table, so a row added there appears in every list. Writing sets boxes first, then texts. Reading
 * starts from a base record and stops at the first row that fails; then it applies the reference,
 * farm allowance and settlement basis rules.
 */
#include "payroll/fields/employee_form_map.h"

#include "payroll/fields/window_fields.h"
#include "payroll/window/form_rows.h"
#include "store/record_files/filters.h"

namespace payroll {
namespace {

using E = store::EmployeeRecord;
using Row = FormRow<E>;

constexpr std::string_view kCodeBoxes[] = {"A07_CB", "A08_CB", "A09_CB", "A10_CB",
                                           "A11_CB", "A12_CB", "A13_CB", "A14_CB",
                                           "A15_CB", "Z01_CB", "Z05_CB", "Z10_CB"};
// Keeps the box list and the record's code array the same length, since the loops below index both
// with one counter.
static_assert(std::size(kCodeBoxes) == store::kDeductionCodeCount);

}  // namespace

std::span<const std::string_view> DeductionCodeBoxes() { return kCodeBoxes; }

std::vector<std::string_view> EmployeeFormControls() {
  std::vector<std::string_view> names;
  for (const Row& row : RecordRows<E>()) names.push_back(row.control);
  names.insert(names.end(), std::begin(kCodeBoxes), std::end(kCodeBoxes));
  return names;
}

const FormControlsByKind& EmployeeFormControlsByKind() {
  // Built once, on the first call, in a function-local static, and returned by reference after
  // that.
  static const FormControlsByKind controls = [] {
    FormControlsByKind by_kind;
    for (const Row& row : RecordRows<E>()) {
      (row.is_flag() ? by_kind.boxes : by_kind.texts).push_back(row.control);
    }
    by_kind.boxes.insert(by_kind.boxes.end(), std::begin(kCodeBoxes), std::end(kCodeBoxes));
    return by_kind;
  }();
  return controls;
}

void EmployeeRecordToForm(const store::EmployeeRecord& record, FormAccess& form) {
  for (const Row& row : RecordRows<E>()) {
    if (row.is_flag()) ShowFormRow(row, record, form);
  }
  for (std::size_t i = 0; i < std::size(kCodeBoxes); ++i) {
    form.SetChecked(kCodeBoxes[i], record.deduction_codes[i]);
  }
  for (const Row& row : RecordRows<E>()) {
    if (!row.is_flag()) ShowFormRow(row, record, form);
  }
}

std::optional<std::string> EmployeeFieldText(const store::EmployeeRecord& record,
                                             std::string_view control) {
  for (const Row& row : RecordRows<E>()) {
    if (row.control != control || row.is_flag()) continue;
    // Shows the single row into a one-field form to learn its text without touching a window.
    OneField shown;
    ShowFormRow(row, record, shown);
    return shown.Text(control);
  }
  return std::nullopt;
}

platform::Result<EmployeeFormReading> ReadEmployeeForm(const FormAccess& form,
                                                       const store::EmployeeRecord& base) {
  EmployeeFormReading reading{base};
  E& record = reading.record;
  for (const Row& row : RecordRows<E>()) {
    if (auto status = ReadFormRow(row, form, record); !status) return status;
  }
  for (std::size_t i = 0; i < std::size(kCodeBoxes); ++i) {
    record.deduction_codes[i] = form.Checked(kCodeBoxes[i]);
  }
  // Example: a blank reference with personnel number 1042 becomes "1042", and reference_filled is
  // set.
  if (record.geburtsdaten.empty() || record.geburtsdaten == "0") {
    record.geburtsdaten = std::to_string(record.pers_nr);
    reading.reference_filled = true;
  }
  if (record.landarb_frei != 0) {
    record.landarb_frei = 0;
    reading.farm_allowance_reset = true;
  }
  record.m_verg = store::SettlementBasisToStore(record.m_verg);
  return reading;
}

}  // namespace payroll
