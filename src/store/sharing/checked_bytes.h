// The little-endian numbers and the checksum of the small records a save
// leaves behind while it works (journals, the account set's record), so
// that a reader tells one cut short or half-flushed from a complete one.
#ifndef VODRIX_STORE_SHARING_CHECKED_BYTES_H_
#define VODRIX_STORE_SHARING_CHECKED_BYTES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace store {

inline constexpr std::size_t kChecksumSize = 8;

inline void PutU64(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline std::uint64_t GetU64(std::string_view in, std::size_t at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(in[at + i]);
  return value;
}

// FNV-1a: guards against crashes, not against forgery. Carried on from
// `hash`, the checksum of bytes before these, it sums pieces without
// joining them first.
inline constexpr std::uint64_t kChecksumStart = 14695981039346656037ull;
inline std::uint64_t Checksum(std::string_view bytes, std::uint64_t hash = kChecksumStart) {
  for (const char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

// Whether `in`, longer than `header_size`, ends in the checksum of the
// bytes before it.
inline bool EndsInItsChecksum(std::string_view in, std::size_t header_size) {
  return in.size() >= header_size + kChecksumSize &&
         GetU64(in, in.size() - kChecksumSize) == Checksum(in.substr(0, in.size() - kChecksumSize));
}

}  // namespace store

#endif  // VODRIX_STORE_SHARING_CHECKED_BYTES_H_
