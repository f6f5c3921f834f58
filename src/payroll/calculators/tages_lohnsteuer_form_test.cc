/*
 * Drives the daily-wage tax dialog: the tax for several years, children and sole-earner settings,
 * the days field's cap and errors, the transfer to the employee window, and the three tool
 * buttons.
 */
#include "payroll/calculators/tages_lohnsteuer_form.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "calc/tax/side_calculations.h"
#include "payroll/window/pers_form.h"
#include "testing/program_fixture.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using testing_support::ProgramFixture;

TTagesLohnsteuerForm& Calculator(ProgramFixture& f) {
  return *f.context().windows().TagesLohnsteuerForm;
}

// 300 for 3 days: a month of 3000 and 3/30 of its tax; the children of
// the employee window count with the sole-earner box only, and the box
// only with a child.
TEST(TagesLohnsteuerFormTest, CalculationWithTheChildrenOfTheEmployeeWindow) {
  struct Case {
    const calc::TaxYear* year;
    bool credit;
    const char* children;
    const char* tax;
  };
  // A base of 300 for 3 days is a daily wage of 100. With no child the sole-earner box leaves the
  // tax at 63,08, while one child together with the box lowers it to 58,96. The other tax year
  // gives 65,99.
  const Case cases[] = {{&calc::TaxYear2020(), false, "2", "63,08"},
                        {&calc::TaxYear2019(), false, "0", "65,99"},
                        {&calc::TaxYear2020(), true, "0", "63,08"},
                        {&calc::TaxYear2020(), true, "1", "58,96"}};
  for (const Case& c : cases) {
    ProgramFixture f(*c.year);
    f.context().windows().PersForm->SetText("AnzahlKinderEdit", c.children);
    TTagesLohnsteuerForm& t = Calculator(f);
    t.Show();
    t.BruttoBezugEdit.UserType("300");
    t.TageEdit.UserType("3");
    t.AlleinErzVerdCheckBox.SetChecked(c.credit);
    t.BerechnenButton.UserClick();
    EXPECT_EQ(t.TagesLohnEdit.Text(), "100,00");
    EXPECT_EQ(t.TagesLohnsteuerEdit.Text(), c.tax) << c.year->year << c.credit << c.children;
    // A successful calculation shows no dialog.
    EXPECT_TRUE(f.dialogs().shown().empty());
  }
}

TEST(TagesLohnsteuerFormTest, DaysField) {
  ProgramFixture f;
  TTagesLohnsteuerForm& t = Calculator(f);
  t.Show();
  t.TageEdit.UserType("45");
  // The cap rewrites the text at once.
  EXPECT_EQ(t.TageEdit.Text(), "31");
  // One OK is queued for the error dialog that the empty text raises.
  f.dialogs().Queue("ok");
  t.TageEdit.UserType("");
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre("'' ist kein gültiger Integerwert"));

  f.dialogs().ClearShown();
  t.TageEdit.SetText("0");
  t.TagesLohnsteuerEdit.SetText("12,00");
  f.dialogs().Queue("ok");
  t.BerechnenButton.UserClick();
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(calc::kDaysNotAboveZeroText));
  // A refused calculation leaves the previous tax text in place.
  EXPECT_EQ(t.TagesLohnsteuerEdit.Text(), "12,00");
}

TEST(TagesLohnsteuerFormTest, TransferSwitchesTheWageTaxCalculationOff) {
  ProgramFixture f;
  TPersForm& pers = *f.context().windows().PersForm;
  pers.SetChecked("LstBerechnen", true);
  TTagesLohnsteuerForm& t = Calculator(f);
  t.Show();
  t.TagesLohnsteuerEdit.SetText("63,08");
  // Two OKs are queued, one for each info message after the transfer.
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  t.UebernehmenButton.UserClick();
  EXPECT_FALSE(t.visible());
  EXPECT_EQ(pers.Text("LohnsteuerBetragEdit"), "63,08");
  // Transferring switches off the employee window's own wage-tax calculation.
  EXPECT_FALSE(pers.Checked("LstBerechnen"));
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre(kDailyTaxTransferredText, kFinishWithCalculationText));
}

TEST(TagesLohnsteuerFormTest, ToolButtons) {
  ProgramFixture f;
  TTagesLohnsteuerForm& t = Calculator(f);
  t.Show();
  EXPECT_EQ(t.SpeedButton1.hint(), "Kalender");
  t.SpeedButton1.UserClick();
  EXPECT_TRUE(f.Window<ui::Form>("KalenderForm").visible());
  ::setenv("VODRIX_CALCULATOR", "/opt/rechner", 1);
  t.SpeedButton2.UserClick();
  ::unsetenv("VODRIX_CALCULATOR");
  t.SpeedButton3.UserClick();
  // Only the calculator and the manual go through the launcher; the calendar opens a window
  // instead.
  ASSERT_EQ(f.launcher().calls().size(), 2u);
  EXPECT_EQ(f.launcher().calls()[0].program, "/opt/rechner");
  // The calculator is run, while the manual is opened as a document in the fixture's directory.
  EXPECT_FALSE(f.launcher().calls()[0].open);
  EXPECT_TRUE(f.launcher().calls()[1].open);
  EXPECT_EQ(f.launcher().calls()[1].program, (f.dir().path() / "Vodrix_Handbuch.pdf").string());
}

}  // namespace
}  // namespace payroll
