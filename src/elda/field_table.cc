#include "elda/field_table.h"

#include "store/field_format.h"

namespace elda {
namespace {

std::string MagnitudeDigits(std::int64_t value) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  return std::to_string(magnitude);
}

// Text of the value as the kinds that read text see it.
std::string TextOf(const FieldValue& value) {
  if (const auto* text = std::get_if<std::string_view>(&value)) return std::string(*text);
  if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
  return {};
}

bool Fits(std::string_view text, int width) {
  return static_cast<int>(platform::CharCount(text)) <= width;
}

}  // namespace

std::string DoesNotFitText(const RecordOwner& owner, std::string_view label, int width) {
  return "Der Wert für \"" + std::string(label) + "\" (Satz " + std::string(owner.record_type) +
         " " + std::string(owner.who) + ") passt nicht in sein Feld mit " + std::to_string(width) +
         " Stellen. Die Datei wurde nicht erstellt.";
}

bool AppendField(std::string& out, FieldKind kind, int width, const FieldValue& value) {
  const auto* number = std::get_if<std::int64_t>(&value);
  std::string text;
  switch (kind) {
    case FieldKind::kText:
      out += store::PadOrCut(TextOf(value), width, true, ' ');
      return true;
    case FieldKind::kCode:
      text = TextOf(value);
      if (!Fits(text, width)) return false;
      out += store::PadOrCut(text, width, true, ' ');
      return true;
    case FieldKind::kCodeZeroFilled:
      text = TextOf(value);
      if (!Fits(text, width)) return false;
      out += store::PadOrCut(text, width, true, '0');
      return true;
    case FieldKind::kAmount: {
      const std::int64_t amount = number != nullptr ? *number : 0;
      text = MagnitudeDigits(amount);
      if (width < 1 || !Fits(text, width - 1)) return false;
      out += amount > 0 ? '+' : amount < 0 ? '-' : ' ';
      out += store::PadOrCut(text, width - 1, false, '0');
      return true;
    }
    case FieldKind::kDigits:
    case FieldKind::kSignedDigits:
      text = number != nullptr ? MagnitudeDigits(*number) : TextOf(value);
      if (!Fits(text, width)) return false;
      text = store::PadOrCut(text, width, false, '0');
      if (kind == FieldKind::kSignedDigits && number != nullptr && *number < 0) {
        if (text.empty() || text[0] != '0') return false;
        text[0] = '-';
      }
      out += text;
      return true;
    case FieldKind::kSign:
      out += store::PadOrCut(number != nullptr && *number < 0 ? "-" : "+", width, true, ' ');
      return true;
    case FieldKind::kBlank:
      out += std::string(static_cast<std::size_t>(width), ' ');
      return true;
  }
  return false;
}

}  // namespace elda
