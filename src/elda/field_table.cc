#include "elda/field_table.h"

#include <charconv>

#include "platform/text/control_characters.h"

namespace elda {
namespace {

// Room for the digits of any 64-bit number and its sign.
using NumberBuffer = char[24];

std::string_view MagnitudeDigits(std::int64_t value, NumberBuffer& buffer) {
  const std::uint64_t magnitude =
      value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  return {buffer, static_cast<std::size_t>(end - buffer)};
}

// Text of the value as the kinds that read text see it.
std::string_view TextOf(const FieldValue& value, NumberBuffer& buffer) {
  if (const auto* text = std::get_if<std::string_view>(&value)) return *text;
  if (const auto* number = std::get_if<std::int64_t>(&value)) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, *number).ptr;
    return {buffer, static_cast<std::size_t>(end - buffer)};
  }
  return {};
}

// Appends the text of `chars` characters cut to `width` characters or
// padded with `fill`, as store::PadOrCut gives it, without a temporary:
// every field of every record passes here.
void AppendPadded(std::string& out, std::string_view text, std::size_t chars, int width,
                  bool left_align, char fill) {
  if (width <= 0) return;
  const auto w = static_cast<std::size_t>(width);
  if (chars >= w) {
    // Without multi-byte characters each byte is one character.
    if (chars == text.size()) {
      out.append(text.substr(0, w));
    } else {
      out += platform::CharPrefix(text, w);
    }
    return;
  }
  if (!left_align) out.append(w - chars, fill);
  out.append(text);
  if (left_align) out.append(w - chars, fill);
}

}  // namespace

std::string DoesNotFitText(const RecordOwner& owner, std::string_view label, int width) {
  return "Der Wert für \"" + std::string(label) + "\" (Satz " + std::string(owner.record_type) +
         " " + std::string(owner.who) + ") passt nicht in sein Feld mit " + std::to_string(width) +
         " Stellen. Die Datei wurde nicht erstellt.";
}

bool AppendField(std::string& out, FieldKind kind, int width, const FieldValue& value) {
  const auto* number = std::get_if<std::int64_t>(&value);
  // A line break or tab in a name (pasted, or from an older file) would
  // split the record: it is written as a blank, before the cut or padding.
  if (const auto* text = std::get_if<std::string_view>(&value);
      text != nullptr && platform::HasControlCharacters(*text)) {
    const std::string blanked = platform::BlankControlCharacters(*text);
    return AppendField(out, kind, width, FieldValue(std::string_view(blanked)));
  }
  NumberBuffer buffer;
  std::string_view text;
  std::size_t chars = 0;
  switch (kind) {
    case FieldKind::kText:
      text = TextOf(value, buffer);
      AppendPadded(out, text, platform::CharCount(text), width, true, ' ');
      return true;
    case FieldKind::kCode:
    case FieldKind::kCodeZeroFilled:
      text = TextOf(value, buffer);
      chars = platform::CharCount(text);
      if (static_cast<int>(chars) > width) return false;
      AppendPadded(out, text, chars, width, true, kind == FieldKind::kCode ? ' ' : '0');
      return true;
    case FieldKind::kAmount: {
      const std::int64_t amount = number != nullptr ? *number : 0;
      text = MagnitudeDigits(amount, buffer);
      if (width < 1 || static_cast<int>(text.size()) > width - 1) return false;
      out += amount > 0 ? '+' : amount < 0 ? '-' : ' ';
      AppendPadded(out, text, text.size(), width - 1, false, '0');
      return true;
    }
    case FieldKind::kDigits:
    case FieldKind::kSignedDigits: {
      text = number != nullptr ? MagnitudeDigits(*number, buffer) : TextOf(value, buffer);
      chars = platform::CharCount(text);
      if (static_cast<int>(chars) > width) return false;
      const std::size_t start = out.size();
      AppendPadded(out, text, chars, width, false, '0');
      if (kind == FieldKind::kSignedDigits && number != nullptr && *number < 0) {
        if (out.size() == start || out[start] != '0') return false;
        out[start] = '-';
      }
      return true;
    }
    case FieldKind::kSign:
      text = number != nullptr && *number < 0 ? "-" : "+";
      AppendPadded(out, text, 1, width, true, ' ');
      return true;
    case FieldKind::kBlank:
      out.append(static_cast<std::size_t>(width), ' ');
      return true;
  }
  return false;
}

}  // namespace elda
