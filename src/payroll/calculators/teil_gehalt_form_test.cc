/*
 * Drives the partial-salary calculator through the program fixture: each case types into its
 * fields and clicks its buttons, then checks the texts shown, the dialogs queued and answered, and
 * the document handed to the launcher.
 */
#include "payroll/calculators/teil_gehalt_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/tax/side_calculations.h"
#include "payroll/window/pers_form.h"
#include "testing/program_fixture.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using testing_support::ProgramFixture;

TTeilGehaltForm& Calculator(ProgramFixture& f) { return *f.context().windows().TeilGehaltForm; }

TEST(TeilGehaltFormTest, SalaryForTheDays) {
  struct Case {
    const char* days;
    const char* kept;  // the days after typing
    bool warned;
    const char* salary;
  };
  // At 2000 a month over the default 30 days of the month, 15 days give 2000 × 15 / 30 = 1000,00
  // and 31 give 2066,67; a typed 32 is replaced by 30 with one warning, and the letter in 1x5 is
  // dropped without one.
  const Case cases[] = {{"15", "15", false, "1000,00"},
                        {"31", "31", false, "2066,67"},
                        {"32", "30", true, "2000,00"},
                        {"1x5", "15", false, "1000,00"}};
  for (const Case& c : cases) {
    ProgramFixture f;
    TTeilGehaltForm& t = Calculator(f);
    t.Show();
    // Showing the form puts the focus on the days field.
    EXPECT_EQ(t.focused(), &t.TageEdit);
    t.MonatsGehaltEdit.UserType("2000");
    // The answer to the warning must be queued before the typing that raises it.
    if (c.warned) f.dialogs().Queue("ok");
    t.TageEdit.UserType(c.days);
    EXPECT_EQ(t.TageEdit.Text(), c.kept);
    t.BerechnenButton.UserClick();
    EXPECT_EQ(t.GehaltEdit.Text(), c.salary) << c.days;
    EXPECT_EQ(f.dialogs().Texts(), c.warned ? std::vector<std::string>{kPartialDaysImplausibleText}
                                            : std::vector<std::string>{});
  }
}

TEST(TeilGehaltFormTest, NoDaysInTheMonthGiveAMessage) {
  ProgramFixture f;
  TTeilGehaltForm& t = Calculator(f);
  t.Show();
  t.MonatsGehaltEdit.SetText("2000");
  // Text that is no number shows as 0 at once, so the click meets zero days in the month and the
  // salary keeps its 0.
  t.Tage_MonatEdit.SetText("abc");
  EXPECT_EQ(t.Tage_MonatEdit.Text(), "0");
  f.dialogs().Queue("ok");
  t.BerechnenButton.UserClick();
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(calc::kNoDaysInMonthText));
  EXPECT_EQ(t.GehaltEdit.Text(), "0");
}

TEST(TeilGehaltFormTest, CalendarPageOfTheTaxYear) {
  for (const calc::TaxYear* year : {&calc::TaxYear2020(), &calc::TaxYear2019()}) {
    ProgramFixture f(*year);
    TTeilGehaltForm& t = Calculator(f);
    t.Show();
    t.Label8.UserClick();
    // Each click opens exactly one document, the calendar PDF whose name carries the fixture's tax
    // year, so 2019 and 2020 each get their own.
    ASSERT_EQ(f.launcher().calls().size(), 1u);
    EXPECT_EQ(f.launcher().calls()[0].program,
              "https://www.tarvello.at/OOEGKK-Kalender" + std::to_string(year->year) + ".pdf");
  }
}

}  // namespace
}  // namespace payroll
