#include "calc/tax/side_calculations.h"

#include <gtest/gtest.h>

#include "platform/text/decimal.h"

namespace calc {
namespace {

std::string Cents(long double value) { return platform::FormatFixed(value, 2); }

// A base of 300 for 3 days is a daily wage of 100 and a month of 3000:
// A = 36000 - 192 = 35808, 5950 + 4808 x 42 % - 400 = 7569,36 a year
// (2020; 2019: 7919,36), 630,78 a month, 3/30 of it.
TEST(DailyWageTaxTest, ThirtiethOfTheMonthsTaxPerDay) {
  struct Case {
    const TaxYear& year;
    long double base;
    long double days;
    bool credit;
    int children;
    const char* daily;
    const char* tax;
  };
  const Case cases[] = {
      {TaxYear2020(), 300, 3, false, 0, "100,00", "63,08"},
      {TaxYear2019(), 300, 3, false, 0, "100,00", "65,99"},
      // The credit needs a child: without one the tax is as without it.
      {TaxYear2020(), 300, 3, true, 0, "100,00", "63,08"},
      // 364 less a year (600,4467 a month) and 130 / 12 less a month.
      {TaxYear2020(), 300, 3, true, 1, "100,00", "58,96"},
      // Children count only with the credit.
      {TaxYear2020(), 300, 3, false, 1, "100,00", "63,08"},
      // The daily wage is rounded before it makes the month: 33,33 x 30.
      {TaxYear2020(), 100, 3, false, 0, "33,33", "0,00"},
      {TaxYear2020(), 1000, 7, false, 0, "142,86", "273,19"},
  };
  for (const Case& c : cases) {
    const auto r = CalculateDailyWageTax(c.year, c.base, c.days, c.credit, c.children);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(Cents(r->daily_wage), c.daily) << c.base << " " << c.days;
    EXPECT_EQ(Cents(r->tax), c.tax) << c.base << " " << c.days << " " << c.credit;
  }
}

TEST(DailyWageTaxTest, DaysMustBeAboveZero) {
  for (long double days : {0.0L, -1.0L}) {
    const auto r = CalculateDailyWageTax(TaxYear2020(), 300, days, false, 0);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.message(), kDaysNotAboveZeroText);
  }
}

TEST(PartialSalaryTest, DaysOfTheMonth) {
  struct Case {
    long double salary, days, days_of_month;
    const char* partial;
  };
  const Case cases[] = {
      {2000, 15, 30, "1000,00"}, {2000, 31, 30, "2066,67"},    {2000, 30, 30, "2000,00"},
      {2000, 0, 30, "0,00"},     {1234.56L, 10, 31, "398,25"},
  };
  for (const Case& c : cases) {
    const auto r = PartialSalary(c.salary, c.days, c.days_of_month);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(Cents(*r), c.partial) << c.salary << " " << c.days;
  }
  const auto none = PartialSalary(2000, 15, 0);
  ASSERT_FALSE(none.ok());
  EXPECT_EQ(none.message(), kNoDaysInMonthText);
}

TEST(SpecialPaymentTest, TwelfthsOfTheBase) {
  struct Case {
    long double months, base;
    const char* payment;
  };
  const Case cases[] = {
      {6, 1800, "900,00"}, {12, 1800, "1800,00"}, {7, 2345.67L, "1368,31"}, {0, 1800, "0,00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Cents(SpecialPayment(c.months, c.base)), c.payment) << c.months;
  }
}

}  // namespace
}  // namespace calc
