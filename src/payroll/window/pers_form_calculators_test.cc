/*
 * Tests how the employee window passes a period's values to its calculators (holiday compensation,
 * daily wage tax, partial salary, special payment) and what it takes back from them. Each test
 * builds a fresh ProgramFixture, shows the window through Window without a modal wait, and fills
 * fields directly. A calculator is opened through Open, which queues a backend step that runs
 * while the calculator is modal and then closes it. Dialog answers are queued before the click
 * that brings them up. Stored records and the backend's shown log are then read back to check what
 * was written and which forms opened.
 */
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "payroll/calculators/sonderzahlung_form.h"
#include "payroll/calculators/tages_lohnsteuer_form.h"
#include "payroll/calculators/teil_gehalt_form.h"
#include "payroll/calculators/urlaubs_abfindung_form.h"
#include "payroll/window/pers_form.h"
#include "store/record_files/record_file.h"
#include "store/records/employee_record.h"
#include "store/records/employee_store.h"
#include "testing/employee_window.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using testing_support::ProgramFixture;
using testing_support::StoredEmployee;

// The employee window, shown as the main window shows it but without
// waiting, so that the test's steps run while it is open.
TPersForm& Window(ProgramFixture& f) {
  TPersForm& w = *f.context().windows().PersForm;
  // The window is shown only when hidden, so helpers can call Window repeatedly without showing it
  // a second time.
  if (!w.visible()) w.Show();
  return w;
}

// Month, year and family name are the three fields the calculator buttons require;
// WithoutMonthYearAndEmployeeNoCalculatorOpens empties each one in turn.
void SelectPeriod(TPersForm& w, const char* month) {
  w.SetText("MonatComboBox", month);
  w.SetText("JahrComboBox", "2020");
  w.SetText("FamNameEdit", "Gruber");
}

// Clicks `button` of the employee window; `inside` runs while the
// calculator it opens is shown, which then closes.
void Open(ProgramFixture& f, const char* button, ui::Form& calculator,
          const std::function<void()>& inside) {
  // The step is queued before the click because it runs only once the calculator is shown modally;
  // Close ends that modal state so that UserClick returns.
  f.backend().Then([&] {
    EXPECT_TRUE(calculator.showing_modal());
    inside();
    calculator.Close();
  });
  Window(f).Ctl(button).UserClick();
  // Fails the test if the button opened no calculator, since the queued step would otherwise be
  // skipped without notice.
  EXPECT_TRUE(f.backend().AllStepsUsed());
}

TEST(PersFormCalculatorsTest, HolidayCalculatorGetsThePeriodsProposals) {
  struct Case {
    const char* month;
    const char* gross;
    const char* monthly_pay;
    const char* special;
    const char* days;
  };
  // With a gross of 0 the monthly pay is salary 2000 plus allowance 100, so 2100,00, and the
  // special payment is twice that, 4200,00. A gross of 2345,6 is taken as the monthly pay as
  // typed, giving 4691,20.
  const Case cases[] = {{"3", "0", "2100,00", "4200,00", "90"},
                        {"2", "0,00", "2100,00", "4200,00", "59"},
                        {"12", "2345,6", "2345,6", "4691,20", "365"},
                        {"13", "0", "2100,00", "4200,00", "180"}};
  for (const Case& c : cases) {
    ProgramFixture f;
    TPersForm& w = Window(f);
    SelectPeriod(w, c.month);
    // The test sets the remaining leave to 77, yet the calculator still shows 26 days and 20,00
    // used, whatever the month.
    for (const auto& [field, text] : {std::pair{"BruttoEdit", c.gross},
                                      {"GehaltEdit", "2000,00"},
                                      {"ZulageEdit", "100,00"},
                                      {"UrlaubsAnspruchEdit", "30"},
                                      {"RestUrlaubEdit", "77"}}) {
      w.SetText(field, text);
    }
    TUrlaubsAbfindungForm& u = *f.context().windows().UrlaubsAbfindungForm;
    Open(f, "Button4", u, [&] {
      EXPECT_EQ(u.MonatsentgeltEdit.Text(), c.monthly_pay) << c.month;
      EXPECT_EQ(u.Sonderzahlung12telEdit.Text(), c.special) << c.month;
      EXPECT_EQ(u.KalenderTageEdit.Text(), c.days) << c.month;
      EXPECT_EQ(u.UrlaubsAnspruchEdit.Text(), "30");
      EXPECT_EQ(u.TageEdit.Text(), "26");
      EXPECT_EQ(u.verbrauchterUrlaubEdit.Text(), "20,00");
    });
  }
}

TEST(PersFormCalculatorsTest, DailyWageCalculatorGetsTheTaxBaseAndTheCredit) {
  struct Case {
    const char* box;  // ticked in the employee window, or nullptr
    bool credit;
  };
  const Case cases[] = {{nullptr, false}, {"grPendlPausch", true}, {"Alleinverdiener", true}};
  for (const Case& c : cases) {
    ProgramFixture f;
    TPersForm& w = Window(f);
    SelectPeriod(w, "5");
    w.SetText("GrundlageLSTEdit", "1234,5");
    w.SetText("AnzahlKinderEdit", "1");  // the credit needs a child
    if (c.box) w.SetChecked(c.box, true);
    TTagesLohnsteuerForm& t = *f.context().windows().TagesLohnsteuerForm;
    // The calculator's box starts out opposite to the expected value, so the check proves that the
    // window set it.
    t.AlleinErzVerdCheckBox.SetChecked(!c.credit);
    // The button is enabled by hand because the window enables it only after a run.
    w.Ctl("TageslohnButton").SetEnabled(true);
    Open(f, "TageslohnButton", t, [&] {
      EXPECT_EQ(t.BruttoBezugEdit.Text(), "1234,50");
      EXPECT_EQ(t.AlleinErzVerdCheckBox.checked(), c.credit);
    });
  }
}

TEST(PersFormCalculatorsTest, WithoutMonthYearAndEmployeeNoCalculatorOpens) {
  struct Case {
    const char* button;
    const char* message;
  };
  const Case cases[] = {
      {"Button4",
       "Selektieren Sie bitte vor der Berechnung der Urlaubsabfindung: Monat, Jahr und "
       "Dienstnehmer!"},
      {"TageslohnButton",
       "Selektieren Sie bitte vor der Berechnung der Tageslohnsteuer: Monat, Jahr und "
       "Dienstnehmer!"}};
  for (const Case& c : cases) {
    for (const char* empty : {"MonatComboBox", "JahrComboBox", "FamNameEdit"}) {
      ProgramFixture f;
      TPersForm& w = Window(f);
      SelectPeriod(w, "3");
      w.SetText(empty, "");
      w.Ctl("TageslohnButton").SetEnabled(true);  // as a run leaves it
      f.dialogs().Queue("ok");
      // The shown log has the same size before and after the click, so no form opened; the only
      // effect is the message.
      const std::size_t shown = f.backend().shown_log().size();
      w.Ctl(c.button).UserClick();
      EXPECT_THAT(f.dialogs().Texts(), ElementsAre(c.message)) << empty;
      EXPECT_EQ(f.backend().shown_log().size(), shown) << empty;
    }
  }
}

// The period's days and the calculator's days mirror each other; an
// empty period (0 days) opens the calculator with 30.
TEST(PersFormCalculatorsTest, PartialSalaryCalculatorAndThePeriodsDays) {
  ProgramFixture f;
  TPersForm& w = Window(f);
  TTeilGehaltForm& t = *f.context().windows().TeilGehaltForm;
  w.SetText("GehaltEdit", "2000,00");
  // Days start at 0 in both the window and the calculator, which mirror each other; opening the
  // calculator with 0 days shows 30 instead.
  EXPECT_EQ(w.Text("SV_Lohn_TageEdit"), "0");
  EXPECT_EQ(t.TageEdit.Text(), "0");
  Open(f, "SpeedButton30", t, [&] {
    EXPECT_EQ(t.MonatsGehaltEdit.Text(), "2000,00");
    EXPECT_EQ(t.TageEdit.Text(), "30");
    EXPECT_EQ(t.GehaltEdit.Text(), "0");
  });
  // Non-digits are dropped, so "12a" becomes 12, and the calculator's days follow.
  w.SetText("SV_Lohn_TageEdit", "12a");
  EXPECT_EQ(w.Text("SV_Lohn_TageEdit"), "12");
  EXPECT_EQ(t.TageEdit.Text(), "12");
  Open(f, "SpeedButton30", t, [&] { EXPECT_EQ(t.TageEdit.Text(), "12"); });
}

// A partial salary holds for the period shown: saving the employee keeps
// the monthly salary, a second opening prorates the monthly salary again,
// and the end of the period shows the monthly salary. What the user types
// over it is the user's.
TEST(PersFormCalculatorsTest, PartialSalaryNeverBecomesTheMasterSalary) {
  ProgramFixture f;
  store::EmployeeRecord e = testing_support::SampleEmployee(1);
  e.gehalt = 2000;
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", {{e}});
  TPersForm& w = Window(f);
  w.SelectEmployee(1);
  TTeilGehaltForm& t = *f.context().windows().TeilGehaltForm;
  // Types 15 days into the calculator, calculates and takes the result over. A monthly salary of
  // 2000 gives 1000,00, half of the 30 days the calculator starts with.
  const auto transfer_for_15_days = [&] {
    f.backend().Then([&] {
      t.TageEdit.UserType("15");
      t.BerechnenButton.UserClick();
      t.Button1.UserClick();
    });
    w.Ctl("SpeedButton30").UserClick();
  };
  transfer_for_15_days();
  EXPECT_EQ(w.Text("GehaltEdit"), "1000,00");
  f.dialogs().set_lenient(true);  // the save's own messages
  w.Button2Click();
  // The save stores the monthly salary, not the prorated 1000.
  EXPECT_EQ(StoredEmployee(f, 1).gehalt, 2000);
  transfer_for_15_days();
  // The second opening starts again from the monthly 2000,00, so a prorated value is never
  // prorated twice.
  EXPECT_EQ(t.MonatsGehaltEdit.Text(), "2000,00");
  EXPECT_EQ(w.Text("GehaltEdit"), "1000,00");
  // Ending the period restores the monthly salary in the field.
  w.ClearPayrollFields();
  EXPECT_EQ(w.Text("GehaltEdit"), "2000,00");

  transfer_for_15_days();
  // A value the user types over the prorated one is treated as the master salary and stored.
  w.SetText("GehaltEdit", "2500,00");
  w.Button2Click();
  EXPECT_EQ(StoredEmployee(f, 1).gehalt, 2500);
  w.ClearPayrollFields();
  EXPECT_EQ(w.Text("GehaltEdit"), "2500,00");
}

// Another employee's master data replace the kept text for good.
TEST(PersFormCalculatorsTest, SelectingAnEmployeeForgetsThePeriodsTexts) {
  ProgramFixture f;
  store::EmployeeRecord first = testing_support::SampleEmployee(1);
  store::EmployeeRecord second = testing_support::SampleEmployee(2);
  first.zulage = 100;
  second.zulage = 300;
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", {{first, second}});
  TPersForm& w = Window(f);
  w.SelectEmployee(1);
  // Writes only the period's text; selecting employee 2 afterwards must not carry it over, not
  // even after ClearPayrollFields.
  w.WritePeriodOnly("ZulageEdit", "1333,00");
  w.SelectEmployee(2);
  EXPECT_EQ(w.Text("ZulageEdit"), "300,00");
  EXPECT_EQ(w.MasterText("ZulageEdit"), "300,00");
  w.ClearPayrollFields();
  EXPECT_EQ(w.Text("ZulageEdit"), "300,00");
}

// The calculator starts from the period as the run calculated and stored
// it; without the run it does not open.
TEST(PersFormCalculatorsTest, SpecialPaymentCalculatorOpensAfterTheRun) {
  for (const bool run : {false, true}) {
    ProgramFixture f;
    store::EmployeeRecord e = testing_support::SampleEmployee(1);
    e.sv_nr.clear();
    e.austritts_datum.clear();
    e.beitragsgruppe = "D1";
    e.gehalt = 3000;
    testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", {{e}});
    TSonderzahlungForm& s = *f.context().windows().SonderzahlungForm;
    // The calculator starts with 6 and 99 so the checks can show that opening it replaces them
    // with the stored period's values.
    s.AnzahlMonateEdit.SetText("6");
    s.SonderZahlungEdit.SetText("99");
    f.dialogs().set_lenient(true);
    // Answers the question asking whether to store the period now; "no" stores nothing and opens
    // no calculator.
    f.dialogs().Queue(run ? "yes" : "no");
    testing_support::RunEmployeeWindow(f, [&](TPersForm& w) {
      testing_support::ChooseEmployee(w, 1);
      testing_support::ChoosePeriod(w, 3, 2020);
      if (run) {
        // The step runs only if the calculator becomes modal, which happens only after the period
        // has been calculated and stored.
        f.backend().Then([&] {
          EXPECT_TRUE(s.showing_modal());
          EXPECT_EQ(s.BruttoLfdEdit.Text(), "3000,00");
          EXPECT_EQ(w.Text("JahressechstelEdit"), "6000");
          EXPECT_EQ(s.BruttoDurchschnittEdit.Text(), "3000,00");
          EXPECT_EQ(s.AnzahlMonateEdit.Text(), "12");
          EXPECT_EQ(s.SonderZahlungEdit.Text(), "0");
          s.Button3.UserClick();
        });
      }
      w.Ctl("SpeedButton31").UserClick();
    });
    EXPECT_EQ(f.dialogs().shown().front().text,
              "Zur Berechnung der Sonderzahlung muss die akutelle Abrechnung berechnet und "
              "gespeichert werden. - Wollen Sie die Abrechnung jetzt speichern?");
    EXPECT_EQ(testing_support::StoredPeriods(f).size(), run ? 1u : 0u);
    // Two shown forms are the employee window and the calculator; with "no" only the window was
    // shown.
    EXPECT_EQ(f.backend().shown_log().size(), run ? 2u : 1u);
  }
}

}  // namespace
}  // namespace payroll
