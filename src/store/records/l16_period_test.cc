#include "store/records/l16_period.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "store/record_files/record_sizes.h"
#include "testing/record_fixtures.h"

namespace store {
namespace {

std::vector<PayrollRecord> Months(int year, std::initializer_list<int> months) {
  std::vector<PayrollRecord> periods;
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
      {2020, {7, 12}, 7, 12, 3, 31, {7, 12, 3, 31}},
      // The first month is later than the from-month: the statement
      // begins on its first day, whatever the from-day.
      {2020, {5, 3, 4}, 1, 12, 12, 31, {3, 5, 1, 31}},
      {2020, {7, 12}, 1, 12, 15, 31, {7, 12, 1, 31}},
      // Days outside 1 to 31, and a from-day beyond its month's length.
      {2020, {3}, 3, 3, 0, 32, {3, 3, 1, 31}},
      {2020, {4}, 4, 4, 31, 0, {4, 4, 30, 30}},
      {2020, {2}, 2, 2, 31, 31, {2, 2, 29, 29}},
  };
  for (const Case& c : cases) {
    L16Span span;
    span.year = c.year;
    span.from_month = c.from_month;
    span.to_month = c.to_month;
    span.from_day = c.from_day;
    span.to_day = c.to_day;
    const auto periods = Months(c.year, c.months);
    EXPECT_EQ(FindL16Period(periods, span), c.expected)
        << c.year << " " << c.from_month << "-" << c.to_month << " " << c.from_day << "/"
        << c.to_day;
  }
  EXPECT_EQ(FindL16Period({}, L16Span{}), std::nullopt);
}

TEST(QualifyingPeriodsTest, EachKeyOnceWithinTheMonthsAndTheForeignActivityChoice) {
  std::vector<PayrollRecord> records = {
      testing_support::SamplePayroll(1, 3, 2020),
      testing_support::SamplePayroll(1, 4, 2020),
      testing_support::SamplePayroll(1, 4, 2020, 1),  // a partial payroll counts too
      testing_support::SamplePayroll(1, 5, 2020),
      testing_support::SamplePayroll(1, 8, 2020),  // after the to-month
      testing_support::SamplePayroll(1, 4, 2019),  // another year
      testing_support::SamplePayroll(2, 4, 2020),  // another employee
      testing_support::SamplePayroll(1, 3, 2020),  // replaces the first March record
  };
  records[3].auslands_taet = 250;
  records.back().brutto = 1111;
  const PayrollFile file(
      RecordBlock(kPayrollRecordSize, testing_support::PayrollFileBytes(records)));
  L16Span span;
  span.year = 2020;
  span.from_month = 3;
  span.to_month = 6;

  using Keys = std::vector<std::pair<int, int>>;  // (month, partial)
  const auto keys = [&file, &span] {
    Keys months;
    for (const auto& p : QualifyingPeriods(file, 1, span)) months.emplace_back(p.monat, p.abrechng);
    return months;
  };
  EXPECT_EQ(keys(), (Keys{{3, 0}, {4, 0}, {4, 1}}));
  EXPECT_EQ(QualifyingPeriods(file, 1, span).front().brutto, 1111);

  span.foreign_activity = true;
  EXPECT_EQ(keys(), (Keys{{5, 0}}));
}

}  // namespace
}  // namespace store
