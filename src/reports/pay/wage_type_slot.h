// A further wage type's slot of a pay period as the earnings lines print
// it, read without copies. Nearly every slot holds a code of digits and a
// quantity and rate of plain digits with at most one decimal comma; their
// values are found here directly instead of through the general unpacking
// and number parsing, which cost more than the line they print.
#ifndef VODRIX_REPORTS_PAY_WAGE_TYPE_SLOT_H_
#define VODRIX_REPORTS_PAY_WAGE_TYPE_SLOT_H_

#include <string_view>

namespace reports {

struct PlainWageTypeSlot {
  std::string_view code;  // digits, as store::UnpackWageTypeLine gives it
  std::string_view text;  // trimmed
  long double quantity = 0;
  long double rate = 0;
};

// True for such a slot (ASCII, every part present, code and amounts plain):
// then `out` holds its code and text as store::UnpackWageTypeLine gives
// them and its quantity and rate exactly as platform::FloatFromText parses
// them (views into `slot`). False for every other slot, which the caller
// reads the general way; `out` is then unspecified.
bool ReadPlainWageTypeSlot(std::string_view slot, PlainWageTypeSlot& out);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_WAGE_TYPE_SLOT_H_
