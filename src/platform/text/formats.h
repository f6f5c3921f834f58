// The process-wide number and date formats fixed at start, whatever the
// machine's locale: decimal ",", thousands ".", two currency decimals with
// the symbol after the amount, dates dd.MM.yyyy, times hh:mm.
#ifndef VODRIX_PLATFORM_TEXT_FORMATS_H_
#define VODRIX_PLATFORM_TEXT_FORMATS_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"

namespace platform {

class Formats {
 public:
  char DecimalSeparator() const { return ','; }
  char ThousandSeparator() const { return '.'; }
  char DateSeparator() const { return '.'; }
  char TimeSeparator() const { return ':'; }
  int CurrencyDecimals() const { return 2; }

  // "1.234,56 €" and "-1.234,56 €".
  std::string Currency(long double value) const;
  // Fixed notation with the decimal separator, no thousands separator.
  std::string Fixed(long double value, int decimals) const;
  // The conversion every window applies to a field text.
  std::optional<long double> ToFloat(std::string_view text) const;

  std::string ShortDate(const DateTime& d) const;  // "dd.MM.yyyy"
  std::string LongDate(const DateTime& d) const;   // "Montag, 3. Februar 2020"
  std::string ShortTime(const DateTime& d) const;  // "hh:mm"
  std::string LongTime(const DateTime& d) const;   // "hh:mm:ss"
};

// The one instance the program uses.
const Formats& ProcessFormats();

// Zero-padded decimal text of at least `width` digits.
std::string ZeroPad(long value, int width);

}  // namespace platform

#endif  // VODRIX_PLATFORM_TEXT_FORMATS_H_
