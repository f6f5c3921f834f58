/*
 * Checks the sixth calculator against tables: typed texts against the expected sixth and formula,
 * and failing texts against the exact message that the first failing conversion produces.
 */
#include "payroll/panels/annual_sixth_aid.h"

#include <gtest/gtest.h>

#include "platform/text/number_conversion.h"

namespace payroll {
namespace {

TEST(AnnualSixthAidTest, SpreadsTheGrossOverTheDaysWorked) {
  struct Case {
    SixthAidInput in;
    const char* sixth;
    const char* formula;
  };
  // Decimals are typed with a comma. The third case adds the reduction, 6857,14 + 150,5 = 7007,64,
  // and the formula names it; the fourth shows that the letter in "5x" is dropped and the result
  // equals the first case's.
  const Case cases[] = {
      {{"24000,00", "30", "5", "30", "0"},
       "6857,14",
       "Berechnung: (24000,00 / (5 * 30 + 30 + 30) * 60) = 6857,14"},
      // January: no full months and no last month.
      {{"3000", "30", "0", "0", "0"},
       "6000,00",
       "Berechnung: (3000 / (0 * 30 + 30 + 0) * 60) = 6000,00"},
      {{"24000", "30", "5", "30", "150,5"},
       "7007,64",
       "Berechnung: (24000 / (5 * 30 + 30 + 30) * 60) + 150,5 = 7007,64"},
      {{"24000", "30", "5x", "30", "0"},
       "6857,14",
       "Berechnung: (24000 / (5 * 30 + 30 + 30) * 60) = 6857,14"},
  };
  for (const Case& c : cases) {
    const auto aid = ComputeSixthAid(c.in);
    ASSERT_TRUE(aid.ok()) << aid.message();
    EXPECT_EQ(aid->sixth, c.sixth);
    EXPECT_EQ(aid->formula, c.formula);
  }
}

TEST(AnnualSixthAidTest, ZeroDaysAndTextsThatAreNoNumbersGiveAMessage) {
  // The second case gives 1 * 30 - 30 + 0 = 0 days. Texts are converted in the order months, first
  // days, last days, gross, reduction, so each case's message comes from the single field that
  // fails.
  const std::pair<SixthAidInput, std::string> cases[] = {
      {{"24000", "0", "0", "0", "0"}, kZeroDaysText},
      {{"24000", "-30", "1", "0", "0"}, kZeroDaysText},
      {{"24.000", "30", "5", "30", "0"}, platform::NotAFloatText("24.000")},
      {{"24000", "", "5", "30", "0"}, platform::NotAnIntegerText("")},
      {{"24000", "30", "5", "30", "x"}, platform::NotAFloatText("x")},
  };
  for (const auto& [in, message] : cases) {
    const auto aid = ComputeSixthAid(in);
    ASSERT_FALSE(aid.ok()) << in.gross << " " << in.first_days;
    EXPECT_EQ(aid.message(), message);
  }
}

}  // namespace
}  // namespace payroll
