/*
 * Table tests for the period rules: each case pairs a tax year with a typed year or a period and
 * the expected result, and a failing EXPECT_EQ prints the case's inputs.
 */
#include "reports/windows/dru_opt_period.h"

#include <gtest/gtest.h>

namespace reports {
namespace {

TEST(DruOptPeriodTest, CorrectsTheYearByTheTaxYear) {
  struct Case {
    int tax_year;
    const char* typed;
    const char* kept;
  };
  // 0999 has four digits and the value 999, so it is replaced; 20a21 keeps its digits 2021; the
  // empty text gives 0; 99999999999 saturates above 2030 and becomes the tax year.
  const Case cases[] = {
      {2020, "2018", "2020"},        {2020, "2019", "2019"},  {2020, "2020", "2020"},
      {2020, "2030", "2030"},        {2020, "2031", "2020"},  {2020, "18", "18"},
      {2020, "0999", "2020"},        {2020, "20a21", "2021"}, {2020, "", "0"},
      {2020, "99999999999", "2020"}, {2019, "2018", "2018"},  {2019, "2017", "2019"},
      {2019, "2031", "2019"},        {2019, "2020", "2020"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CorrectReportYear(c.typed, c.tax_year), c.kept) << c.tax_year << " " << c.typed;
  }
}

TEST(DruOptPeriodTest, AcceptsMonthsOneToTwelveAndYearsFromTheYearBefore) {
  struct Case {
    int tax_year, from, to, year;
    bool valid;
  };
  const Case cases[] = {
      {2020, 1, 12, 2020, true},  {2020, 3, 2, 2020, false},  {2020, 0, 3, 2020, false},
      {2020, 1, 13, 2020, false}, {2020, 1, 12, 2019, true},  {2020, 1, 12, 2018, false},
      {2020, 1, 12, 2200, true},  {2020, 1, 12, 2201, false}, {2020, 5, 5, 18, false},
      {2019, 1, 12, 2018, true},  {2019, 1, 12, 2017, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidReportPeriod(c.from, c.to, c.year, c.tax_year), c.valid)
        << c.tax_year << ": " << c.from << "-" << c.to << "/" << c.year;
  }
  // Clock 2018 against tax year 2020 lies before 2019, so 2020 is proposed; clock 2019 is kept.
  EXPECT_EQ(ProposedReportYear(2018, 2020), 2020);
  EXPECT_EQ(ProposedReportYear(2019, 2020), 2019);
  EXPECT_EQ(ProposedReportYear(2017, 2019), 2019);
  EXPECT_EQ(ProposedReportYear(2018, 2019), 2018);
}

}  // namespace
}  // namespace reports
