#include "store/sharing/removal_intent.h"

#include <cstring>

#include "platform/files/file_names.h"
#include "store/record_files/record_bytes.h"
#include "store/sharing/checked_bytes.h"

namespace store {
namespace {

constexpr char kIntentMark[] = "VXJNR001";
constexpr std::size_t kMarkSize = sizeof(kIntentMark) - 1;
constexpr std::size_t kFileNumbers = 5;  // name length, record size, key offset, count, checksum

bool IsKey(const char* record, std::size_t key_offset, std::int32_t key) {
  return GetInt32(std::string_view(record + key_offset, 4), 0) == key;
}

}  // namespace

std::string EncodeRemovalIntent(const RemovalIntent& intent) {
  std::string out(kIntentMark, kMarkSize);
  PutU64(out, static_cast<std::uint32_t>(intent.key));
  for (const KeyedRemoval& file : intent.files) {
    PutU64(out, file.name.size());
    out += file.name;
    for (const std::uint64_t value :
         {file.record_size, file.key_offset, file.count, file.checksum}) {
      PutU64(out, value);
    }
  }
  PutU64(out, Checksum(out));
  return out;
}

std::optional<RemovalIntent> DecodeRemovalIntent(std::string_view in) {
  if (in.substr(0, kMarkSize) != kIntentMark || !EndsInItsChecksum(in, kMarkSize + 8)) {
    return std::nullopt;
  }
  const std::string_view body = in.substr(0, in.size() - kChecksumSize);
  RemovalIntent intent;
  intent.key = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetU64(body, kMarkSize)));
  std::size_t at = kMarkSize + 8;
  for (KeyedRemoval& file : intent.files) {
    if (body.size() - at < 8) return std::nullopt;
    const std::uint64_t name_size = GetU64(body, at);
    at += 8;
    if (body.size() - at < name_size || body.size() - at - name_size < (kFileNumbers - 1) * 8) {
      return std::nullopt;
    }
    file.name = std::string(body.substr(at, name_size));
    at += name_size;
    file.record_size = GetU64(body, at);
    file.key_offset = GetU64(body, at + 8);
    file.count = GetU64(body, at + 16);
    file.checksum = GetU64(body, at + 24);
    at += 32;
    if (file.record_size == 0 || file.key_offset > file.record_size - 4) return std::nullopt;
  }
  if (at != body.size()) return std::nullopt;
  return intent;
}

KeyedRecords FindKeyedRecords(const char* data, std::size_t size, std::size_t record_size,
                              std::size_t key_offset, std::int32_t key) {
  KeyedRecords found{0, kChecksumStart};
  for (std::size_t at = 0; at + record_size <= size; at += record_size) {
    if (!IsKey(data + at, key_offset, key)) continue;
    ++found.count;
    found.checksum = Checksum(std::string_view(data + at, record_size), found.checksum);
  }
  return found;
}

RemovalState StateOf(const KeyedRemoval& file, const KeyedRecords& found) {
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
  if (kept != at) std::memmove(data + kept, data + at, size - at);
  return kept + (size - at);
}

std::optional<std::size_t> IndexOf(const RemovalIntent& intent, const std::string& name) {
  const std::string folded = platform::FoldCase(name);
  for (std::size_t i = 0; i < intent.files.size(); ++i) {
    if (platform::FoldCase(intent.files[i].name) == folded) return i;
  }
  return std::nullopt;
}

}  // namespace store
