// Field access on the raw bytes of a stored record: little-endian integers,
// flags, Real6 numbers and length-prefixed Windows-1252 texts at explicit
// offsets. Record codecs are written with these, never by copying structs.
#ifndef VODRIX_STORE_RECORD_FILES_RECORD_BYTES_H_
#define VODRIX_STORE_RECORD_FILES_RECORD_BYTES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace store {

// Raw bytes of one record. The getters take a view, so they also read
// records that lie inside a larger buffer.
using RecordBytes = std::string;

std::int32_t GetInt32(std::string_view r, std::size_t offset);
void PutInt32(RecordBytes& r, std::size_t offset, std::int32_t value);
std::int16_t GetInt16(std::string_view r, std::size_t offset);
void PutInt16(RecordBytes& r, std::size_t offset, std::int16_t value);

// Any non-zero byte reads as true; true is written as 1.
bool GetFlag(std::string_view r, std::size_t offset);
void PutFlag(RecordBytes& r, std::size_t offset, bool value);

long double GetReal6(std::string_view r, std::size_t offset);
// Fails with the overflow message and leaves the bytes unchanged.
platform::Status PutReal6(RecordBytes& r, std::size_t offset, long double value);

// A ShortText of `capacity` characters at `offset` (1 + capacity bytes).
// A length byte above the capacity reads as the capacity. The result is
// UTF-8.
std::string GetShortText(std::string_view r, std::size_t offset, std::size_t capacity);
// Stores at most `capacity` characters (Windows-1252); the bytes behind the
// text are zeroed so no earlier, longer text lingers in the file.
void PutShortText(RecordBytes& r, std::size_t offset, std::size_t capacity,
                  const std::string& utf8);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_RECORD_BYTES_H_
