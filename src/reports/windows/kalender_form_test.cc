/*
 * Drives the calendar window headless with a fixed clock, so each window opens on 15 March 2020
 * and a selected start date replaces that before the step.
 */
#include "reports/windows/kalender_form.h"

#include <gtest/gtest.h>

#include "ui/headless_backend.h"

namespace reports {
namespace {

struct StepCase {
  ui::Date start;
  bool forward;  // ">>>" else "<<<"
  ui::Date expected;
  const char* monat;
  const char* jahr;
};

TEST(KalenderFormTest, StepsMonthsFromDayOneAndWrapsTheYear) {
  // Steps from a 31st land on day 1 of the new month, never on a day it lacks; steps from December
  // forward and from January back wrap into the neighbouring year.
  const std::vector<StepCase> cases = {
      {{2020, 1, 31}, true, {2020, 2, 1}, "2", "2020"},
      {{2020, 1, 1}, false, {2019, 12, 1}, "12", "2019"},
      {{2020, 12, 15}, true, {2021, 1, 1}, "1", "2021"},
      {{2020, 3, 31}, false, {2020, 2, 1}, "2", "2020"},
  };
  ui::HeadlessBackend backend;
  ui::Application app(backend);
  const platform::FixedClock clock({2020, 3, 15, 10});
  for (const auto& c : cases) {
    TKalenderForm cal(app, clock);
    cal.Show();
    cal.Calendar1.UserSelect(c.start);
    (c.forward ? cal.Button2 : cal.Button1).UserClick();
    EXPECT_EQ(cal.Calendar1.date(), c.expected) << ui::DateText(c.start);
    EXPECT_EQ(cal.Monat.caption(), c.monat);
    EXPECT_EQ(cal.Jahr.caption(), c.jahr);
  }
}

TEST(KalenderFormTest, OpensOnTodayStaysOnTopAndOkCloses) {
  ui::HeadlessBackend backend;
  ui::Application app(backend);
  TKalenderForm cal(app, platform::FixedClock({2020, 3, 15, 9}));
  cal.Show();
  // Only year, month and day of the clock's time reach the calendar.
  EXPECT_EQ(cal.Calendar1.date(), (ui::Date{2020, 3, 15}));
  EXPECT_EQ(cal.Monat.caption(), "3");
  EXPECT_EQ(cal.Jahr.caption(), "2020");
  EXPECT_TRUE(cal.stay_on_top());
  cal.SpeedButton1.UserClick();
  EXPECT_FALSE(cal.visible());
}

}  // namespace
}  // namespace reports
