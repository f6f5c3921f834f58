/*
 * Builds the fixed-width texts of the record files and report columns, rounds amounts to cents,
 * and makes the date and time stamps. The field builders all end in PadOrCut, so every width is
 * counted in characters. Both numeric fields share UnsignedDigits and the FixedText verdict it
 * gives. The signed field then writes its minus over the first padding zero. RoundMoney asks
 * ThirdDecimalIsFive whether to nudge the value away from zero before it rounds to cents.
 */
#include "store/record_files/field_format.h"

#include <cmath>
#include <cstdint>

#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "platform/text/formats.h"
#include "store/record_files/real6.h"

namespace store {

// A non-positive width gives an empty text. "Jörg" cut to width 2 gives "Jö", because characters
// are counted, not bytes.
std::string PadOrCut(std::string_view text, int width, bool left_align, char fill) {
  if (width <= 0) return {};
  const auto count = static_cast<int>(platform::CharCount(text));
  if (count >= width) return platform::CharPrefix(text, static_cast<std::size_t>(width));
  const std::string padding(static_cast<std::size_t>(width - count), fill);
  return left_align ? std::string(text) + padding : padding + std::string(text);
}

std::string TextField(std::string_view text, int width) {
  std::string s = text.empty() ? " " : std::string(text);
  for (char& c : s) {
    if (c == ';') c = ',';
  }
  return PadOrCut(s, width, true, ' ');
}

namespace {

std::string DigitsOf(long double magnitude, int decimals) {
  // Without decimals the fraction is cut off first, so 12.999 gives "12". With decimals the fixed
  // text rounds, so 0.005 at 2 decimals becomes "0.01".
  if (decimals == 0) {
    return platform::FormatFixed(std::trunc(magnitude), 0, '.', 15);
  }
  std::string fixed = platform::FormatFixed(magnitude, decimals, '.', 12);
  std::string digits;
  for (char c : fixed) {
    if (c >= '0' && c <= '9') digits += c;
  }
  return digits;
}

FixedText UnsignedDigits(long double value, int decimals, int width) {
  const std::string digits = DigitsOf(std::fabs(value), decimals);
  // Too many digits give width blanks with fits false, never a cut number.
  if (static_cast<int>(digits.size()) > width) {
    return {std::string(static_cast<std::size_t>(width), ' '), false};
  }
  return {PadOrCut(digits, width, false, '0'), true};
}

}  // namespace

FixedText NumericField(long double value, int decimals, int width) {
  FixedText out = UnsignedDigits(value, decimals, width);
  // The minus needs a padding zero to replace. -5 at width 4 becomes "0005" and then "-005". -1234
  // fills every place, so it ends as blanks with fits false.
  if (value < 0 && out.fits) {
    if (!out.text.empty() && out.text[0] == '0') {
      out.text[0] = '-';
    } else {
      out = {std::string(static_cast<std::size_t>(width), ' '), false};
    }
  }
  return out;
}

FixedText UnsignedNumericField(long double value, int decimals, int width) {
  return UnsignedDigits(value, decimals, width);
}

FixedText ReportNumberColumn(long double value, int decimals, int width, bool excel_mode) {
  // The sign and the ',' stay in the text. 123456.789 at width 6 stays "123456,79" with fits
  // false.
  const std::string number = platform::FormatFixed(value, decimals, ',', 12);
  FixedText out;
  out.fits = static_cast<int>(number.size()) <= width;
  out.text = out.fits ? PadOrCut(number, width, false, ' ') : number;
  if (excel_mode) {
    std::string prefix = ";";
    // The Excel prefix is added whether or not the number fitted; width 25 gives ";;".
    if (width > 20) prefix += ";";
    if (width > 30) prefix += ";";
    out.text = prefix + out.text;
  }
  return out;
}

namespace {

// Whether the third decimal of the fraction `f` (0 <= f < 1), rounded to
// twelve significant digits and then to four decimals, is 5. Taken from
// the decimal text only where the ten-thousandfold lies near a half: the
// twelve digits move it by less than 1e-8, so elsewhere its nearest whole
// number has the text's digits, and the text costs far more than the rest
// of the rounding.
bool ThirdDecimalIsFive(long double f) {
  const long double scaled = f * 10000;
  const long double whole = std::floor(scaled);
  const long double rest = scaled - whole;
  if (std::fabs(rest - 0.5L) > 1e-6L) {
    // f = 0.345 scales to 3450, and 3450 / 10 % 10 is 5.
    const auto digits = static_cast<long long>(whole) + (rest > 0.5L ? 1 : 0);
    return digits / 10 % 10 == 5;
  }
  const std::string text = platform::FormatFixed(f, 4, ',', 12);
  // For f below one the text is "0," followed by the decimals, so index 4 holds the third decimal.
  return text.size() >= 5 && text[4] == '5';
}

}  // namespace

platform::Result<long double> RoundMoney(long double value) {
  long double x = value;
  if (std::fabs(x) >= 2147483648.0L) {
    return platform::Status::Error("Ungültige Gleitkommaoperation");
  }
  const long double t = std::trunc(x);
  // The 0.001 nudge keeps a third decimal of 5 away from the tie rule. 0.125 becomes 0.126, so
  // 12.6 rounds to 13 cents instead of 12.
  if (ThirdDecimalIsFive(std::fabs(x - t))) {
    x = RoundToReal6(x >= 0 ? x + 0.001L : x - 0.001L);
  }
  const long double cents = std::nearbyint(x * 100.0L);  // ties to even
  // 21474836.48 passes the first check, but it gives 2147483648 cents and fails here.
  if (std::fabs(cents) > 2147483647.0L) {
    return platform::Status::Error("Ungültige Gleitkommaoperation");
  }
  return RoundToReal6(cents * 0.01L);
}

void SessionDate::Fix(const platform::DateTime& today) {
  // After the first call the stamp is not empty, so every later date is ignored.
  if (!stamp_.empty()) return;
  stamp_ = platform::ZeroPad(today.day, 2) + platform::ZeroPad(today.month, 2) +
           platform::ZeroPad(today.year, 4);
}

std::string DateStampYMD(const platform::Clock& clock) {
  // One Now call keeps all parts of the stamp from the same instant.
  const auto now = clock.Now();
  return platform::ZeroPad(now.year, 4) + platform::ZeroPad(now.month, 2) +
         platform::ZeroPad(now.day, 2);
}

std::string TimeStampHMS(const platform::Clock& clock) {
  const auto now = clock.Now();
  return platform::ZeroPad(now.hour, 2) + platform::ZeroPad(now.minute, 2) +
         platform::ZeroPad(now.second, 2);
}

std::string DateStampIso(const platform::Clock& clock) {
  const auto now = clock.Now();
  return platform::ZeroPad(now.year, 4) + "-" + platform::ZeroPad(now.month, 2) + "-" +
         platform::ZeroPad(now.day, 2);
}

std::string TimeStampColon(const platform::Clock& clock) {
  const auto now = clock.Now();
  return platform::ZeroPad(now.hour, 2) + ":" + platform::ZeroPad(now.minute, 2) + ":" +
         platform::ZeroPad(now.second, 2);
}

// The comparison is exact, so "B040 " with a trailing blank gives 0. The two lists share no code.
int ContributionGroupClass(std::string_view group) {
  static const char* const kClass2[] = {"B040", "B041", "B042", "B043", "B140", "B141", "B142",
                                        "B143", "B144", "B145", "B146", "B147", "B154", "B156"};
  static const char* const kClass1[] = {"B044", "B045", "B138", "B139",
                                        "B148", "B149", "B153", "B155"};
  for (const char* g : kClass2) {
    if (group == g) return 2;
  }
  for (const char* g : kClass1) {
    if (group == g) return 1;
  }
  return 0;
}

}  // namespace store
