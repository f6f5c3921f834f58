/*
 * Turns window field texts into numbers through ParseDecimal and ParseInt. On failure it returns
 * an error Result whose German sentence quotes the text exactly as typed, blanks included.
 */
#include "platform/text/number_conversion.h"

#include "platform/text/decimal.h"

namespace platform {

std::string NotAFloatText(std::string_view text) {
  return "'" + std::string(text) + "' ist kein gültiger Gleitkommawert";
}

std::string NotAnIntegerText(std::string_view text) {
  return "'" + std::string(text) + "' ist kein gültiger Integerwert";
}

Result<long double> FloatFromText(std::string_view text) {
  if (auto value = ParseDecimal(text, ',')) return *value;
  return Result<long double>::Error(NotAFloatText(text));
}

Result<int> IntFromText(std::string_view text) {
  if (auto value = ParseInt(text)) return *value;
  return Result<int>::Error(NotAnIntegerText(text));
}

}  // namespace platform
