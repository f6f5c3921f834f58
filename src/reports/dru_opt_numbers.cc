/*
 * Turns option texts into numbers with "," as the decimal mark, returning an error that quotes the
 * text when it is no number.
 */
#include "reports/dru_opt_numbers.h"

#include <string>

#include "platform/decimal.h"
#include "store/real6.h"

namespace reports {

platform::Result<long double> OptionFloat(std::string_view text) {
  if (auto value = platform::ParseDecimal(text, ',')) return *value;
  return platform::Result<long double>::Error("'" + std::string(text) +
                                              "' ist kein gültiger Gleitkommawert");
}

platform::Result<long double> OptionReal6(std::string_view text) {
  auto value = OptionFloat(text);
  if (!value) return value;
  // Encoding is tried only to detect a value too large for the 6-byte number; that failure is
  // returned, otherwise the value comes back rounded as stored.
  if (auto stored = store::EncodeReal6(*value); !stored) return stored.status();
  return store::RoundToReal6(*value);
}

platform::Result<int> OptionInt(std::string_view text) {
  if (auto value = platform::ParseInt(text)) return *value;
  return platform::Result<int>::Error("'" + std::string(text) + "' ist kein gültiger Integerwert");
}

platform::Result<int> OptionIntOrZero(std::string_view text) {
  if (text.empty()) return 0;
  return OptionInt(text);
}

}  // namespace reports
