/*
 * Converts between the window's field texts and stored values: amounts become two-decimal text,
 * and texts become integers or keep the conversion error; the comparison value is built from
 * digits only.
 */
#include "payroll/window/form_rows.h"

#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"

namespace payroll {

std::string FormAmountText(long double value) { return platform::FormatFixed(value, 2, ',', 10); }

platform::Status ReadFormInt(const std::string& text, std::int32_t& out) {
  const auto value = platform::IntFromText(text);
  if (!value) return value.status();
  out = *value;
  return platform::Status::Ok();
}

std::optional<int> IntegerOf(const std::string& text) {
  const std::string digits = store::KeepDigits(text);
  // A text with no digits left after KeepDigits, an empty one included, counts as 0 rather than as
  // a failure; for example, "ab" gives 0.
  if (digits.empty()) return 0;
  return platform::ParseInt(digits);
}

}  // namespace payroll
