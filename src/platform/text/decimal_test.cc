/*
 * Tests pin down the rules of decimal.h. Money rounds half away from zero on the value as written
 * after 15 significant digits, and ClearCents agrees with the full decimal rounding wherever it
 * gives an answer. A precision below 15 cuts significant digits before the places are rounded, and
 * the parsers take the decimal comma and refuse malformed text. Each table case also streams its
 * expected text as the failure label.
 */
#include "platform/text/decimal.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(DecimalTest, RoundsMoneyHalfAwayFromZeroOnTheDecimalValue) {
  struct Case {
    long double value;
    int decimals;
    const char* text;
  };
  // The product 2812.50 x 18.12 % lies a hair below 509.625 in binary. Written with 15 significant
  // digits it becomes 509625, so the third place is 5 and rounds up to 509,63.
  const Case cases[] = {
      {2812.50L * 18.12L / 100.0L, 2, "509,63"},  // binary a hair below .625
      {2812.50 * 0.1812, 2, "509,63"},            // the same in double
      {0.125L, 2, "0,13"},
      {-0.125L, 2, "-0,13"},
      {-2.005L, 2, "-2,01"},
      {1.005L, 2, "1,01"},
      {2.675L, 2, "2,68"},
      {-0.001L, 2, "0,00"},
      {12.5L, 0, "13"},
      {1234567.891L, 2, "1234567,89"},
      {0.00005L, 4, "0,0001"},
      {99.995L, 2, "100,00"},
      {0, 2, "0,00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.text;
  }
  // RoundDecimal parses FormatFixed's "509.63" back, so it must equal the nearest long double to
  // 509.63.
  EXPECT_EQ(RoundDecimal(2812.50L * 0.1812L, 2), 509.63L);
}

// Reports and submissions take the cents of ClearCents for those the
// decimal rounding gives: on and next to half cents, from the smallest
// amounts to beyond the shortcut's limit.
TEST(DecimalTest, ClearCentsAreTheDecimallyRoundedValue) {
  // The fixed values cover both zeros, a value just under half a cent, known ties and ±1e9, where
  // ClearCents must refuse.
  std::vector<long double> values = {0, -0.0L, 0.0049999L, 2.675L, 509.625L, 1e9L, -1e9L};
  for (const long double magnitude : {0.001L, 1.0L, 1460.0L, 99999.0L, 999999999.0L}) {
    for (int i = -400; i <= 400; ++i) {
      // Steps of 0.005 put every odd i on a half cent. The ±1e-7 copies land 1e-5 cents beside it,
      // inside the band ClearCents refuses, and the scaled and divided copies leave the grid.
      const long double tie = magnitude + i * 0.005L;  // every other one a half cent
      values.insert(values.end(), {tie, tie + 1e-7L, tie - 1e-7L, tie * 1.0183L, tie / 3});
    }
  }
  int clear = 0;
  for (const long double value : values) {
    long long cents = 0;
    // Refused values are not checked here. Only cents the shortcut does give must match both
    // RoundDecimal and the formatted text.
    if (!ClearCents(value, cents)) continue;
    ++clear;
    EXPECT_EQ(static_cast<long double>(cents) / 100, RoundDecimal(value, 2))
        << static_cast<double>(value);
    EXPECT_EQ(FormatFixed(static_cast<long double>(cents) / 100, 2, '.'),
              FormatFixed(value, 2, '.'))
        << static_cast<double>(value);
  }
  // The list holds 7 + 5 x 801 x 5 = 20032 values, so a shortcut that refused nearly all of them
  // would fail here.
  EXPECT_GT(clear, 10000);
  long long cents = 0;
  // 0.005 scales to exactly 0.5 cents, a tie, and 1e9 is at the magnitude limit, so both must be
  // refused.
  EXPECT_FALSE(ClearCents(0.005L, cents));
  EXPECT_FALSE(ClearCents(1e9L, cents));
}

TEST(DecimalTest, PrecisionLimitsSignificantDigitsFirst) {
  // Precision 12 cuts the digits 1234567890125 to 123456789013, carrying into the cents. In the
  // next line it cuts to 123456789012, and the places are filled with zeros.
  EXPECT_EQ(FormatFixed(1234567890.125L, 2, ',', 12), "1234567890,13");
  EXPECT_EQ(FormatFixed(123456789012.34L, 2, ',', 12), "123456789012,00");
}

TEST(DecimalTest, NumbersWithThousandsAndGeneralFormat) {
  EXPECT_EQ(FormatNumber(1234567.5L, 2), "1.234.567,50");
  // Rounding the digits 999999 at exp 3 to five digits carries through every 9, giving digit 1 at
  // exp 4 and so "-1.000,00".
  EXPECT_EQ(FormatNumber(-999.999L, 2), "-1.000,00");
  EXPECT_EQ(FormatGeneral(12.5L), "12,5");
  EXPECT_EQ(FormatGeneral(3), "3");
  EXPECT_EQ(FormatGeneral(-0.25L), "-0,25");
  // The binary sum 0.30000000000000004 has its noise dropped by the 15 significant digits.
  EXPECT_EQ(FormatGeneral(0.1L + 0.2L), "0,3");
  EXPECT_EQ(FormatGeneral(1e-7L), "1E-7");
}

TEST(DecimalTest, ParsesWindowTextsWithDecimalComma) {
  EXPECT_EQ(ParseDecimal("1234,56"), 1234.56L);
  EXPECT_EQ(ParseDecimal(" -3,5 "), -3.5L);
  EXPECT_EQ(ParseDecimal("7"), 7.0L);
  EXPECT_EQ(ParseDecimal("1,5E2"), 150.0L);
  // These cases cover a thousands point, a second separator, a bare sign or separator, a letter
  // and a sign after digits.
  for (const char* bad : {"", " ", "1.234,5", "1,2,3", "-", ",", "12a", "3-"}) {
    EXPECT_FALSE(ParseDecimal(bad).has_value()) << bad;
  }
  EXPECT_EQ(ParseDecimal("2.5", '.'), 2.5L);
}

TEST(DecimalTest, ParsesIntegers) {
  EXPECT_EQ(ParseInt("42"), 42);
  EXPECT_EQ(ParseInt(" -7"), -7);
  EXPECT_FALSE(ParseInt("").has_value());
  EXPECT_FALSE(ParseInt("1,5").has_value());
  EXPECT_FALSE(ParseInt("99999999999").has_value());
}

}  // namespace
}  // namespace platform
