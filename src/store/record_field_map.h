// A record codec as one table: each row binds a struct member to the offset
// and type of its field, and the same table drives decoding and encoding,
// so the two directions cannot disagree about a field. Bytes the table does
// not name (reserved bytes, alignment gaps) are left as they are.
#ifndef VODRIX_STORE_RECORD_FIELD_MAP_H_
#define VODRIX_STORE_RECORD_FIELD_MAP_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/result.h"
#include "store/record_bytes.h"

namespace store {

template <typename R>
struct Int32Field {
  std::int32_t R::*member;
};
template <typename R>
struct FlagField {
  bool R::*member;
};
template <typename R>
struct Real6Field {
  long double R::*member;
};
template <typename R>
struct ShortTextField {
  std::string R::*member;
  std::size_t capacity;
};

template <typename R>
struct FieldRow {
  std::size_t offset;
  std::variant<Int32Field<R>, FlagField<R>, Real6Field<R>, ShortTextField<R>> field;
};

// Row builders, so a table reads as offset, type and member.
template <typename R>
constexpr FieldRow<R> Int32At(std::size_t offset, std::int32_t R::*member) {
  return {offset, Int32Field<R>{member}};
}
template <typename R>
constexpr FieldRow<R> FlagAt(std::size_t offset, bool R::*member) {
  return {offset, FlagField<R>{member}};
}
template <typename R>
constexpr FieldRow<R> Real6At(std::size_t offset, long double R::*member) {
  return {offset, Real6Field<R>{member}};
}
template <typename R>
constexpr FieldRow<R> TextAt(std::size_t offset, std::string R::*member,
                             std::size_t capacity = 50) {
  return {offset, ShortTextField<R>{member, capacity}};
}

// Reads every field of `rows` from `bytes` into `record`.
template <typename R>
void DecodeFields(std::span<const FieldRow<R>> rows, std::string_view bytes, R& record) {
  for (const FieldRow<R>& row : rows) {
    const std::size_t at = row.offset;
    if (auto* f = std::get_if<Int32Field<R>>(&row.field)) {
      record.*(f->member) = GetInt32(bytes, at);
    } else if (auto* g = std::get_if<FlagField<R>>(&row.field)) {
      record.*(g->member) = GetFlag(bytes, at);
    } else if (auto* r = std::get_if<Real6Field<R>>(&row.field)) {
      record.*(r->member) = GetReal6(bytes, at);
    } else if (auto* t = std::get_if<ShortTextField<R>>(&row.field)) {
      record.*(t->member) = GetShortText(bytes, at, t->capacity);
    }
  }
}

// Writes every field of `rows` from `record` into `bytes`. A Real6 value
// out of range fails with the overflow message; `bytes` may then hold the
// fields before it, so callers encode into a copy.
template <typename R>
platform::Status EncodeFields(std::span<const FieldRow<R>> rows, const R& record,
                              RecordBytes& bytes) {
  for (const FieldRow<R>& row : rows) {
    const std::size_t at = row.offset;
    if (auto* f = std::get_if<Int32Field<R>>(&row.field)) {
      PutInt32(bytes, at, record.*(f->member));
    } else if (auto* g = std::get_if<FlagField<R>>(&row.field)) {
      PutFlag(bytes, at, record.*(g->member));
    } else if (auto* r = std::get_if<Real6Field<R>>(&row.field)) {
      if (auto s = PutReal6(bytes, at, record.*(r->member)); !s) return s;
    } else if (auto* t = std::get_if<ShortTextField<R>>(&row.field)) {
      PutShortText(bytes, at, t->capacity, record.*(t->member));
    }
  }
  return platform::Status::Ok();
}

// A run of bytes that every save writes as zeros ("always 0", "always
// empty").
struct ZeroRun {
  std::size_t offset;
  std::size_t length;
};

inline void ZeroFill(std::span<const ZeroRun> runs, RecordBytes& bytes) {
  for (const ZeroRun& run : runs) bytes.replace(run.offset, run.length, run.length, '\0');
}

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FIELD_MAP_H_
