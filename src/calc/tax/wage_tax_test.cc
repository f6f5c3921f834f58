#include "calc/tax/wage_tax.h"

#include <gtest/gtest.h>

#include "platform/text/decimal.h"

namespace calc {
namespace {

std::string Tax(const TaxYear& year, bool credit, long double base, int children = 0) {
  return platform::FormatFixed(MonthlyWageTax(year, credit, base, children), 2);
}

// Annual income A = base x 12 - 192. Each band is hit at its lower edge
// (A = 18000, 60000, 90000: bases 1516, 5016, 7516) and just above it, so a
// wrong rate or a wrong tax at the lower limit shows.
TEST(MonthlyWageTaxTest, EveryBandOfBothTariffs) {
  struct Case {
    long double base;
    const char* tax2020;
    const char* tax2019;
  };
  const Case cases[] = {
      {-500, "0,00", "0,00"},          {0, "0,00", "0,00"},
      {932, "0,00", "0,00"},            // A 10992: below 11000
      {1000, "0,00", "0,00"},           // A 11808: 161,60 - 400 < 0
      {1100, "0,13", "8,50"},           // A 13008: 2008 x 20 % = 401,60 - 400
      {1200, "20,13", "33,50"},         // A 14208: 641,60 - 400 = 241,60 / 12
      {1516, "83,33", "112,50"},        // A 18000: (1400 - 400) / 12
      {1517, "83,68", "112,85"},        // A 18012: 1400 + 12 x 35 % = 1404,20
      {2000, "252,73", "281,90"},       // A 23808: 3432,80 - 400
      {2599, "462,38", "491,55"},       // A 30996: 1400 + 12996 x 35 %
      {2600, "462,78", "491,95"},       // A 31008: 5950 + 8 x 42 %
      {5016, "1477,50", "1506,67"},     // A 60000: (18130 - 400) / 12
      {5017, "1477,98", "1507,15"},     // A 60012: 18130 + 12 x 48 %
      {7516, "2677,50", "2706,67"},     // A 90000: (32530 - 400) / 12
      {7517, "2678,00", "2707,17"},     // A 90012: 32530 + 12 x 50 %
      {83349, "40594,00", "40623,17"},  // A 999996: 32530 + 909996 x 50 %
      {83350, "40594,53", "40623,70"},  // A 1000008: 487530 + 8 x 55 %
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tax(TaxYear2020(), false, c.base), c.tax2020) << c.base;
    EXPECT_EQ(Tax(TaxYear2019(), false, c.base), c.tax2019) << c.base;
  }
}

// With the credit and a child 364 a year come off before the floor at 0
// and the amounts for children (130, 305, 525, +220 each) after it; the
// credit without a child and children without the credit change nothing.
TEST(MonthlyWageTaxTest, SoleEarnerCreditAndChildren) {
  struct Case {
    bool credit;
    long double base;
    int children;
    const char* tax2020;
    const char* tax2019;
  };
  const Case cases[] = {
      {true, 2000, 0, "252,73", "281,90"},  // no child: as without the credit
      {true, 2000, 1, "211,57", "240,73"},  // (3432,80 - 764) / 12 - 130 / 12
      {true, 2000, 2, "196,98", "226,15"},  // 222,40 - 305 / 12
      {true, 2000, 3, "178,65", "207,82"},  // 222,40 - 525 / 12
      {true, 2000, 5, "141,98", "171,15"},  // 222,40 - 965 / 12
      {false, 2000, 2, "252,73", "281,90"},
      // A 16608: (1121,60 - 764) / 12 - 130 / 12.
      {true, 1400, 1, "18,97", "42,33"},
      {true, 1400, 3, "0,00", "9,42"},    // 29,80 - 43,75 floors at 0
      {true, 1200, 0, "20,13", "33,50"},  // no child: 641,60 - 400
      {true, 1200, 1, "0,00", "0,00"},    // 641,60 - 764 < 0
      {true, 1200, 3, "0,00", "0,00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Tax(TaxYear2020(), c.credit, c.base, c.children), c.tax2020)
        << c.base << " " << c.children;
    EXPECT_EQ(Tax(TaxYear2019(), c.credit, c.base, c.children), c.tax2019)
        << c.base << " " << c.children;
  }
}

}  // namespace
}  // namespace calc
