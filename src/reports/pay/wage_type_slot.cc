#include "reports/pay/wage_type_slot.h"

#include <cstddef>
#include <cstdint>

#include "store/records/payroll_wage_type_line.h"

namespace reports {
namespace {

using L = store::WageTypeSlotLayout;
// A slot this long holds every part but the flags.
constexpr std::size_t kFullSlot = L::kRateAt + L::kRateWidth;

bool Blank(char c) { return static_cast<unsigned char>(c) <= ' '; }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// As platform::Trim.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text;
}

// Digits with at most one comma between digits. Such a text passes the
// unpacking unchanged, and the parse gives the decimal's correctly rounded
// long double; so does dividing the digits as a whole number by the power
// of ten of the decimals, both being exact (fewer than 20 digits) and the
// division rounded once.
bool PlainAmount(std::string_view text, long double& value) {
  static constexpr long double kPowers[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,
                                            1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
                                            1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
  if (text.empty() || text.size() > 19 || !Digit(text.front()) || !Digit(text.back())) {
    return false;
  }
  std::uint64_t digits = 0;
  std::size_t decimals = 0;
  bool comma = false;
  for (const char c : text) {
    if (Digit(c)) {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      if (comma) ++decimals;
    } else if (c == ',' && !comma) {
      comma = true;
    } else {
      return false;
    }
  }
  value = static_cast<long double>(digits) / kPowers[decimals];
  return true;
}

}  // namespace

bool ReadPlainWageTypeSlot(std::string_view slot, PlainWageTypeSlot& out) {
  if (slot.size() < kFullSlot) return false;
  for (const char c : slot) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  out.code = Trimmed(slot.substr(L::kCodeAt, L::kCodeWidth));
  if (out.code.empty()) return false;
  for (const char c : out.code) {
    if (!Digit(c)) return false;
  }
  out.text = Trimmed(slot.substr(L::kTextAt, L::kTextWidth));
  return PlainAmount(Trimmed(slot.substr(L::kQuantityAt, L::kQuantityWidth)), out.quantity) &&
         PlainAmount(Trimmed(slot.substr(L::kRateAt, L::kRateWidth)), out.rate);
}

}  // namespace reports
