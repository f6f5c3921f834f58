// Numbers in the employee window's fields as the platform converts them
// (decimal ","), with the conversion error a text that is no number
// raises, and the fields the employee save test-reads before it stores.
#ifndef VODRIX_PAYROLL_FIELD_NUMBERS_H_
#define VODRIX_PAYROLL_FIELD_NUMBERS_H_

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "payroll/calc/field_preparation.h"
#include "platform/result.h"

namespace payroll {

// "'abc' ist kein gültiger Gleitkommawert" and "... Integerwert".
std::string FloatConversionErrorText(std::string_view text);
std::string IntConversionErrorText(std::string_view text);

// The value of a field text; the conversion error for anything else, the
// empty text included.
platform::Result<long double> FieldFloat(std::string_view text);
platform::Result<std::int32_t> FieldInt(std::string_view text);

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
platform::Status FieldsHoldNumbers(const calc::FieldTexts& fields,
                                   std::span<const std::string_view> names);

// The fields the employee save test-reads, in order.
std::span<const std::string_view> EmployeeSaveNumericFields();

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELD_NUMBERS_H_
