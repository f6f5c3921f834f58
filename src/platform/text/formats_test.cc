/*
 * Checks that the process formats give the fixed comma and point texts and the German day and
 * month names. Also checks the calendar helpers' leap years and weekday numbers.
 */
#include "platform/text/formats.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FormatsTest, ProcessFormatsDoNotDependOnTheLocale) {
  const Formats& f = ProcessFormats();
  EXPECT_EQ(f.Currency(1234.5L), "1.234,50 €");
  EXPECT_EQ(f.Currency(-3), "-3,00 €");
  EXPECT_EQ(f.Fixed(0.5L, 2), "0,50");
  EXPECT_EQ(f.ToFloat("2,25"), 2.25L);
  DateTime d;
  d.year = 2020;
  d.month = 2;
  d.day = 3;
  d.hour = 7;
  d.minute = 5;
  d.second = 9;
  EXPECT_EQ(f.ShortDate(d), "03.02.2020");
  EXPECT_EQ(f.LongDate(d), "Montag, 3. Februar 2020");
  EXPECT_EQ(f.ShortTime(d), "07:05");
  EXPECT_EQ(f.LongTime(d), "07:05:09");
}

TEST(FormatsTest, CalendarHelpers) {
  EXPECT_EQ(DaysInMonth(2020, 2), 29);
  EXPECT_EQ(DaysInMonth(2019, 2), 28);
  // 2100 is a century year not divisible by 400, so it is not a leap year, unlike 2000.
  EXPECT_EQ(DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  // Weekdays count from Sunday as 0, the order LongDate's day names rely on.
  EXPECT_EQ(DayOfWeek(2020, 1, 1), 3);  // Wednesday
  EXPECT_EQ(DayOfWeek(2026, 12, 12), 6);
}

}  // namespace
}  // namespace platform
