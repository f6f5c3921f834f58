/*
 * Converts option texts to numbers: a real is parsed, refused with the encoding's error when it
 * has no 6-byte form, then rounded to that precision; an empty integer text gives 0.
 */
#include "reports/windows/dru_opt_numbers.h"

#include "platform/text/number_conversion.h"
#include "store/record_files/real6.h"

namespace reports {

platform::Result<long double> OptionReal6(std::string_view text) {
  auto value = platform::FloatFromText(text);
  if (!value) return value;
  if (auto stored = store::EncodeReal6(*value); !stored) return stored.status();
  return store::RoundToReal6(*value);
}

platform::Result<int> OptionIntOrZero(std::string_view text) {
  if (text.empty()) return 0;
  return platform::IntFromText(text);
}

}  // namespace reports
