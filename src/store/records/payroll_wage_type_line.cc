#include "store/records/payroll_wage_type_line.h"

#include "platform/text/cp1252.h"
#include "platform/text/trim.h"
#include "store/record_files/field_format.h"
#include "store/record_files/filters.h"

namespace store {
namespace {

// A quantity or rate as the window gets it back.
std::string AmountPart(std::string_view part) {
  std::string amount = KeepAmountChars(platform::Trim(part));
  if (!amount.empty() && amount.back() == '-') {
    amount.back() = ' ';
    amount = platform::Trim(amount);
  }
  if (amount.empty() || amount == "-" || amount == "." || amount == ",") return "0";
  return amount;
}

}  // namespace

std::string PackWageTypeLine(const WageTypeLine& line) {
  using L = WageTypeSlotLayout;
  return PadOrCut(line.code, L::kCodeWidth, false, ' ') +
         PadOrCut(line.quantity, L::kQuantityWidth, false, ' ') +
         PadOrCut(line.text, L::kTextWidth, true, ' ') +
         PadOrCut(line.rate, L::kRateWidth, false, ' ') + (line.wage_tax ? '1' : '0') +
         (line.social_insurance ? '1' : '0') + (line.employer_levies ? '1' : '0') + "   ";
}

WageTypeLine UnpackWageTypeLine(std::string_view slot) {
  // Most slots are ASCII: their characters are their bytes, and the parts
  // are cut without copying.
  bool ascii = true;
  for (const char c : slot) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  const std::size_t length = ascii ? slot.size() : platform::CharCount(slot);
  if (length == 0) return {"0", "0", "0", "0"};
  std::string cut;  // a part of a slot that is not ASCII
  // A part only when the slot reaches its last character.
  const auto part = [&](std::size_t first, std::size_t count) -> std::string_view {
    if (length < first + count) return {};
    if (ascii) return slot.substr(first, count);
    cut = platform::CharSubstr(slot, first, count);
    return cut;
  };
  WageTypeLine line;
  using L = WageTypeSlotLayout;
  line.code = KeepDigits(platform::Trim(part(L::kCodeAt, L::kCodeWidth)));
  line.quantity = AmountPart(part(L::kQuantityAt, L::kQuantityWidth));
  line.text = platform::Trim(part(L::kTextAt, L::kTextWidth));
  line.rate = AmountPart(part(L::kRateAt, L::kRateWidth));
  const std::string_view flags = part(L::kFlagsAt, L::kFlagsWidth);
  line.wage_tax = flags.size() == 3 && flags[0] == '1';
  line.social_insurance = flags.size() == 3 && flags[1] == '1';
  line.employer_levies = flags.size() == 3 && flags[2] == '1';
  return line;
}

}  // namespace store
