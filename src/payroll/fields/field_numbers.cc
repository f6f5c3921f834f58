/*
 * Converts window field texts with the platform float parser and stops at the first text that
 * fails, returning that status. ReadFieldNumbers writes each converted value through its pointer;
 * FieldsHoldNumbers only checks the texts.
 */
#include "payroll/fields/field_numbers.h"

#include "payroll/fields/window_fields.h"
#include "platform/text/number_conversion.h"

namespace payroll {

platform::Status ReadFieldNumbers(std::initializer_list<NumberRead> reads) {
  for (const NumberRead& read : reads) {
    const auto value = platform::FloatFromText(read.text);
    if (!value) return value.status();
    *read.value = *value;
  }
  return platform::Status::Ok();
}

platform::Status FieldsHoldNumbers(const FieldTexts& fields,
                                   std::span<const std::string_view> names) {
  for (const std::string_view name : names) {
    const auto value = platform::FloatFromText(fields.Text(name));
    if (!value) return value.status();
  }
  return platform::Status::Ok();
}

// Picked from the window field table by the kSaveNumber flag, so the list keeps that table's
// order.
std::span<const std::string_view> EmployeeSaveNumericFields() { return FieldsWith(kSaveNumber); }

}  // namespace payroll
