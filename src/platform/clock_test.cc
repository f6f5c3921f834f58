#include "platform/clock.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ClockTest, DayOfWeekOfGregorianDates) {
  struct Case {
    int year, month, day, weekday;
  };
  const Case cases[] = {
      {2020, 3, 15, 0},
      {2020, 2, 29, 6},
      {2019, 12, 31, 2},
      {2000, 1, 1, 6},
      {2100, 3, 1, 1},
      {2026, 12, 13, 0},
      // An empty date, as a request without a clock carries, has no month.
      {0, 0, 0, 0},
      {2020, 13, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), c.weekday)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(ClockTest, FixedClockGivesTheWeekdayOfItsDate) {
  FixedClock clock({2020, 3, 16, 10, 0, 0, 0, 5});
  EXPECT_EQ(clock.Now().weekday, 1);
  clock.Set({});
  EXPECT_EQ(clock.Now().weekday, 0);
}

}  // namespace
}  // namespace platform
