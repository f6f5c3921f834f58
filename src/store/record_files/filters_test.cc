/*
 * Runs each input through all four filters side by side, so one row shows how they differ on the
 * same text.
 */
#include "store/record_files/filters.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(FiltersTest, EachFilterKeepsItsCharacters) {
  struct Case {
    const char* in;
    const char* digits;
    const char* digits_may_be_empty;
    const char* amount;
    const char* amount_no_lone_sign;
  };
  // "-" and "--" separate the lone-sign rule, which maps only a single character, from plain
  // KeepAmountChars.
  const Case cases[] = {
      {"", "0", "", "0", "0"},
      {"12a3", "123", "123", "123", "123"},
      {"abc", "0", "", "0", "0"},
      {"-", "0", "", "-", "0"},
      {",", "0", "", ",", "0"},
      {".", "0", "", ".", "0"},
      {"1.234,50 €", "123450", "123450", "1.234,50", "1.234,50"},
      {"1,2,3-", "123", "123", "1,2,3-", "1,2,3-"},
      {"Größe 7ü", "7", "7", "7", "7"},
      {"--", "0", "", "--", "--"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KeepDigits(c.in), c.digits) << c.in;
    EXPECT_EQ(KeepDigitsMayBeEmpty(c.in), c.digits_may_be_empty) << c.in;
    EXPECT_EQ(KeepAmountChars(c.in), c.amount) << c.in;
    EXPECT_EQ(KeepAmountCharsNoLoneSign(c.in), c.amount_no_lone_sign) << c.in;
  }
}

}  // namespace
}  // namespace store
