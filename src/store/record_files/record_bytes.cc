/*
 * Reads and writes fixed-offset fields inside a record buffer: little-endian int16 and int32,
 * one-byte flags, Real6 numbers through the Real6 codec, and length-prefixed texts that are stored
 * in Windows-1252 and passed to callers as UTF-8. Bounds are checked only by assert.
 */
#include "store/record_files/record_bytes.h"

#include <cassert>
#include <cstring>

#include "platform/text/cp1252.h"
#include "store/record_files/real6.h"

namespace store {

std::int32_t GetInt32(std::string_view r, std::size_t offset) {
  assert(offset + 4 <= r.size());
  std::uint32_t v = 0;
  // Bytes are taken from the last one down, so the first byte ends up least significant; each is
  // cast to uint8 first so a high char does not sign-extend.
  for (int i = 3; i >= 0; --i) {
    v = (v << 8) | static_cast<std::uint8_t>(r[offset + i]);
  }
  // The unsigned bits are reinterpreted, so FF FF FF FF reads as -1.
  return static_cast<std::int32_t>(v);
}

void PutInt32(RecordBytes& r, std::size_t offset, std::int32_t value) {
  assert(offset + 4 <= r.size());
  const auto v = static_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) r[offset + i] = static_cast<char>(v >> (8 * i));
}

std::int16_t GetInt16(std::string_view r, std::size_t offset) {
  assert(offset + 2 <= r.size());
  const auto v = static_cast<std::uint16_t>(static_cast<std::uint8_t>(r[offset]) |
                                            (static_cast<std::uint8_t>(r[offset + 1]) << 8));
  return static_cast<std::int16_t>(v);
}

void PutInt16(RecordBytes& r, std::size_t offset, std::int16_t value) {
  assert(offset + 2 <= r.size());
  const auto v = static_cast<std::uint16_t>(value);
  r[offset] = static_cast<char>(v & 0xFF);
  r[offset + 1] = static_cast<char>(v >> 8);
}

bool GetFlag(std::string_view r, std::size_t offset) {
  assert(offset < r.size());
  return r[offset] != 0;
}

void PutFlag(RecordBytes& r, std::size_t offset, bool value) {
  assert(offset < r.size());
  r[offset] = value ? 1 : 0;
}

long double GetReal6(std::string_view r, std::size_t offset) {
  assert(offset + 6 <= r.size());
  return DecodeReal6(reinterpret_cast<const std::uint8_t*>(r.data() + offset));
}

platform::Status PutReal6(RecordBytes& r, std::size_t offset, long double value) {
  assert(offset + 6 <= r.size());
  // Encoding happens before anything is copied, so an overflow leaves the record untouched.
  auto bytes = EncodeReal6(value);
  if (!bytes) return bytes.status();
  std::memcpy(r.data() + offset, bytes->data(), 6);
  return platform::Status::Ok();
}

std::string GetShortText(std::string_view r, std::size_t offset, std::size_t capacity) {
  assert(offset + 1 + capacity <= r.size());
  std::size_t length = static_cast<std::uint8_t>(r[offset]);
  // Clamps so a damaged length byte cannot read past this field into the next one.
  if (length > capacity) length = capacity;
  return platform::FromCp1252(r.substr(offset + 1, length));
}

void PutShortText(RecordBytes& r, std::size_t offset, std::size_t capacity,
                  const std::string& utf8) {
  assert(offset + 1 + capacity <= r.size());
  std::string bytes = platform::ToCp1252(utf8);
  // Windows-1252 uses one byte per character, so cutting bytes at the capacity cuts whole
  // characters.
  if (bytes.size() > capacity) bytes.resize(capacity);
  r[offset] = static_cast<char>(bytes.size());
  std::memcpy(r.data() + offset + 1, bytes.data(), bytes.size());
  // Zeroes the rest of the capacity after a shorter text.
  std::memset(r.data() + offset + 1 + bytes.size(), 0, capacity - bytes.size());
}

}  // namespace store
