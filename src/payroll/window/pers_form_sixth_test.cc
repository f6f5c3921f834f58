/*
 * Drives the employee window through its annual-sixth controls and its night-premium panel, then
 * checks what the window shows and which dialogs appeared. RunAnswered is the shared path for
 * every test. It queues the dialog answers, runs the steps while the window is shown, closes the
 * window, and returns every dialog text in the order shown. The tests check control widths,
 * visibility, colours, focus and computed field texts; none of them reads stored records.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/panels/annual_sixth_aid.h"
#include "payroll/window/pers_form.h"
#include "testing/employee_window.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::Clerk;
using testing_support::ProgramFixture;
using Texts = std::vector<std::string>;

constexpr char kManualSixth[] = "Das Jahressechstel wird bei diesem DN manuell berechnet!";
// Appears once the aid is asked to compute after an employee and period are chosen; the January
// test expects it right after the manual-sixth notice.
constexpr char kRunFirst[] =
    "Zur Ermittlung aller Bruttobezüge erfolgt jetzt zuerst die laufende Berechnung!";

// Answers must be queued before the run because the dialogs come up while the steps execute, and
// each dialog takes the next answer in order. The returned list therefore has to match both the
// number and the order of the answers given.
Texts RunAnswered(ProgramFixture& f, const std::function<void(TPersForm&)>& steps,
                  const Texts& answers = {}) {
  for (const std::string& a : answers) f.dialogs().Queue(a);
  testing_support::RunEmployeeWindowThenClose(f, steps);
  return f.dialogs().Texts();
}

// Runs with no employee and no period chosen, so the aid button only gets as far as its selection
// message, which is the second text expected below.
TEST(PersFormSixthTest, ManualBoxEmptiesTheSixthAndOffersTheAid) {
  ProgramFixture f;
  const Texts shown =
      RunAnswered(f,
                  [](TPersForm& w) {
                    // Hovering alone keeps the box 90 wide and xLabel visible, so the later width
                    // of 12 and the hidden label come from the click, not the mouse move.
                    w.Ctl("JSmanuellCB").UserMouseMove();
                    EXPECT_EQ(w.Ctl("JSmanuellCB").width(), 90);
                    EXPECT_TRUE(w.Ctl("xLabel").visible());
                    // The typed 4000 shows that ticking the box replaces any existing value with 0
                    // instead of keeping it.
                    w.Ed("JahressechstelEdit").SetText("4000");
                    w.Ctl("JSmanuellCB").UserClick();
                    EXPECT_EQ(w.Text("JahressechstelEdit"), "0");
                    EXPECT_EQ(w.Ctl("JahressechstelEdit").color(), ui::kClYellow);
                    EXPECT_EQ(w.focused(), &w.Ctl("JahressechstelEdit"));
                    EXPECT_TRUE(w.Ctl("J6manuellBerechnen").visible());
                    EXPECT_EQ(w.Ctl("JSmanuellCB").width(), 12);
                    EXPECT_FALSE(w.Ctl("xLabel").visible());
                    // Without a chosen period, the aid answers with the selection message instead
                    // of opening its panel.
                    w.Ctl("J6manuellBerechnen").UserClick();
                    // Unticking hides the aid button again and turns the field's font grey.
                    w.Ctl("JSmanuellCB").UserClick();
                    EXPECT_FALSE(w.Ctl("J6manuellBerechnen").visible());
                    EXPECT_EQ(w.Ctl("JahressechstelEdit").font().color, ui::kClGray);
                  },
                  {"ok", "ok"});
  EXPECT_EQ(shown,
            (Texts{kManualSixth,
                   "Selektieren Sie bitte vor der Berechnung Monat, Jahr und Dienstnehmer!"}));
}

// Worked through the formula below with 3000 gross pay, no full months and no extra days: 3000 /
// (0 * 30 + 30 + 0) * 60 = 100 * 60 = 6000.
TEST(PersFormSixthTest, AidInJanuarySpreadsTheMonthAndTakesTheResult) {
  ProgramFixture f;
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{Clerk(1, 3000)});
  const Texts shown =
      RunAnswered(f,
                  [](TPersForm& w) {
                    ChooseEmployee(w, 1);
                    ChoosePeriod(w, 1, 2020);
                    w.Ctl("JSmanuellCB").UserClick();
                    w.Ctl("J6manuellBerechnen").UserClick();
                    EXPECT_TRUE(w.Ctl("JahresSechstelPanel").visible());
                    EXPECT_EQ(w.Text("GesamtBruttoEdit"), "3000,00");
                    EXPECT_EQ(w.Text("VolleMonateEdit"), "0");
                    EXPECT_EQ(w.Text("TageImLetztenMonatEdit"), "0");
                    EXPECT_EQ(w.Text("compJahresSechstelEdit"), "6000,00");
                    EXPECT_EQ(w.Lbl("BerechnungLabel").caption(),
                              "Berechnung: (3000,00 / (0 * 30 + 30 + 0) * 60) = 6000,00");
                    EXPECT_EQ(w.Lbl("bisMonatLabel").caption(), "bis Monat 1");
                    EXPECT_EQ(w.Text("SZueJ6Edit"), "0");
                    EXPECT_FALSE(w.Ctl("J6AufrollgLabel").visible());
                    // Special payments of 7000 against a sixth of 6000 give a difference of 6000 −
                    // 7000 = −1000 after Button30 recomputes, and the roll-up label appears.
                    w.Ed("SZ_Edit").UserSetText("7000");
                    w.Ctl("Button30").UserClick();
                    EXPECT_EQ(w.Text("SZueJ6Edit"), "-1000,00");
                    EXPECT_TRUE(w.Ctl("J6AufrollgLabel").visible());
                    // Zero days in the first month raises the third dialog, kZeroDaysText, and
                    // leaves the result at 6000.
                    w.Ed("TageImErstenMonatEdit").UserSetText("0");
                    w.Ctl("Button30").UserClick();
                    EXPECT_EQ(w.Text("compJahresSechstelEdit"), "6000,00");
                    // Button31 copies the result into the sixth field of the main form and hides
                    // the panel.
                    w.Ctl("Button31").UserClick();
                    EXPECT_EQ(w.Text("JahressechstelEdit"), "6000,00");
                    EXPECT_FALSE(w.Ctl("JahresSechstelPanel").visible());
                  },
                  {"ok", "ok", "ok"});
  EXPECT_EQ(shown, (Texts{kManualSixth, kRunFirst, kZeroDaysText}));
}

// A 2019 setup where SZ_Edit stays hidden and opening the aid fills the months but leaves the
// result at 0. Only Button30 computes: 3000 / (1 * 30 + 30 + 30) * 60 = 3000 / 90 * 60 = 2000.
TEST(PersFormSixthTest, PreviousYearAidComputesOnlyWhenAskedAndWithoutSpecialPayments) {
  ProgramFixture f(calc::TaxYear2019(), {2019, 3, 15, 10, 0, 0, 0, 0});
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{Clerk(1, 3000)});
  RunAnswered(f,
              [](TPersForm& w) {
                EXPECT_FALSE(w.Ctl("SZ_Edit").visible());
                ChooseEmployee(w, 1);
                ChoosePeriod(w, 3, 2019);
                w.Ctl("JSmanuellCB").UserClick();
                w.Ctl("J6manuellBerechnen").UserClick();
                EXPECT_EQ(w.Text("VolleMonateEdit"), "1");
                EXPECT_EQ(w.Text("compJahresSechstelEdit"), "0");
                w.Ctl("Button30").UserClick();
                EXPECT_EQ(w.Lbl("BerechnungLabel").caption(),
                          "Berechnung: (3000,00 / (1 * 30 + 30 + 30) * 60) = 2000,00");
              },
              {"ok", "ok"});
}

// Label80 opens the night-premium allowance panel. Label200 then writes 100,00 into
// davonNachtZuschl and closes the panel.
TEST(PersFormSixthTest, NightPremiumOfOvertimeAtHundredPercent) {
  ProgramFixture f;
  RunAnswered(f, [](TPersForm& w) {
    w.Ed("StundenlohnEdit").SetText("20");
    w.Ed("Ueberstunden100Edit").SetText("10");
    w.Ctl("Label80").UserClick();
    EXPECT_TRUE(w.Ctl("FreibetragNachtzuschlagPanel").visible());
    w.Ctl("Label200").UserClick();
    EXPECT_EQ(w.Text("davonNachtZuschl"), "100,00");
    EXPECT_FALSE(w.Ctl("FreibetragNachtzuschlagPanel").visible());
  });
}

}  // namespace
}  // namespace payroll
