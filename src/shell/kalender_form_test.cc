/*
 * Tests the calendar window: month steps from several dates, including both year wraps and day 31,
 * and that each opening starts on the clock's date as a separate window.
 */
#include "shell/kalender_form.h"

#include <gtest/gtest.h>

#include "shell/program.h"
#include "testing/program_fixture.h"

namespace shell {
namespace {

struct StepCase {
  ui::Date start;
  bool forward;  // ">>>" else "<<<"
  ui::Date expected;
  const char* monat;
  const char* jahr;
};

TEST(KalenderFormTest, StepsMonthsFromDayOneAndWrapsTheYear) {
  // The day-31 cases show why the day drops to 1: February and April have no 31st.
  const std::vector<StepCase> cases = {
      {{2020, 1, 31}, true, {2020, 2, 1}, "2", "2020"},
      {{2020, 1, 1}, false, {2019, 12, 1}, "12", "2019"},
      {{2020, 12, 15}, true, {2021, 1, 1}, "1", "2021"},
      {{2020, 3, 31}, false, {2020, 2, 1}, "2", "2020"},
  };
  for (const auto& c : cases) {
    // A fresh fixture for each case, so each opening starts from its own program.
    testing_support::ProgramFixture f;
    TKalenderForm& cal = OpenCalendar(f.program());
    cal.Calendar1.UserSelect(c.start);
    (c.forward ? cal.Button2 : cal.Button1).UserClick();
    EXPECT_EQ(cal.Calendar1.date(), c.expected) << ui::DateText(c.start);
    EXPECT_EQ(cal.Monat.caption(), c.monat);
    EXPECT_EQ(cal.Jahr.caption(), c.jahr);
  }
}

TEST(KalenderFormTest, OpensOnTodayAndEveryOpeningIsANewWindow) {
  // The clock is fixed on 15 March 2020, so the opening date is known.
  testing_support::ProgramFixture f(calc::TaxYear2020(), {2020, 3, 15, 9, 0, 0, 0, 0});
  TKalenderForm& first = OpenCalendar(f.program());
  EXPECT_EQ(first.Calendar1.date(), (ui::Date{2020, 3, 15}));
  EXPECT_EQ(first.Monat.caption(), "3");
  EXPECT_EQ(first.Jahr.caption(), "2020");
  EXPECT_TRUE(first.stay_on_top());
  TKalenderForm& second = OpenCalendar(f.program());
  EXPECT_NE(&first, &second);
  EXPECT_TRUE(first.visible());
  EXPECT_EQ(f.program().windows().KalenderForm, &second);
  // Closing the second window leaves the first shown, so the windows are independent.
  second.SpeedButton1.UserClick();
  EXPECT_FALSE(second.visible());
  EXPECT_TRUE(first.visible());
}

}  // namespace
}  // namespace shell
