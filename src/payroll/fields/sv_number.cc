/*
 * Checks Austrian social-insurance numbers and reads the birth date they carry. Input is first
 * reduced to one byte per UTF-8 character, so positions count characters. The check digit is then
 * compared with a weighted digit sum modulo 11, and the last six digits are read as a YYYYMMDD
 * date.
 */
#include "payroll/fields/sv_number.h"

#include <array>
#include <string>

namespace payroll {
namespace {

constexpr std::array<int, 10> kWeights = {3, 7, 9, 0, 5, 8, 4, 2, 1, 6};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// One byte per character: positions and lengths count characters, and no
// character beyond ASCII is a digit.
std::string OneBytePerChar(std::string_view utf8) {
  std::string out;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else if (byte >= 0xC0) {
      // Continuation bytes are dropped and each lead byte becomes '?', so "00ä000" becomes
      // "00?000", which is six characters.
      out += '?';
    }
  }
  return out;
}

// Two digits at `at` as a number; nothing when either is no digit.
std::optional<int> TwoDigits(std::string_view text, std::size_t at) {
  if (!IsDigit(text[at]) || !IsDigit(text[at + 1])) return std::nullopt;
  return (text[at] - '0') * 10 + (text[at + 1] - '0');
}

}  // namespace

bool CheckSvNumber(std::string_view utf8) {
  const std::string text = OneBytePerChar(utf8);
  if (text.empty()) return true;
  if (text.size() > 4 && text.compare(0, 4, "0000") == 0) return true;
  if (text.size() <= 3 || !IsDigit(text[3])) return false;
  int sum = 0;
  for (std::size_t i = 0; i < kWeights.size() && i < text.size(); ++i) {
    if (IsDigit(text[i])) sum += (text[i] - '0') * kWeights[i];
  }
  // For 1237010180 the sum is 3+14+27+0+0+8+0+2+8+0 = 62, and 62 % 11 = 7, which matches the 4th
  // digit. A remainder of 10 never matches.
  return sum % 11 == text[3] - '0';
}

std::optional<int> BirthDateFromSvNumber(std::string_view utf8) {
  const std::string text = OneBytePerChar(utf8);
  if (text.size() != 10) return std::nullopt;
  const auto day = TwoDigits(text, 4);
  const auto month = TwoDigits(text, 6);
  const auto year = TwoDigits(text, 8);
  if (!day || !month || !year) return std::nullopt;
  // For "1237311229": day 31, month 12, year 29 < 30, giving 20291231.
  const int century = *year >= 30 ? 1900 : 2000;
  return (century + *year) * 10000 + *month * 100 + *day;
}

// Adding 600000 raises the year by 60 and keeps month and day, so the birthday itself counts.
bool ReachedSixty(int today_ymd, int birth_ymd) { return today_ymd >= birth_ymd + 600000; }

}  // namespace payroll
