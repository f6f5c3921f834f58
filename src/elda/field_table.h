// Fixed-width records as declarative field tables: each field names its
// position, width, kind and the member of a record's value struct it shows,
// and one writer renders every table. Widths count characters; the bytes
// are encoded to Windows-1252 only when the file is put together.
#ifndef VODRIX_ELDA_FIELD_TABLE_H_
#define VODRIX_ELDA_FIELD_TABLE_H_

#include <cassert>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/result.h"
#include "platform/text/cp1252.h"

namespace elda {

enum class FieldKind {
  kText,  // left-aligned, blank-filled; a longer text is cut (names, addresses)
  kCode,  // left-aligned, blank-filled; a longer text does not fit
  // Right-aligned, "0"-filled: a text, or the magnitude of a number; a
  // longer value does not fit.
  kDigits,
  // kDigits, with "-" in place of the leading "0" of a negative number (no
  // leading "0" left: does not fit).
  kSignedDigits,
  kSign,  // "-" for a negative number, else "+"
  // A sign ("+" above 0, "-" below 0, a blank for 0), then the magnitude of
  // a number right-aligned, "0"-filled; a longer magnitude does not fit.
  kAmount,
  // Left-aligned, "0"-filled behind (numbers kept as text); a longer text
  // does not fit.
  kCodeZeroFilled,
  kBlank,  // blanks
};

// What a field shows: nothing (blanks), a fixed text, or a member of V.
template <typename V>
using FieldSource =
    std::variant<std::monostate, std::string_view, std::string V::*, std::int64_t V::*>;

template <typename V>
struct Field {
  int position;  // first character, counted from 1
  int width;
  FieldKind kind;
  std::string_view label;  // named when the value does not fit
  FieldSource<V> source = {};
};

// Who a record belongs to, for the refusal: "des Dienstgebers",
// "des Dienstnehmers 12 Huber".
struct RecordOwner {
  std::string_view record_type;
  std::string_view who;
};

// The refusal of a value too long for its field; no file is written.
std::string DoesNotFitText(const RecordOwner& owner, std::string_view label, int width);

using FieldValue = std::variant<std::monostate, std::string_view, std::int64_t>;

// Appends the field's `width` characters to `out`; false when the value
// does not fit (out is then unspecified). Every control character of a
// text (CR, LF, tab, ...) is written as a blank.
bool AppendField(std::string& out, FieldKind kind, int width, const FieldValue& value);

// Appends the fields of the table in order. Fails with DoesNotFitText for
// the first value that does not fit.
template <typename V>
platform::Status AppendFields(std::string& out, std::span<const Field<V>> fields, const V& values,
                              const RecordOwner& owner) {
  for (const Field<V>& field : fields) {
    assert(static_cast<int>(platform::CharCount(out)) + 1 == field.position);
    FieldValue value;
    if (const auto* text = std::get_if<std::string_view>(&field.source)) {
      value = *text;
    } else if (const auto* member = std::get_if<std::string V::*>(&field.source)) {
      value = std::string_view(values.**member);
    } else if (const auto* number = std::get_if<std::int64_t V::*>(&field.source)) {
      value = values.**number;
    }
    if (!AppendField(out, field.kind, field.width, value)) {
      return platform::Status::Error(DoesNotFitText(owner, field.label, field.width));
    }
  }
  return platform::Status::Ok();
}

}  // namespace elda

#endif  // VODRIX_ELDA_FIELD_TABLE_H_
