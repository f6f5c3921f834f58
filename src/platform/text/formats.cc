/*
 * Process formats are fixed texts. Currency and Fixed go through FormatNumber and FormatFixed,
 * ToFloat goes through ParseDecimal with the decimal comma, and dates and times are assembled from
 * ZeroPad fields. ProcessFormats hands out one instance, built on first use.
 */
#include "platform/text/formats.h"

#include "platform/text/decimal.h"

namespace platform {

std::string ZeroPad(long value, int width) {
  // The sign is put back after padding, so the width counts digits only: ZeroPad(-5, 2) gives
  // "-05".
  std::string digits = std::to_string(value < 0 ? -value : value);
  if (static_cast<int>(digits.size()) < width) {
    digits.insert(0, width - digits.size(), '0');
  }
  return value < 0 ? "-" + digits : digits;
}

std::string Formats::Currency(long double value) const {
  // The number carries point thousands and comma decimals, and the symbol follows it after a
  // blank.
  return FormatNumber(value, CurrencyDecimals()) + " €";
}

std::string Formats::Fixed(long double value, int decimals) const {
  return FormatFixed(value, decimals, DecimalSeparator());
}

std::optional<long double> Formats::ToFloat(std::string_view text) const {
  return ParseDecimal(text, DecimalSeparator());
}

std::string Formats::ShortDate(const DateTime& d) const {
  return ZeroPad(d.day, 2) + "." + ZeroPad(d.month, 2) + "." + ZeroPad(d.year, 4);
}

std::string Formats::LongDate(const DateTime& d) const {
  static const char* const kDays[] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                      "Donnerstag", "Freitag", "Samstag"};
  static const char* const kMonths[] = {"Jänner",    "Februar", "März",     "April",
                                        "Mai",       "Juni",    "Juli",     "August",
                                        "September", "Oktober", "November", "Dezember"};
  // A month outside 1 to 12 would index past kMonths, so such dates fall back to the short form.
  if (d.month < 1 || d.month > 12) return ShortDate(d);
  // kDays starts at Sunday, matching DayOfWeek's 3 for a Wednesday. The day number is not padded
  // here.
  return std::string(kDays[DayOfWeek(d.year, d.month, d.day)]) + ", " + std::to_string(d.day) +
         ". " + kMonths[d.month - 1] + " " + std::to_string(d.year);
}

std::string Formats::ShortTime(const DateTime& d) const {
  return ZeroPad(d.hour, 2) + ":" + ZeroPad(d.minute, 2);
}

std::string Formats::LongTime(const DateTime& d) const {
  return ShortTime(d) + ":" + ZeroPad(d.second, 2);
}

const Formats& ProcessFormats() {
  static const Formats formats;
  return formats;
}

}  // namespace platform
