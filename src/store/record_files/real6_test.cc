/*
 * Checks Real6 against fixed byte vectors and exact values, and checks that decoding and
 * re-encoding give back the same bytes, along with rounding, carry, overflow and underflow.
 */
#include "store/record_files/real6.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace store {
namespace {

// Bytes in stored order as upper-case hex pairs separated by spaces, so a failing case prints the
// same way as the expected strings.
std::string Hex(const Real6Bytes& b) {
  static const char* kDigits = "0123456789ABCDEF";
  std::string out;
  for (auto byte : b) {
    if (!out.empty()) out += ' ';
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

TEST(Real6Test, EncodesTheKnownVectors) {
  struct Case {
    long double value;
    const char* bytes;
  };
  const Case cases[] = {
      {1, "81 00 00 00 00 00"},        {-1, "81 00 00 00 00 80"},   {0.5L, "80 00 00 00 00 00"},
      {100, "87 00 00 00 00 48"},      {5370, "8D 00 00 00 D0 27"}, {0.1L, "7D CD CC CC CC 4C"},
      {13.7603L, "84 32 55 30 2A 5C"}, {0, "00 00 00 00 00 00"},    {-0.0L, "00 00 00 00 00 00"},
      {1e-40L, "00 00 00 00 00 00"},
  };
  for (const auto& c : cases) {
    auto bytes = EncodeReal6(c.value);
    ASSERT_TRUE(bytes.ok());
    EXPECT_EQ(Hex(*bytes), c.bytes) << static_cast<double>(c.value);
  }
}

TEST(Real6Test, DecodesExactlyAndRoundTrips) {
  const Real6Bytes point_one = {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C};
  // The decoded value is 0.1 rounded to 40 mantissa bits, not 0.1 itself.
  EXPECT_DOUBLE_EQ(static_cast<double>(DecodeReal6(point_one.data())), 0.10000000000002274);
  // Byte 5 has its sign bit set here, yet an exponent byte of 0 must still give +0 in both
  // decoders.
  const Real6Bytes zero_exp = {0x00, 0x12, 0x34, 0x56, 0x78, 0x9A};
  EXPECT_EQ(DecodeReal6(zero_exp.data()), 0.0L);
  // Starting from NaN shows that the out-parameter decoder overwrites every bit it reads.
  long double written = NAN;
  DecodeReal6(zero_exp.data(), written);
  EXPECT_EQ(written, 0.0L);
  EXPECT_FALSE(std::signbit(written));
  for (long double v : {1234.56L, -0.01L, 5370.0L, 1e20L, -3.25L}) {
    auto bytes = EncodeReal6(v);
    ASSERT_TRUE(bytes.ok());
    const long double back = DecodeReal6(bytes->data());
    // A 40-bit mantissa gives a relative error of at most 2^-40, about 9e-13, well inside the
    // 1e-11 allowed here.
    EXPECT_NEAR(static_cast<double>(back), static_cast<double>(v),
                std::fabs(static_cast<double>(v)) * 1e-11);
    EXPECT_EQ(RoundToReal6(back), back);  // stable once stored
  }
}

// Every exponent, the smallest and largest mantissas and both signs: the
// exact value (in both forms of the decoder), and the same six bytes when stored again.
TEST(Real6Test, EveryExponentDecodesExactlyAndStoresBackUnchanged) {
  // Exponent 0 means zero, so only 1 to 255 carry a mantissa.
  for (int e = 1; e <= 255; ++e) {
    // No fraction, the largest 39-bit fraction, a mixed pattern and only the lowest bit.
    for (const std::uint64_t fraction : {0x0ULL, 0x7FFFFFFFFFULL, 0x2A5A5A5A5AULL, 0x1ULL}) {
      for (const bool negative : {false, true}) {
        Real6Bytes b{};
        b[0] = static_cast<std::uint8_t>(e);
        // Low byte first; the top fraction byte is at most 0x7F, so the sign bit starts clear.
        for (int i = 1; i <= 5; ++i) b[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
        if (negative) b[5] |= 0x80;
        // The value is (1 + fraction/2^39) · 2^(e-129), computed independently of the decoder.
        const long double expected =
            (negative ? -1 : 1) *
            std::ldexp(1.0L + std::ldexp(static_cast<long double>(fraction), -39), e - 129);
        const long double value = DecodeReal6(b.data());
        ASSERT_EQ(value, expected) << e << " " << fraction;
        long double written = NAN;
        DecodeReal6(b.data(), written);
        ASSERT_EQ(written, expected) << e << " " << fraction;
        // The value already fits in 40 bits, so encoding must not round and has to return the same
        // six bytes.
        auto stored = EncodeReal6(value);
        ASSERT_TRUE(stored.ok()) << e;
        EXPECT_EQ(Hex(*stored), Hex(b)) << e << " " << fraction;
      }
    }
  }
}

TEST(Real6Test, RoundingHalfAwayAndCarryIntoTheExponent) {
  // 1 + 2^-40 is an exact half of the last kept bit: rounds away.
  const long double half = 1.0L + std::ldexp(1.0L, -40);
  // 1 + 2^-40 gives mantissa 2^63 + 2^23; bit 23 adds one to kept = 2^39, which gives 1 + 2^-39.
  EXPECT_EQ(RoundToReal6(half), 1.0L + std::ldexp(1.0L, -39));
  // All 40 kept bits set plus a half carries into the next power of two.
  const long double carry = 2.0L - std::ldexp(1.0L, -40);
  auto bytes = EncodeReal6(carry);
  ASSERT_TRUE(bytes.ok());
  // The mantissa 2^64 - 2^23 gives kept = 2^40 - 1 plus one; the shift back leaves 2^39 and raises
  // the exponent from 129+1 to 0x82.
  EXPECT_EQ(Hex(*bytes), "82 00 00 00 00 00");
}

TEST(Real6Test, OverflowFailsAndUnderflowGivesZero) {
  // 2^127 needs exponent 128 + 128 = 256, one past the byte.
  EXPECT_FALSE(EncodeReal6(std::ldexp(1.0L, 127)).ok());
  EXPECT_EQ(EncodeReal6(std::ldexp(1.0L, 127)).message(), kReal6OverflowText);
  EXPECT_FALSE(EncodeReal6(INFINITY).ok());
  EXPECT_FALSE(EncodeReal6(NAN).ok());
  // All 40 bits set with exponent 255: the bit below them is 0, so no carry pushes it past 255.
  const long double largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
  EXPECT_TRUE(EncodeReal6(largest).ok());
  EXPECT_EQ(Hex(*EncodeReal6(std::ldexp(1.0L, -128))), "01 00 00 00 00 00");
  EXPECT_EQ(Hex(*EncodeReal6(std::ldexp(1.0L, -129))), "00 00 00 00 00 00");
}

}  // namespace
}  // namespace store
