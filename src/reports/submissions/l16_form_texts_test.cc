#include "reports/submissions/l16_form_texts.h"

#include <gtest/gtest.h>

namespace reports {
namespace {

TEST(FormatAmountTest, FixedTwoDecimalsPaddedOnTheLeft) {
  EXPECT_EQ(FormatAmount15(0), "           0,00");
  EXPECT_EQ(FormatAmount15(-1234.5L), "       -1234,50");
  EXPECT_EQ(FormatAmount15(509.625L), "         509,63");
  EXPECT_EQ(FormatAmount15(0.1L + 0.2L - 0.3L), "           0,00");
  EXPECT_EQ(FormatAmount15(123456789012.34L), "123456789012,00");
  EXPECT_EQ(FormatAmount15(12345678901234.5L), "12345678901200,00");
  EXPECT_EQ(FormatAmount8(12.5L), "   12,50");
  EXPECT_EQ(FormatAmount8(123456.789L), "123456,79");
}

}  // namespace
}  // namespace reports
