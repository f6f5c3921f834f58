/*
 * Turns a removal intent into bytes and back, and checks a record file against it. The encoder
 * writes the mark, the key, two file entries and, if any, the following removals, then seals it
 * all with a checksum. The decoder checks the mark and checksum first, then reads fields through
 * IntentReader, which rejects any field that runs past the end. FindKeyedRecords counts and
 * checksums the key's records in a file, and StateOf compares that against the intent's entry.
 * RemoveKeyedRecords then compacts the file in place.
 */
#include "store/sharing/removal_intent.h"

#include <cstring>
#include <utility>

#include "platform/files/file_names.h"
#include "store/record_files/record_bytes.h"
#include "store/sharing/checked_bytes.h"

namespace store {
namespace {

constexpr char kIntentMark[] = "VXJNR001";
constexpr char kFollowingMark[] = "VXJNR002";
// Both marks are 8 bytes without their terminating null, so one size serves either.
constexpr std::size_t kMarkSize = sizeof(kIntentMark) - 1;

// Callers keep the key's 4 bytes inside the record, as FitsItsRecords checks for decoded sizes.
bool IsKey(const char* record, std::size_t key_offset, std::int32_t key) {
  return GetInt32(std::string_view(record + key_offset, 4), 0) == key;
}

void PutText(std::string& out, const std::string& text) {
  PutU64(out, text.size());
  out += text;
}

// For example, a record_size of 16 allows key offsets 0 through 12, so the int32 key ends within
// the record.
bool FitsItsRecords(std::uint64_t record_size, std::uint64_t key_offset) {
  return record_size != 0 && key_offset <= record_size - 4;
}

// Reads the fields of an intent one after the other; any that reaches
// past the end makes the whole unread.
class IntentReader {
 public:
  IntentReader(std::string_view body, std::size_t at) : body_(body), at_(at) {}

  bool Number(std::uint64_t& value) {
    // Compares the bytes left rather than at_ + 8, so a huge position cannot wrap around; ok_
    // stays false after any failure.
    if (body_.size() - at_ < 8) return ok_ = false;
    value = GetU64(body_, at_);
    at_ += 8;
    return ok_;
  }
  bool Text(std::string& text) {
    std::uint64_t size = 0;
    // The length comes first, and it must fit in what remains before the text is copied.
    if (!Number(size) || body_.size() - at_ < size) return ok_ = false;
    text = std::string(body_.substr(at_, size));
    at_ += size;
    return ok_;
  }
  // Trailing bytes after the last field also make the intent unread.
  bool AtEnd() const { return ok_ && at_ == body_.size(); }

 private:
  std::string_view body_;
  std::size_t at_;
  bool ok_ = true;
};

bool ReadFollowing(IntentReader& in, std::vector<FollowingRemoval>& following) {
  std::uint64_t count = 0;
  if (!in.Number(count)) return false;
  for (std::uint64_t i = 0; i < count; ++i) {
    FollowingRemoval step;
    std::uint64_t kind = 0;
    if (!in.Number(kind) || !in.Text(step.what) || !in.Text(step.name) ||
        !in.Number(step.record_size) || !in.Number(step.key_offset)) {
      return false;
    }
    // Only the three enumerated kinds are accepted, so the cast below always names one.
    if (kind < 1 || kind > 3) return false;
    step.kind = static_cast<FollowingRemoval::Kind>(kind);
    if (step.kind == FollowingRemoval::Kind::kRecords &&
        !FitsItsRecords(step.record_size, step.key_offset)) {
      return false;
    }
    following.push_back(std::move(step));
  }
  return true;
}

}  // namespace

std::string EncodeRemovalIntent(const RemovalIntent& intent) {
  const bool following = !intent.following.empty();
  // With no following removals, the output has exactly the first mark's layout.
  std::string out(following ? kFollowingMark : kIntentMark, kMarkSize);
  // The key is widened as unsigned, so -1 is written as 4294967295, and decoding truncates it back
  // to -1.
  PutU64(out, static_cast<std::uint32_t>(intent.key));
  for (const KeyedRemoval& file : intent.files) {
    PutText(out, file.name);
    for (const std::uint64_t value :
         {file.record_size, file.key_offset, file.count, file.checksum}) {
      PutU64(out, value);
    }
  }
  if (following) {
    PutU64(out, intent.following.size());
    for (const FollowingRemoval& step : intent.following) {
      PutU64(out, static_cast<std::uint64_t>(step.kind));
      PutText(out, step.what);
      PutText(out, step.name);
      PutU64(out, step.record_size);
      PutU64(out, step.key_offset);
    }
  }
  PutU64(out, Checksum(out));
  return out;
}

std::optional<RemovalIntent> DecodeRemovalIntent(std::string_view in) {
  const std::string_view mark = in.substr(0, kMarkSize);
  const bool following = mark == kFollowingMark;
  // EndsInItsChecksum is given the length of the mark and key, the shortest body an intent can
  // have.
  if ((mark != kIntentMark && !following) || !EndsInItsChecksum(in, kMarkSize + 8)) {
    return std::nullopt;
  }
  const std::string_view body = in.substr(0, in.size() - kChecksumSize);
  RemovalIntent intent;
  intent.key = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetU64(body, kMarkSize)));
  IntentReader reader(body, kMarkSize + 8);
  // The array fixes the count at two, so no file count is stored.
  for (KeyedRemoval& file : intent.files) {
    if (!reader.Text(file.name) || !reader.Number(file.record_size) ||
        !reader.Number(file.key_offset) || !reader.Number(file.count) ||
        !reader.Number(file.checksum)) {
      return std::nullopt;
    }
    if (!FitsItsRecords(file.record_size, file.key_offset)) return std::nullopt;
  }
  // A second-mark intent with no following removals is rejected, since the encoder writes such an
  // intent under the first mark.
  if (following && (!ReadFollowing(reader, intent.following) || intent.following.empty())) {
    return std::nullopt;
  }
  if (!reader.AtEnd()) return std::nullopt;
  return intent;
}

KeyedRecords FindKeyedRecords(const char* data, std::size_t size, std::size_t record_size,
                              std::size_t key_offset, std::int32_t key) {
  // The checksum is chained from kChecksumStart across matching records in file order, as the
  // intent's checksum is.
  KeyedRecords found{0, kChecksumStart};
  for (std::size_t at = 0; at + record_size <= size; at += record_size) {
    if (!IsKey(data + at, key_offset, key)) continue;
    ++found.count;
    found.checksum = Checksum(std::string_view(data + at, record_size), found.checksum);
  }
  return found;
}

RemovalState StateOf(const KeyedRemoval& file, const KeyedRecords& found) {
  // No records of the key means done, even if the intent listed some.
  if (found.count == 0) return RemovalState::kDone;
  if (found.count == file.count && found.checksum == file.checksum) return RemovalState::kDue;
  return RemovalState::kForeign;
}

std::size_t RemoveKeyedRecords(char* data, std::size_t size, std::size_t record_size,
                               std::size_t key_offset, std::int32_t key) {
  std::size_t kept = 0;
  std::size_t at = 0;
  for (; at + record_size <= size; at += record_size) {
    if (IsKey(data + at, key_offset, key)) continue;
    if (kept != at) std::memmove(data + kept, data + at, record_size);
    kept += record_size;
  }
  // Keeps a partial tail after the kept records. For example, with size 10, record_size 4, a first
  // record holding the key and a second without it, the second moves to 0 and the 2 tail bytes
  // move to 4, returning 6.
  if (kept != at) std::memmove(data + kept, data + at, size - at);
  return kept + (size - at);
}

std::optional<std::size_t> IndexOf(const RemovalIntent& intent, const std::string& name) {
  const std::string folded = platform::FoldCase(name);
  for (std::size_t i = 0; i < intent.files.size(); ++i) {
    // Returns the first file whose case-folded name matches.
    if (platform::FoldCase(intent.files[i].name) == folded) return i;
  }
  return std::nullopt;
}

}  // namespace store
