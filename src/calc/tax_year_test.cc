/*
 * Checks that Z05Rate picks its step by comparing (year, month) as a pair. Both tax years give the
 * same rates, because Z05 follows the pay period: up to 2019-03 it is 0.35, from 2019-04 it is
 * 0.5, and from 2021-04 it is 0.8.
 */
#include "calc/tax_year.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(TaxYearTest, Z05RateComparesYearAndMonthAsAPair) {
  const struct {
    int year, month;
    long double rate;
  } cases[] = {{2019, 3, 0.35L}, {2019, 4, 0.5L}, {2020, 1, 0.5L},
               {2021, 3, 0.5L},  {2021, 4, 0.8L}, {2022, 1, 0.8L}};
  // The same cases run against both years. Each expectation names the program year and the period,
  // so a failure shows which combination broke.
  for (const TaxYear* tax_year : {&TaxYear2019(), &TaxYear2020()}) {
    for (const auto& c : cases) {
      EXPECT_EQ(tax_year->Z05Rate(c.year, c.month), c.rate)
          << tax_year->year << ": " << c.year << "-" << c.month;
    }
  }
}

}  // namespace
}  // namespace calc
