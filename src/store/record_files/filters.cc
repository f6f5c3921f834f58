/*
 * Strips typed text down to digits or to amount characters, byte by byte, through one shared
 * Filter. The variants that must not be empty turn an empty result into "0".
 */
#include "store/record_files/filters.h"

namespace store {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Only ASCII bytes qualify, so the bytes of "€" or "ü" are dropped.
bool IsAmountChar(char c) { return IsDigit(c) || c == ',' || c == '-' || c == '.'; }

template <typename Keep>
std::string Filter(std::string_view text, Keep keep) {
  std::string out;
  for (char c : text) {
    if (keep(c)) out += c;
  }
  return out;
}

}  // namespace

std::string KeepDigits(std::string_view text) {
  std::string out = Filter(text, IsDigit);
  return out.empty() ? "0" : out;
}

std::string KeepDigitsMayBeEmpty(std::string_view text) { return Filter(text, IsDigit); }

std::string KeepAmountChars(std::string_view text) {
  std::string out = Filter(text, IsAmountChar);
  return out.empty() ? "0" : out;
}

std::string KeepAmountCharsNoLoneSign(std::string_view text) {
  std::string out = KeepAmountChars(text);
  // Only a result of a single such character becomes "0"; "--" stays.
  return (out == "." || out == "," || out == "-") ? "0" : out;
}

}  // namespace store
