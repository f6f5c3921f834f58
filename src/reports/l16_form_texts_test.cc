/*
 * Tests the L16 helpers: the period FindL16Period derives from payroll months and the requested
 * days, which periods QualifyingPeriods picks from a payroll file, and how FormatAmount15 and
 * FormatAmount8 pad amounts.
 */
#include "reports/l16_form_texts.h"

#include <gtest/gtest.h>

#include "store/record_sizes.h"
#include "testing/record_fixtures.h"

namespace reports {
namespace {

// Builds one sample payroll of employee 1 for each listed month of `year`, in the given order.
std::vector<store::PayrollRecord> Months(int year, std::initializer_list<int> months) {
  std::vector<store::PayrollRecord> periods;
  for (int month : months) periods.push_back(testing_support::SamplePayroll(1, month, year));
  return periods;
}

TEST(FindL16PeriodTest, MonthsAndDaysOfThePeriod) {
  struct Case {
    int year;
    std::initializer_list<int> months;
    int from_month, to_month, from_day, to_day;
    L16Period expected;
  };
  // With payrolls only in January and February, the end day is February's length: 29 in 2020 and
  // 2068, 28 in 2021 and 2100, since 2100 is divisible by 100 but not by 400.
  const Case cases[] = {
      // Payrolls only in January and February of a report to December.
      {2020, {1, 2}, 1, 12, 1, 31, {1, 2, 1, 29}},
      {2021, {1, 2}, 1, 12, 1, 31, {1, 2, 1, 28}},
      {2068, {1, 2}, 1, 12, 1, 31, {1, 2, 1, 29}},
      {2100, {1, 2}, 1, 12, 1, 31, {1, 2, 1, 28}},
      // The last month is the to-month: the to-day, cut to the month.
      {2020, {1, 2}, 1, 2, 1, 15, {1, 2, 1, 15}},
      {2021, {1, 2}, 1, 2, 1, 31, {1, 2, 1, 28}},
      {2020, {1, 6}, 1, 6, 1, 31, {1, 6, 1, 30}},
      {2020, {7, 12}, 1, 12, 1, 31, {7, 12, 1, 31}},
      // Payrolls from March to May: the from-day stays the start day.
      {2020, {5, 3, 4}, 1, 12, 12, 31, {3, 5, 12, 31}},
      // Days outside 1 to 31, and a from-day beyond its month's length.
      {2020, {3}, 1, 3, 0, 32, {3, 3, 1, 31}},
      {2020, {4}, 1, 4, 31, 0, {4, 4, 30, 30}},
      {2020, {2}, 1, 2, 31, 31, {2, 2, 29, 29}},
  };
  // Every field of L16FormOptions that a case does not set keeps its default.
  for (const Case& c : cases) {
    L16FormOptions options;
    options.year = c.year;
    options.from_month = c.from_month;
    options.to_month = c.to_month;
    options.from_day = c.from_day;
    options.to_day = c.to_day;
    const auto periods = Months(c.year, c.months);
    EXPECT_EQ(FindL16Period(periods, options), c.expected)
        << c.year << " " << c.from_month << "-" << c.to_month << " " << c.from_day << "/"
        << c.to_day;
  }
  // No payroll periods give no period at all.
  EXPECT_EQ(FindL16Period({}, L16FormOptions{}), std::nullopt);
}

// The eight records cover the cases that must stay out (August after the to-month, 2019, employee
// 2) and a repeated key, March without a partial flag, whose later record must win.
TEST(QualifyingPeriodsTest, EachKeyOnceWithinTheMonthsAndTheForeignActivityChoice) {
  std::vector<store::PayrollRecord> records = {
      testing_support::SamplePayroll(1, 3, 2020),
      testing_support::SamplePayroll(1, 4, 2020),
      testing_support::SamplePayroll(1, 4, 2020, 1),  // a partial payroll counts too
      testing_support::SamplePayroll(1, 5, 2020),
      testing_support::SamplePayroll(1, 8, 2020),  // after the to-month
      testing_support::SamplePayroll(1, 4, 2019),  // another year
      testing_support::SamplePayroll(2, 4, 2020),  // another employee
      testing_support::SamplePayroll(1, 3, 2020),  // replaces the first March record
  };
  // Only May (index 3) carries a foreign-activity amount, so the choice below separates it from
  // the rest.
  records[3].auslands_taet = 250;
  // The last record repeats March; its distinct gross tells which March record QualifyingPeriods
  // keeps.
  records.back().brutto = 1111;
  const store::PayrollFile file(
      store::RecordBlock(store::kPayrollRecordSize, testing_support::PayrollFileBytes(records)));
  L16FormOptions options;
  options.year = 2020;
  options.from_month = 3;
  options.to_month = 6;

  using Keys = std::vector<std::pair<int, int>>;  // (month, partial)
  const auto keys = [&file, &options] {
    Keys months;
    for (const auto& p : QualifyingPeriods(file, 1, options)) {
      months.emplace_back(p.monat, p.abrechng);
    }
    return months;
  };
  // Without the choice May drops out although it lies within March to June; April is listed twice
  // because its partial payroll is another key.
  EXPECT_EQ(keys(), (Keys{{3, 0}, {4, 0}, {4, 1}}));
  // The first entry is March, and it carries the gross of the later March record.
  EXPECT_EQ(QualifyingPeriods(file, 1, options).front().brutto, 1111);

  options.foreign_activity = true;
  // With the choice only the record holding a foreign-activity amount qualifies.
  EXPECT_EQ(keys(), (Keys{{5, 0}}));
}

TEST(FormatAmountTest, FixedTwoDecimalsPaddedOnTheLeft) {
  EXPECT_EQ(FormatAmount15(0), "           0,00");
  EXPECT_EQ(FormatAmount15(-1234.5L), "       -1234,50");
  // 509.625 is exact in binary, and the expected text shows it rounding up to 63 cents.
  EXPECT_EQ(FormatAmount15(509.625L), "         509,63");
  // The tiny residue of the sum must print as plain 0,00 with no minus sign.
  EXPECT_EQ(FormatAmount15(0.1L + 0.2L - 0.3L), "           0,00");
  EXPECT_EQ(FormatAmount15(123456789012.34L), "123456789012,00");
  EXPECT_EQ(FormatAmount15(12345678901234.5L), "12345678901200,00");
  // FormatAmount8 pads to 8 characters; a longer text, as 123456,79, is not cut.
  EXPECT_EQ(FormatAmount8(12.5L), "   12,50");
  EXPECT_EQ(FormatAmount8(123456.789L), "123456,79");
}

}  // namespace
}  // namespace reports
