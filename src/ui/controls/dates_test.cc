/*
 * Tests the month calendar's week grid, and the clamping, formatting and parsing of dates, each on
 * a headless form.
 */
#include "ui/controls/dates.h"

#include <gtest/gtest.h>

#include "ui/form.h"
#include "ui/headless_backend.h"

namespace ui {
namespace {

TEST(MonthCalendarTest, WeeksStartOnSunday) {
  HeadlessBackend backend;
  Application app(backend);
  Form form(app, "TForm", "");
  MonthCalendar cal(&form, "Calendar1");
  cal.SetDate({2020, 2, 29});
  const auto weeks = cal.Weeks();
  // 29 days starting in column 6 give one day in the first row, then four full rows.
  ASSERT_EQ(weeks.size(), 5u);
  EXPECT_EQ(weeks.front(), (std::array<int, 7>{0, 0, 0, 0, 0, 0, 1})) << "1.2.2020 is a Saturday";
  EXPECT_EQ(weeks.back(), (std::array<int, 7>{23, 24, 25, 26, 27, 28, 29}));
  cal.SetDate({2020, 3, 1});
  // March 2020 starts on a Sunday, so its first row is full.
  EXPECT_EQ(cal.Weeks().front(), (std::array<int, 7>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(MonthCalendarTest, DayBeyondTheMonthIsCutAndTextsRoundTrip) {
  HeadlessBackend backend;
  Application app(backend);
  Form form(app, "TForm", "");
  MonthCalendar cal(&form, "Calendar1");
  cal.SetDate({2021, 2, 31});
  EXPECT_EQ(cal.Value(), "28.02.2021");
  Date d;
  ASSERT_TRUE(ParseDate("29.02.2020", &d));
  EXPECT_EQ(d, (Date{2020, 2, 29}));
  ASSERT_TRUE(ParseDate("2019-12-31", &d));
  EXPECT_EQ(d, (Date{2019, 12, 31}));
  // 2021 is no leap year, so the 29th of February is rejected rather than clamped.
  EXPECT_FALSE(ParseDate("29.02.2021", &d));
  EXPECT_FALSE(ParseDate("1.13.2020", &d));
}

}  // namespace
}  // namespace ui
