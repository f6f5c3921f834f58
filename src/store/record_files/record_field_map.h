// A record codec as one table: each row binds a struct member to the offset
// and type of its field, and the same table drives decoding and encoding,
// so the two directions cannot disagree about a field. Bytes the table does
// not name (reserved bytes, alignment gaps) are left as they are.
#ifndef VODRIX_STORE_RECORD_FILES_RECORD_FIELD_MAP_H_
#define VODRIX_STORE_RECORD_FILES_RECORD_FIELD_MAP_H_

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/result.h"
#include "platform/text/cp1252.h"
#include "store/record_files/real6.h"
#include "store/record_files/record_bytes.h"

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

// GetShortText into `out`, reusing its storage: an ASCII text (most are)
// is copied as it is, without a temporary.
inline void AssignShortText(std::string_view bytes, std::size_t offset, std::size_t capacity,
                            std::string& out) {
  assert(offset + 1 + capacity <= bytes.size());
  const std::size_t length =
      std::min<std::size_t>(static_cast<std::uint8_t>(bytes[offset]), capacity);
  if (length == 0) {
    out.clear();
    return;
  }
  const std::string_view text = bytes.substr(offset + 1, length);
  for (char c : text) {
    if (static_cast<std::uint8_t>(c) >= 0x80) {
      out = platform::FromCp1252(text);
      return;
    }
  }
  out.assign(text);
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
      assert(at + 6 <= bytes.size());
      DecodeReal6(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), record.*(r->member));
    } else if (auto* t = std::get_if<ShortTextField<R>>(&row.field)) {
      AssignShortText(bytes, at, t->capacity, record.*(t->member));
    }
  }
}

// DecodeFields for a table decoded many times (a report reads every record
// of a file): the rows are grouped by type once, so decoding runs one tight
// loop per type instead of asking each row for its type.
template <typename R>
class FieldDecoder {
 public:
  explicit FieldDecoder(std::span<const FieldRow<R>> rows) {
    for (const FieldRow<R>& row : rows) {
      if (auto* f = std::get_if<Int32Field<R>>(&row.field)) {
        int32s_.push_back({row.offset, f->member});
      } else if (auto* g = std::get_if<FlagField<R>>(&row.field)) {
        flags_.push_back({row.offset, g->member});
      } else if (auto* r = std::get_if<Real6Field<R>>(&row.field)) {
        real6s_.push_back({row.offset, r->member});
      } else if (auto* t = std::get_if<ShortTextField<R>>(&row.field)) {
        texts_.push_back({row.offset, *t});
      }
    }
  }

  // `bytes` must hold every field of the table.
  void Decode(std::string_view bytes, R& record) const {
    for (const auto& [at, member] : int32s_) record.*member = GetInt32(bytes, at);
    for (const auto& [at, member] : flags_) record.*member = GetFlag(bytes, at);
    for (const auto& [at, member] : real6s_) {
      assert(at + 6 <= bytes.size());
      DecodeReal6(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), record.*member);
    }
    for (const auto& [at, text] : texts_) {
      AssignShortText(bytes, at, text.capacity, record.*(text.member));
    }
  }

 private:
  template <typename Member>
  struct At {
    std::size_t offset;
    Member member;
  };
  std::vector<At<std::int32_t R::*>> int32s_;
  std::vector<At<bool R::*>> flags_;
  std::vector<At<long double R::*>> real6s_;
  std::vector<At<ShortTextField<R>>> texts_;
};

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

#endif  // VODRIX_STORE_RECORD_FILES_RECORD_FIELD_MAP_H_
