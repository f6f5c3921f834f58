/*
 * Checks that both conversions accept surrounding blanks and signs, and that each refused text
 * comes back quoted in the fixed error sentence.
 */
#include "platform/text/number_conversion.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(NumberConversionTest, FloatsReadWithDecimalCommaOrFailWithTheText) {
  ASSERT_TRUE(FloatFromText(" -1234,5 "));
  EXPECT_EQ(*FloatFromText(" -1234,5 "), -1234.5L);
  for (const char* bad : {"", "1.234,5", "12a"}) {
    const auto value = FloatFromText(bad);
    ASSERT_FALSE(value) << bad;
    EXPECT_EQ(value.message(), std::string("'") + bad + "' ist kein gültiger Gleitkommawert");
  }
}

TEST(NumberConversionTest, IntegersAre32BitOrFailWithTheText) {
  ASSERT_TRUE(IntFromText("-2147483648"));
  // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int; the smallest
  // int must still parse.
  EXPECT_EQ(*IntFromText("-2147483648"), -2147483647 - 1);
  // 2147483648 is one past the largest int and must be refused rather than wrapped.
  for (const char* bad : {"", "2147483648", "1,5", "Ä"}) {
    const auto value = IntFromText(bad);
    ASSERT_FALSE(value) << bad;
    EXPECT_EQ(value.message(), std::string("'") + bad + "' ist kein gültiger Integerwert");
  }
}

}  // namespace
}  // namespace platform
