// Reading several employee-window field texts as numbers at once, with the
// platform's conversion error for the first that is no number, and the
// fields the employee save test-reads before it stores.
#ifndef VODRIX_PAYROLL_FIELDS_FIELD_NUMBERS_H_
#define VODRIX_PAYROLL_FIELDS_FIELD_NUMBERS_H_

#include <initializer_list>
#include <span>
#include <string_view>

#include "payroll/fields/field_preparation.h"
#include "platform/result.h"

namespace payroll {

// A text and where its value goes.
struct NumberRead {
  std::string_view text;
  long double* value;
};

// Reads each text into its value, in order; the conversion error of the
// first that is no number (the values before it are set, the rest not).
platform::Status ReadFieldNumbers(std::initializer_list<NumberRead> reads);

// The conversion error of the first listed field whose text is no number,
// else success.
platform::Status FieldsHoldNumbers(const FieldTexts& fields,
                                   std::span<const std::string_view> names);

// The fields the employee save test-reads, in order.
std::span<const std::string_view> EmployeeSaveNumericFields();

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_FIELD_NUMBERS_H_
