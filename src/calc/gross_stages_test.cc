/*
 * Tests the chained stages for a salaried employee in March with two stored earlier months. It
 * checks that later stages take the sixth as the field shows it, and that the excess above the
 * ceiling depends on the tax year passed in.
 */
#include "calc/gross_stages.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

// An earlier period with the given month, gross and optional special payment; every other field
// keeps its default.
EarlierPeriod Stored(int month, long double gross, long double special = 0) {
  EarlierPeriod p;
  p.month = month;
  p.gross = gross;
  p.special_payment = special;
  return p;
}

GrossStagesInput SalariedInMarch(long double salary, long double special) {
  GrossStagesInput in;
  in.pay.salaried = true;
  in.pay.salary = salary;
  in.month = 3;
  in.special_payment = special;
  return in;
}

// Stored 1000 + 1000 plus the current 1001 give a sixth of 2000.666…. The split works with
// 2000.67, so 2500 - 2000.67 = 499.33, and the total gross is 1001 + 2500.
TEST(GrossStagesTest, SplitGoesOnWithTheSixthAsTheFieldShowsIt) {
  const std::vector<EarlierPeriod> earlier = {Stored(1, 1000), Stored(2, 1000)};
  const GrossStagesResult r =
      CalculateGrossStages(SalariedInMarch(1001, 2500), earlier, TaxYear2020());
  EXPECT_EQ(r.pay.gross, 1001);
  EXPECT_EQ(r.sixth.sixth, 2000.66666666667L);
  EXPECT_EQ(r.split.within_sixth, 2000.67L);
  EXPECT_EQ(r.split.excess_over_sixth, 499.33L);
  EXPECT_EQ(r.total_gross, 3501);
}

TEST(GrossStagesTest, ExcessAboveTheCeilingDependsOnTheYear) {
  const std::vector<EarlierPeriod> earlier = {Stored(1, 3000, 5500), Stored(2, 3000)};
  struct Case {
    const TaxYear& year;
    long double above;
  };
  // January already paid 5500 of a 6000 sixth, so only 500 of the new 6000 fit within it. The same
  // inputs leave 760 above the ceiling in 2020 and 1060 in 2019.
  for (const Case& c : {Case{TaxYear2020(), 760}, Case{TaxYear2019(), 1060}}) {
    const GrossStagesResult r = CalculateGrossStages(SalariedInMarch(3000, 6000), earlier, c.year);
    EXPECT_EQ(r.sixth.sixth, 6000);
    EXPECT_EQ(r.split.within_sixth, 500);
    EXPECT_EQ(r.split.excess_over_sixth, 5500);
    EXPECT_EQ(r.ceiling.on_sum_so_far, c.above) << c.year.year;
    EXPECT_EQ(r.ceiling.on_liable_so_far, c.above) << c.year.year;
  }
}

}  // namespace
}  // namespace calc
