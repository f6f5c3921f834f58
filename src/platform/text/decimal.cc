#include "platform/text/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// value = 0.d1d2d3... x 10^exp, with digits "d1d2d3...".
struct DecimalDigits {
  bool negative = false;
  std::string digits;  // empty means zero
  int exp = 0;
};

DecimalDigits ToDigits(long double value) {
  DecimalDigits d;
  if (value == 0 || !std::isfinite(value)) return d;
  d.negative = value < 0;
  char buf[64];
  const long double magnitude = std::fabs(value);
  const auto narrow = static_cast<double>(magnitude);
  // The same value as a double converts to the same digits, much faster.
  auto res =
      static_cast<long double>(narrow) == magnitude
          ? std::to_chars(buf, buf + sizeof buf, narrow, std::chars_format::scientific, 14)
          : std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
  std::string s(buf, res.ptr);
  const auto e = s.find('e');
  d.exp = std::atoi(s.c_str() + e + 1) + 1;
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') d.digits += s[i];
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero.
void KeepDigits(DecimalDigits& d, int keep) {
  if (static_cast<int>(d.digits.size()) <= keep) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') {
      d.digits[i] = '0';
      --i;
    }
    if (i < 0) {
      d.digits.insert(d.digits.begin(), '1');
      ++d.exp;
    } else {
      ++d.digits[i];
    }
  }
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exp = 0;
}

DecimalDigits Rounded(long double value, int decimals, int precision) {
  DecimalDigits d = ToDigits(value);
  if (d.digits.empty()) return d;
  KeepDigits(d, precision < 15 ? precision : 15);
  if (d.digits.empty()) return d;
  KeepDigits(d, d.exp + decimals);
  return d;
}

std::string Render(const DecimalDigits& d, int decimals, char separator, char thousands) {
  std::string int_part;
  if (d.exp <= 0) {
    int_part = "0";
  } else {
    for (int i = 0; i < d.exp; ++i) {
      int_part += i < static_cast<int>(d.digits.size()) ? d.digits[i] : '0';
    }
  }
  if (thousands != 0) {
    for (int pos = static_cast<int>(int_part.size()) - 3; pos > 0; pos -= 3) {
      int_part.insert(int_part.begin() + pos, thousands);
    }
  }
  std::string out = d.negative && !d.digits.empty() ? "-" : "";
  out += int_part;
  if (decimals > 0) {
    out += separator;
    for (int i = 0; i < decimals; ++i) {
      const int idx = d.exp + i;
      out += idx >= 0 && idx < static_cast<int>(d.digits.size()) ? d.digits[idx] : '0';
    }
  }
  return out;
}

}  // namespace

long double RoundDecimal(long double value, int decimals) {
  const std::string text = FormatFixed(value, decimals, '.');
  long double out = 0;
  std::from_chars(text.data(), text.data() + text.size(), out);
  return out;
}

// Rounding to 15 significant digits first (as FormatFixed does) moves a
// value under 1e9 by less than 5e-5 cents, so where the hundredfold lies
// clearly off a half the nearest cent is the same whichever way a tie
// would go. The hundredfold is taken in double precision, which errs by
// less than 2e-5 cents under 1e9, well within the 1e-4 kept from a half;
// the long double's conversions to and from whole numbers cost more than
// the rest of the cell.
bool ClearCents(long double value, long long& cents) {
  const double narrow = static_cast<double>(value);
  if (!(std::fabs(narrow) < 1e9)) return false;
  const double scaled = narrow * 100;
  long long whole = static_cast<long long>(scaled);  // toward zero
  const double fraction = std::fabs(scaled - static_cast<double>(whole));
  if (fraction > 0.5001) {
    whole += scaled < 0 ? -1 : 1;
  } else if (!(fraction < 0.4999)) {
    return false;
  }
  cents = whole;
  return true;
}

std::string FormatFixed(long double value, int decimals, char separator, int precision) {
  return Render(Rounded(value, decimals, precision), decimals, separator, 0);
}

std::string FormatNumber(long double value, int decimals) {
  return Render(Rounded(value, decimals, 15), decimals, ',', '.');
}

std::string FormatGeneral(long double value, char separator) {
  DecimalDigits d = ToDigits(value);
  if (d.digits.empty()) return "0";
  KeepDigits(d, 15);
  if (d.digits.empty()) return "0";
  std::string out = d.negative ? "-" : "";
  const int n = static_cast<int>(d.digits.size());
  if (d.exp < -4 || d.exp > 15) {
    out += d.digits[0];
    if (n > 1) {
      out += separator;
      out += d.digits.substr(1);
    }
    out += "E" + std::to_string(d.exp - 1);
    return out;
  }
  if (d.exp <= 0) {
    out += "0";
    out += separator;
    out += std::string(-d.exp, '0') + d.digits;
    return out;
  }
  for (int i = 0; i < d.exp; ++i) out += i < n ? d.digits[i] : '0';
  if (n > d.exp) {
    out += separator;
    out += d.digits.substr(d.exp);
  }
  return out;
}

std::optional<long double> ParseDecimal(std::string_view text, char separator) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  std::string s;
  bool digit = false;
  bool sep = false;
  bool exp = false;
  for (std::size_t i = b; i < e; ++i) {
    const char c = text[i];
    if (c >= '0' && c <= '9') {
      digit = true;
      s += c;
    } else if (c == separator && !sep && !exp) {
      sep = true;
      s += '.';
    } else if ((c == '+' || c == '-') && (i == b || text[i - 1] == 'e' || text[i - 1] == 'E')) {
      s += c;
    } else if ((c == 'e' || c == 'E') && digit && !exp) {
      exp = true;
      s += 'e';
    } else {
      return std::nullopt;
    }
  }
  if (!digit) return std::nullopt;
  const char* first = s.data();
  if (*first == '+') ++first;
  long double out = 0;
  auto res = std::from_chars(first, s.data() + s.size(), out);
  if (res.ec != std::errc() || res.ptr != s.data() + s.size()) return std::nullopt;
  return out;
}

std::optional<int> ParseInt(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && text[b] == ' ') ++b;
  while (e > b && text[e - 1] == ' ') --e;
  if (b < e && text[b] == '+') ++b;
  int out = 0;
  auto res = std::from_chars(text.data() + b, text.data() + e, out);
  if (b == e || res.ec != std::errc() || res.ptr != text.data() + e) {
    return std::nullopt;
  }
  return out;
}

}  // namespace platform
