// The 6-byte floating-point number in which every stored amount, hour count
// and rate lives: byte 0 = exponent biased by 129 (0 means zero), bytes 1..5
// = 39-bit fraction low byte first with an implicit leading 1, bit 7 of
// byte 5 = sign. The working type is long double (64-bit mantissa).
#ifndef VODRIX_STORE_RECORD_FILES_REAL6_H_
#define VODRIX_STORE_RECORD_FILES_REAL6_H_

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/result.h"

namespace store {

using Real6Bytes = std::array<std::uint8_t, 6>;

// Exact conversion to the working type; exponent 0 reads as 0 whatever the
// other bytes hold. Inline: every report decodes thousands of these per
// employee.
inline long double DecodeReal6(const std::uint8_t* b) {
  if (b[0] == 0) return 0.0L;
  std::uint64_t f = b[5] & 0x7F;
  for (int i = 4; i >= 1; --i) f = (f << 8) | b[i];
  // The 40-bit mantissa read as an integer times 2^(e - 129 - 39), which is
  // a normal double for every exponent byte, built from its bits: the
  // product is exact, so neither long double scaling nor rounding is needed.
  const double scale = std::bit_cast<double>(std::uint64_t(b[0] - 129 - 39 + 1023) << 52);
  const double value = static_cast<double>(f | (std::uint64_t{1} << 39)) * scale;
  return (b[5] & 0x80) != 0 ? -value : value;
}

// DecodeReal6 written straight into the bits of an x87 extended value
// (64-bit mantissa with its leading 1, exponent biased by 16383, sign),
// the same value without going through the FPU: a record decodes a
// hundred of these.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::numeric_limits<long double>::max_exponent == 16384,
              "long double is the x87 extended format");
inline void DecodeReal6(const std::uint8_t* b, long double& out) {
  std::uint64_t mantissa = 0;
  std::uint16_t sign_exponent = 0;
  if (b[0] != 0) {
    const std::uint64_t f = std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 |
                            std::uint64_t{b[3]} << 16 | std::uint64_t{b[4]} << 24 |
                            std::uint64_t{b[5] & 0x7Fu} << 32;
    mantissa = (f | (std::uint64_t{1} << 39)) << 24;
    sign_exponent = static_cast<std::uint16_t>((b[0] - 129 + 16383) | ((b[5] & 0x80) << 8));
  }
  unsigned char* bits = reinterpret_cast<unsigned char*>(&out);
  std::memcpy(bits, &mantissa, 8);
  std::memcpy(bits + 8, &sign_exponent, 2);
}

// Rounds the 64-bit mantissa to 40 bits (half away from zero; a carry
// raises the exponent). Magnitudes under 2^-128 and both zeros give six
// zero bytes. 2^127 and above, infinities and NaN fail with the overflow
// message and produce nothing.
platform::Result<Real6Bytes> EncodeReal6(long double value);

// The value a Real6 field holds after storing `value` (0 on overflow, which
// callers that store check through EncodeReal6).
long double RoundToReal6(long double value);

// Text of the floating-point overflow error.
extern const char kReal6OverflowText[];

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_REAL6_H_
