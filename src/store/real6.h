// The 6-byte floating-point number in which every stored amount, hour count
// and rate lives: byte 0 = exponent biased by 129 (0 means zero), bytes 1..5
// = 39-bit fraction low byte first with an implicit leading 1, bit 7 of
// byte 5 = sign. The working type is long double (64-bit mantissa).
#ifndef VODRIX_STORE_REAL6_H_
#define VODRIX_STORE_REAL6_H_

#include <array>
#include <cstdint>

#include "platform/result.h"

namespace store {

using Real6Bytes = std::array<std::uint8_t, 6>;

// Exact conversion to the working type; exponent 0 reads as 0 whatever the
// other bytes hold.
long double DecodeReal6(const std::uint8_t* bytes);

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

#endif  // VODRIX_STORE_REAL6_H_
