/*
 * Tests the annual sixth, the year-to-date sums and the in-memory period list against hand-worked
 * figures. Stored builds periods for employee 7 in 2020. The table test traces the divisor, gap
 * and partial-number rules. The other tests check the reduction, manual entry, the partial 0/1
 * counting of the year-so-far sums and key replacement in the list.
 */
#include "calc/tax/annual_sixth.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

// Only gross is set; the other amounts stay 0 unless a test sets them.
EarlierPeriod Stored(int month, long double gross, int partial = 0) {
  EarlierPeriod p;
  p.personnel_number = 7;
  p.year = 2020;
  p.month = month;
  p.partial = partial;
  p.gross = gross;
  return p;
}

TEST(AnnualSixthTest, TwiceTheAverageMonthlyPaySinceTheFirstPayroll) {
  struct Case {
    const char* name;
    int month;
    int partial;
    long double gross, benefits;
    std::vector<EarlierPeriod> earlier;
    long double sixth;
  };
  // January ignores the March period: (2000 + 100) * 2 / 1 = 4200. Partial 7 of February: (3000 +
  // 1000 + 3000) * 2 / 2 = 7000. The last case is 3001 * 2 / 3, written in the general format.
  const Case cases[] = {
      {"January: current pay only", 1, 0, 2000, 100, {Stored(3, 9000)}, 4200},
      {"March after January and February", 3, 0, 3000, 0, {Stored(1, 3000), Stored(2, 3000)}, 6000},
      {"no January payroll does not dilute", 3, 0, 3000, 0, {Stored(2, 3000)}, 6000},
      {"a gap in between counts in the divisor",
       4,
       0,
       3000,
       0,
       {Stored(1, 3000), Stored(3, 3000)},
       4500},
      {"partial 7 of February counts", 3, 0, 3000, 0, {Stored(2, 3000), Stored(2, 1000, 7)}, 7000},
      {"a lower partial of the same month counts", 3, 1, 3000, 0, {Stored(3, 1000, 0)}, 8000},
      {"a higher partial of the same month does not", 3, 0, 3000, 0, {Stored(3, 1000, 1)}, 6000},
      {"later months are ignored", 2, 0, 3000, 0, {Stored(1, 3000), Stored(5, 9999)}, 6000},
      {"general format, 15 digits",
       3,
       0,
       1001,
       0,
       {Stored(1, 1000), Stored(2, 1000)},
       2000.66666666667L},
  };
  for (const auto& c : cases) {
    AnnualSixthInput in;
    in.period = {c.month, c.partial, c.gross, c.benefits};
    const AnnualSixthResult r = ComputeAnnualSixth(in, c.earlier);
    EXPECT_EQ(r.sixth, c.sixth) << c.name;
    EXPECT_TRUE(r.written) << c.name;
  }
}

TEST(AnnualSixthTest, ReductionManualSixthAndYearToDateSums) {
  EarlierPeriod jan = Stored(1, 3000);
  jan.special_payment = 1000;
  jan.sv_free_special_payment = 200.5L;
  jan.special_tax_allowance = 620;
  EarlierPeriod feb = Stored(2, 3000);
  feb.special_payment = 500;
  feb.benefits_in_kind = 150;
  const std::vector<EarlierPeriod> earlier = {jan, feb};

  AnnualSixthInput in;
  in.period = {3, 0, 3000, 150};
  in.reduction = 500;
  const AnnualSixthResult r = ComputeAnnualSixth(in, earlier);
  // 3000 + 3150 + 3150 = 9300, doubled over three months gives 6200, less the reduction of 500.
  EXPECT_EQ(r.sixth, 6200 - 500);
  // 1000 + 200.5 + 500: liable and SV-free payments of both months, while special counts only the
  // liable ones.
  EXPECT_EQ(r.year_to_date.special_and_sv_free, 1700.5L);
  EXPECT_EQ(r.year_to_date.special, 1500);
  EXPECT_EQ(r.year_to_date.tax_allowance_used, 620);
  EXPECT_EQ(r.special_payments_so_far, 1700.5L);
  EXPECT_EQ(r.tax_allowance_so_far, 620);

  // Same input with a hand-entered sixth: the entry comes back unwritten and the sums stay the
  // same.
  in.manual = true;
  in.entered_sixth = 2500;
  const AnnualSixthResult manual = ComputeAnnualSixth(in, earlier);
  EXPECT_FALSE(manual.written);
  EXPECT_EQ(manual.sixth, 2500);
  EXPECT_EQ(manual.special_payments_so_far, 1700.5L);
}

TEST(AnnualSixthTest, SumsForTheManualAidCountPartialsZeroAndOneOnly) {
  EarlierPeriod feb0 = Stored(2, 3000, 0);
  feb0.within_sixth = 500;
  feb0.benefits_in_kind = 100;
  EarlierPeriod feb7 = Stored(2, 1000, 7);
  feb7.within_sixth = 300;
  EarlierPeriod mar0 = Stored(3, 2000, 0);
  mar0.within_sixth = 50;
  const std::vector<EarlierPeriod> earlier = {feb0, feb7, mar0};

  // February partial 7 and March partial 0 (not below the current partial) are left out: 3000 +
  // 100 + 3000.
  EXPECT_EQ(GrossSoFarThisYear({3, 0, 3000, 0}, earlier), 6100);
  // With current partial 1, March partial 0 counts too: 6100 + 2000.
  EXPECT_EQ(GrossSoFarThisYear({3, 1, 3000, 0}, earlier), 8100);
  EXPECT_EQ(GrossSoFarThisYear({1, 0, 2000, 100}, earlier), 2100);
  // Only February partial 0 counts: 500 plus the current 200 within the sixth.
  EXPECT_EQ(SpecialPaymentsSoFarThisYear({3, 0, 3000, 0}, 200, 900, earlier), 700);
  // January adds the liable special payment, not the part within the sixth.
  EXPECT_EQ(SpecialPaymentsSoFarThisYear({1, 0, 2000, 0}, 200, 900, earlier), 900);
}

TEST(AnnualSixthTest, ListKeepsTheLastPeriodOfAKeyAndFiltersEmployeeAndYear) {
  EarlierPeriod other_year = Stored(1, 111);
  other_year.year = 2019;
  EarlierPeriod other_employee = Stored(1, 222);
  other_employee.personnel_number = 8;
  // Both key (1, 0) entries of employee 7 in 2020 pass the filter, and the later one, 1500,
  // replaces 1000.
  const EarlierPeriodList list({Stored(1, 1000), other_year, other_employee, Stored(1, 1500)});
  const auto periods = list.OfYear(7, 2020);
  ASSERT_TRUE(periods.ok());
  ASSERT_EQ(periods->size(), 1u);
  EXPECT_EQ((*periods)[0].gross, 1500);
}

}  // namespace
}  // namespace calc
