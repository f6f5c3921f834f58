// Decimal-correct rounding and number texts. Money is rounded half away
// from zero on the decimal value a clerk sees, not on the binary value:
// 2812.50 x 18.12 % = 509.625 gives 509.63 although the binary product lies
// a hair below the tie. Binary noise is removed by first taking the value
// to 15 significant digits. Nothing here depends on the C locale.
#ifndef VODRIX_PLATFORM_TEXT_DECIMAL_H_
#define VODRIX_PLATFORM_TEXT_DECIMAL_H_

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The value rounded half away from zero to `decimals` places.
long double RoundDecimal(long double value, int decimals);

// The value's nearest whole number of cents, where its hundredfold lies
// clearly off a half: then RoundDecimal(value, 2) is these cents and
// FormatFixed with two decimals writes exactly them. False for every other
// value (near a half cent, or of 1e9 and more), whose cents the decimal
// rounding must find. Much faster than it, for the many amounts of a
// report.
bool ClearCents(long double value, long long& cents);

// Fixed notation with `decimals` places, rounded half away from zero after
// first rounding to `precision` significant digits (at most 15). No
// thousands separator; "-" for negative values that do not round to zero.
std::string FormatFixed(long double value, int decimals, char separator = ',', int precision = 15);

// Fixed notation with thousands separators: 1234567.5 -> "1.234.567,50".
std::string FormatNumber(long double value, int decimals);

// General format with 15 significant digits and no trailing zeros
// (12.5 -> "12,5", 3 -> "3", 1e-7 -> "1E-7").
std::string FormatGeneral(long double value, char separator = ',');

// Reads a number written with `separator` as decimal separator: optional
// blanks, sign, digits, one separator, optional exponent. No thousands
// separators. Empty or malformed text gives no value.
std::optional<long double> ParseDecimal(std::string_view text, char separator = ',');

// Reads a 32-bit integer: optional blanks, optional sign, digits. Empty,
// malformed or out-of-range text gives no value.
std::optional<int> ParseInt(std::string_view text);

}  // namespace platform

#endif  // VODRIX_PLATFORM_TEXT_DECIMAL_H_
