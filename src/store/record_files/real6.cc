/*
 * Encodes long double into six-byte Real6 by rounding the top 64 mantissa bits to 40; RoundToReal6
 * encodes and decodes again to give the value a field will hold.
 */
#include "store/record_files/real6.h"

#include <array>
#include <cmath>

namespace store {

const char kReal6OverflowText[] = "Gleitkommaüberlauf";

platform::Result<Real6Bytes> EncodeReal6(long double value) {
  Real6Bytes out{};
  if (!std::isfinite(value)) return platform::Status::Error(kReal6OverflowText);
  if (value == 0) return out;
  const bool negative = value < 0;
  int exp2 = 0;
  const long double m = std::frexp(std::fabs(value), &exp2);  // [0.5, 1)
  const auto mantissa = static_cast<std::uint64_t>(std::ldexp(m, 64));
  // Adds bit 23, the highest dropped bit, so halves round away from zero; e.g. 100 = 0.78125·2^7
  // gives exponent 0x87 and top byte 0xC8.
  std::uint64_t kept = (mantissa >> 24) + ((mantissa >> 23) & 1);
  int exponent = exp2 + 128;
  if ((kept >> 40) != 0) {
    kept >>= 1;
    ++exponent;
  }
  if (exponent <= 0) return out;
  if (exponent > 255) return platform::Status::Error(kReal6OverflowText);
  out[0] = static_cast<std::uint8_t>(exponent);
  for (int i = 1; i <= 5; ++i) {
    out[i] = static_cast<std::uint8_t>(kept >> (8 * (i - 1)));
  }
  // Bit 39 of kept is always set and lands in bit 7 of byte 5, where the sign replaces it (0xC8
  // becomes 0x48 for 100).
  out[5] = static_cast<std::uint8_t>((out[5] & 0x7F) | (negative ? 0x80 : 0));
  return out;
}

long double RoundToReal6(long double value) {
  auto bytes = EncodeReal6(value);
  return bytes ? DecodeReal6(bytes->data()) : 0.0L;
}

}  // namespace store
