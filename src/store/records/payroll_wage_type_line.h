// One free wage type of a pay period packed into a 50-character text slot
// of the PayrollRecord: code (3, right-aligned), quantity (8, right),
// text (25, left), rate (8, right), the '1'/'0' liabilities for wage tax,
// social insurance and employer levies, three blanks.
#ifndef VODRIX_STORE_RECORDS_PAYROLL_WAGE_TYPE_LINE_H_
#define VODRIX_STORE_RECORDS_PAYROLL_WAGE_TYPE_LINE_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace store {

// Where each part of a slot starts and how wide it is.
struct WageTypeSlotLayout {
  static constexpr std::size_t kCodeAt = 0, kCodeWidth = 3;
  static constexpr std::size_t kQuantityAt = 3, kQuantityWidth = 8;
  static constexpr std::size_t kTextAt = 11, kTextWidth = 25;
  static constexpr std::size_t kRateAt = 36, kRateWidth = 8;
  static constexpr std::size_t kFlagsAt = 44, kFlagsWidth = 3;
};

// A row of the further wage types as the window shows it (texts as typed).
struct WageTypeLine {
  std::string code;
  std::string quantity;
  std::string text;
  std::string rate;
  bool wage_tax = false;          // "LstCheck"
  bool social_insurance = false;  // "SVCheck"
  bool employer_levies = false;   // "DB_KommCheck": DB, DZ, municipal tax

  bool operator==(const WageTypeLine&) const = default;
};

// Exactly 50 characters; longer parts keep their first characters.
std::string PackWageTypeLine(const WageTypeLine& line);

// The row of a slot: each part only when the slot reaches past it, code
// reduced to digits, quantity and rate to amount characters without a
// final "-", every part trimmed, and an empty or lone-sign code, quantity
// or rate given as "0". An empty slot gives "0" in all four texts.
WageTypeLine UnpackWageTypeLine(std::string_view slot);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_PAYROLL_WAGE_TYPE_LINE_H_
