// The pay-period half of the employee window: selectors, loading, copying
// the previous month's wage types and deleting a period.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "payroll/fields/calculation_run_rules.h"
#include "payroll/window/pers_form.h"
#include "payroll/window/pers_form_lohnarten.h"
#include "store/records/payroll_wage_type_line.h"
#include "store/records/run_basis.h"
#include "store/sharing/lock_marker.h"
#include "testing/employee_window.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;
using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::ProgramFixture;
using testing_support::RunEmployeeWindow;
using testing_support::SamplePayroll;
using testing_support::StoredPeriods;

// Store writes employee 1 into the DEMO employee file with beitragsgruppe D1 and an empty sv_nr.
// It then writes the given periods into the DEMO payroll file, so that choosing employee 1 in the
// window finds exactly these periods.
void Store(ProgramFixture& f, std::vector<store::PayrollRecord> periods) {
  store::EmployeeRecord e = testing_support::SampleEmployee(1);
  e.beitragsgruppe = "D1";
  e.sv_nr.clear();
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{e});
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", periods);
}

// The sample periods are no calculation's result: choosing one, the
// notice ends with what a recalculation comes nearest to it with, and
// what it gives instead.
constexpr char kNearestFollows[] =
    "\r\nNicht in der Abrechnung gespeichert und aus ihrem Ergebnis nur annähernd zu ermitteln; "
    "eine Neuberechnung verwendet Werte, die diesem Ergebnis am nächsten kommen:\r\n";

// NearestNotice builds only the opening of the notice shown when a sample period is chosen. The
// text ends at the colon, and more lines follow it in the dialog, so tests compare it with
// StartsWith rather than for equality.
std::string NearestNotice(const std::string& period) {
  return "Hinweis: " + period +
         " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und aus ihrem "
         "Ergebnis nur annähernd zu ermitteln sind; eine Neuberechnung verwendet Werte, die "
         "diesem Ergebnis am nächsten kommen:\r\n";
}

// Period builds employee 1's sample record for the given month, year and partial run. It uses
// beitragsgruppe D1 to match the employee that Store writes, and the given net amount, which the
// window later shows in NettoBetragEdit.
store::PayrollRecord Period(int month, int year, int partial, long double net) {
  store::PayrollRecord p = SamplePayroll(1, month, year, partial);
  p.beitragsgruppe = "D1";
  p.netto_betrag = net;
  return p;
}

// Each case types a text into one selector and calls its change handler directly. The handler must
// replace text outside the selector's range: month 13 shows 1, "0x7" shows 07, year 1999 shows
// 2020, 2500 shows 2100, partial run 7 shows 1 and "x" shows 0.
TEST(PersFormPeriodTest, SelectorsKeepTheirTextsInRange) {
  struct Case {
    const char* combo;
    const char* typed;
    const char* shown;
    // change points to the TPersForm handler that belongs to combo, and it is called through the
    // pointer-to-member syntax in the loop.
    void (TPersForm::*change)();
  };
  const Case cases[] = {
      {"MonatComboBox", "13", "1", &TPersForm::MonatComboBoxChange},
      {"MonatComboBox", "0x7", "07", &TPersForm::MonatComboBoxChange},
      {"JahrComboBox", "1999", "2020", &TPersForm::JahrComboBoxChange},
      {"JahrComboBox", "2500", "2100", &TPersForm::JahrComboBoxChange},
      {"AbrechngComboBox", "7", "1", &TPersForm::AbrechngComboBoxChange},
      {"AbrechngComboBox", "x", "0", &TPersForm::AbrechngComboBoxChange},
  };
  for (const Case& c : cases) {
    // A new fixture for each case keeps the text typed in one case from reaching the next.
    ProgramFixture f;
    TPersForm& w = *f.context().windows().PersForm;
    w.Combo(c.combo).SetText(c.typed);
    (w.*c.change)();
    // The combo name and the typed text go into the failure message, so a failure names its case.
    EXPECT_EQ(w.Text(c.combo), c.shown) << c.combo << " " << c.typed;
  }
}

TEST(PersFormPeriodTest, LoadingShowsTheStoredPeriodWithItsWageTypes) {
  ProgramFixture f;
  store::PayrollRecord p = Period(4, 2020, 0, 1500);
  p.m_ergb = "E02";
  p.von_datum = 1;
  p.bis_datum = 30;
  // Wage-type lines are 1-based in the window: index 0 is shown as Row(1), and index 2 as Row(3).
  // Each packed line gives code, quantity, text and amount, in that order.
  p.wage_type_lines[0] = store::PackWageTypeLine({"20", "2", "Prämie", "50", true, true, true});
  p.wage_type_lines[2] =
      store::PackWageTypeLine({"40", "5", "Diäten frei - Std.", "10", false, false, false});
  p.db_dz_komm_st_freier_betrag = 80;  // 30 of the field then, 50 of row 3
  p.sv_freibetrag = 50;                // all of row 3
  p.lst_berechnen = false;
  Store(f, {p});
  // One "ok" answers the single notice expected when April is chosen, the one checked in the texts
  // below.
  f.dialogs().Queue("ok");
  const TPersFormLohnarten& rows = *f.context().windows().PersFormLohnarten;
  RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 4, 2020);
    EXPECT_EQ(rows.Row(3).text, "Diäten frei - Std.");
    EXPECT_EQ(rows.Row(3).quantity, "5");
    // Row 1 gives 2 × 50 and row 3 gives 5 × 10, so the total is 150.
    EXPECT_EQ(rows.totals().total, 150);
    // The caption carries the period's m_ergb E02 and its von_datum and bis_datum as "von Tag 1
    // bis 30", alongside the other stored values.
    EXPECT_EQ(w.Lbl("AbrechnInfoLabel").caption(),
              "B001 E02 VG: 1 von Tag 1 bis 30 %LFD  39,75 %SZ  38,75 AbZu 000000000000");
    EXPECT_EQ(w.Text("NettoBetragEdit"), "1500,00");
    // The month's own amount, without the rows' part of the stored sum.
    EXPECT_EQ(w.Text("DbDzKommStFreierBetragEdit"), "30,00");
    // The stored 50 is all row 3's share, so 50 − 50 leaves 0,00 for the field itself.
    EXPECT_EQ(w.Text("SVFreibetrEdit"), "0,00");
    // The box is unchecked because the period was stored with lst_berechnen false.
    EXPECT_FALSE(w.Checked("LstBerechnen"));
    EXPECT_TRUE(w.Checked("BMVGberechnenCheckBox"));
  });
  // The notice lists each value in which April differs from the master record: E02 against empty,
  // days 30 and 1 against 0, and 30,00 against 0,00. That 30 is the stored 80 less row 3's 50, not
  // the whole stored sum. The text then continues with kNearestFollows.
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre(StartsWith(std::string("Hinweis: 4/2020 wurde mit anderen Werten "
                                                 "berechnet, als in den Stammdaten "
                                                 "stehen:\r\nErgänzung: E02 (Stammdaten: "
                                                 "(leer))\r\nbis Tag: 30 (Stammdaten: 0)\r\nvon "
                                                 "Tag: 1 (Stammdaten: 0)\r\nDB/DZ/KommSt-frei: "
                                                 "30,00 (Stammdaten: 0,00)\r\nEine "
                                                 "Neuberechnung verwendet die Werte dieses "
                                                 "Monats.") +
                                     kNearestFollows)));
  // Closing the employee window clears the period again.
  EXPECT_EQ(rows.Row(1).code, "0");
  // The total of 150 is cleared along with the rows.
  EXPECT_EQ(rows.totals().total, 0);
}

// January was calculated before a raise and the move to location 2, and
// without the sole-earner box ticked since: choosing it shows what it was
// calculated with and says so. A salary typed over it and saved is the
// record's, January keeps its own (which is said); the fields not typed
// keep the record's values, and another month shows the record again.
TEST(PersFormPeriodTest, AChosenMonthShowsItsOwnBasisForThePeriodOnly) {
  ProgramFixture f;
  store::EmployeeRecord e = testing_support::SampleEmployee(1);
  e.beitragsgruppe = "D1";
  e.sv_nr.clear();
  e.gehalt = 2800;
  e.gehoert_zu_standort = 2;
  e.anzahl_kinder = 0;
  store::PayrollRecord january = Period(1, 2020, 0, 1500);
  january.gehalt = 2500;
  january.gehoert_zu_standort = 1;
  january.alleinverdiener = true;
  january.deduction_codes[store::kCodeA15] = true;
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{e});
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", std::vector{january});
  // Two answers are queued, one for the notice on choosing January and one for the notice after
  // saving.
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 1);
    ChoosePeriod(w, 1, 2020);
    EXPECT_EQ(w.Text("GehaltEdit"), "2500,00");
    EXPECT_EQ(w.Text("gehoertZuStandortEdit"), "1");
    EXPECT_TRUE(w.Checked("Alleinverdiener"));
    EXPECT_TRUE(w.Checked("A15_CB"));
    // MasterText shows the record's 2800,00, while the field shows January's own 2500,00.
    EXPECT_EQ(w.MasterText("GehaltEdit"), "2800,00");
    // Typed over, the month's salary is still the month's for a run; saved,
    // it is the record's, and the month keeps its own until recalculated.
    w.Ed("GehaltEdit").UserSetText("2600");
    // Typing 2600 changes only the field; the record's text stays 2800,00 until the save.
    EXPECT_EQ(w.MasterText("GehaltEdit"), "2800,00");
    EXPECT_EQ(w.Button2Click(), EmployeeSave::kSaved);
    // March has no stored period, so its fields come from the record. That gives the 2600 just
    // saved, standort 2, and both boxes unticked, because January's values never reached the
    // record.
    ChoosePeriod(w, 3, 2020);
    EXPECT_EQ(w.Text("GehaltEdit"), "2600,00");
    EXPECT_EQ(w.Text("gehoertZuStandortEdit"), "2");
    EXPECT_FALSE(w.Checked("Alleinverdiener"));
    EXPECT_FALSE(w.Checked("A15_CB"));
  });
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre(StartsWith(std::string("Hinweis: 1/2020 wurde mit anderen Werten "
                                                 "berechnet, als in den Stammdaten "
                                                 "stehen:\r\nGehalt: 2.500,00 (Stammdaten: "
                                                 "2.800,00)\r\nStandort: 1 (Stammdaten: "
                                                 "2)\r\nAlleinverdiener: ja (Stammdaten: "
                                                 "nein)\r\nAbschlag A15: ja (Stammdaten: "
                                                 "nein)\r\nEine Neuberechnung verwendet die "
                                                 "Werte dieses Monats.") +
                                     kNearestFollows),
                          "Hinweis: Gespeichert wurde in den Stammdaten; die Abrechnung 1/2020 "
                          "bleibt mit Gehalt 2.500,00 berechnet, bis Sie sie neu berechnen."));
  // Reading the stored employee after the window closes confirms that only gehalt was written.
  // Standort, alleinverdiener and A15 keep the record's values, even though January's were shown
  // when the save happened.
  const store::EmployeeRecord stored = testing_support::StoredEmployee(f, 1);
  EXPECT_EQ(stored.gehalt, 2600);
  EXPECT_EQ(stored.gehoert_zu_standort, 2);
  EXPECT_FALSE(stored.alleinverdiener);
  EXPECT_FALSE(stored.deduction_codes[store::kCodeA15]);
}

// The test runs twice. Without the count, the quantities already in the rows stay. With
// mitAnzahlCheckBox ticked, December's quantities are copied too.
TEST(PersFormPeriodTest, CopiesTheWageTypesOfThePreviousMonth) {
  for (const bool with_count : {false, true}) {
    ProgramFixture f;
    // December 2019 is the month before January 2020, the period chosen below, so its lines are
    // the ones copied.
    store::PayrollRecord december = Period(12, 2019, 0, 1500);
    december.wage_type_lines[0] =
        store::PackWageTypeLine({"20", "2", "Prämie", "50", true, true, true});
    december.wage_type_lines[1] = store::PackWageTypeLine({"0", "0", "", "0", false, false, false});
    Store(f, {december});
    RunEmployeeWindow(f, [&](TPersForm& w) {
      TPersFormLohnarten& rows = *f.context().windows().PersFormLohnarten;
      ChooseEmployee(w, 1);
      ChoosePeriod(w, 1, 2020);
      // The block is queued with f.backend().Then before SpeedButton25 is clicked at the end. It
      // works on the wage-type rows and closes them with SchliessenButton.
      f.backend().Then([&] {
        // The rows are filled first so the test can see which parts December overwrites: code,
        // text and amount always, and the quantity only when the count is taken.
        rows.FillRow(2, {"11", "3", "Aushilfe", "20", true, true, true}, true);
        rows.FillRow(1, {"0", "7", "", "0", false, false, false}, true);
        rows.mitAnzahlCheckBox.SetChecked(with_count);
        rows.SpeedButton4.UserClick();
        EXPECT_EQ(rows.Label9.caption(), "von 12/2019");
        EXPECT_EQ(rows.Row(1), (store::WageTypeLine{"20", with_count ? "2" : "7", "Prämie", "50",
                                                    true, true, true}));
        // The stored row 2 is empty but packed, so it replaces the row.
        EXPECT_EQ(rows.Row(2),
                  (store::WageTypeLine{"0", with_count ? "0" : "3", "", "0", false, false, false}));
        // With the count the total is 2 × 50 + 0 × 0 = 100. Without it the typed quantities stay,
        // giving 7 × 50 + 3 × 0 = 350.
        EXPECT_EQ(rows.totals().total, with_count ? 100 : 350);
        rows.SchliessenButton.UserClick();
      });
      w.Ctl("SpeedButton25").UserClick();
    });
  }
}

TEST(PersFormPeriodTest, DeletingTheShownPeriod) {
  ProgramFixture f;
  Store(f, {Period(5, 2020, 0, 1500), Period(6, 2020, 0, 1600)});
  // The answers go in order to: no record for April, the notice on choosing May, "yes" to delete
  // May, the deleted message, "no" to the overwrite question, and the zero-contributions text.
  for (const char* answer : {"ok", "ok", "yes", "ok", "no", "ok"}) f.dialogs().Queue(answer);
  RunEmployeeWindow(f, [](TPersForm& w) {
    ChooseEmployee(w, 1);
    // April 2020 is not stored, so the first Button6 click only reports that no record has this
    // key.
    ChoosePeriod(w, 4, 2020);
    w.Ctl("Button6").UserClick();
    ChoosePeriod(w, 5, 2020);
    w.Ctl("Button6").UserClick();
    // After the deletion, the net field shows "0" and the window still counts a record as loaded.
    // That is why calculating afterwards asks whether to overwrite.
    EXPECT_EQ(w.Text("NettoBetragEdit"), "0");
    EXPECT_TRUE(w.payroll_record_loaded());
    w.Ctl("BerechnenButon").UserClick();
  });
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre("Keine Datensätze mit diesem Schlüssel gefunden!",
                          StartsWith(NearestNotice("5/2020")),
                          "Abrechnung mit PersNr: 1 Monat: 5 Jahr: 2020 Teilabrechnung: 0 "
                          "wirklich löschen?",
                          "Datensatz(sätze) wurde(n) gelöscht!",
                          "Wollen Sie die vorhandene Abrechnung wirklich neu berechnen und "
                          "überschreiben?",
                          kZeroContributionsText));
  // Only June remains, and neither DEMO.SAB nor DEMO.SPE is left behind.
  const auto stored = StoredPeriods(f);
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].monat, 6);
  EXPECT_FALSE(f.dir().Exists("DEMO.SAB"));
  EXPECT_FALSE(f.dir().Exists("DEMO.SPE"));
}

// The first Button6 click comes before any period is chosen. The second comes after May is chosen,
// while the DEMO.SPE written beforehand is present and leads to the marker refusal.
TEST(PersFormPeriodTest, DeletingIsRefusedWithoutAPeriodOrWhileDataIsInUse) {
  ProgramFixture f;
  Store(f, {Period(5, 2020, 0, 1500)});
  f.dir().Write("DEMO.SPE", "Daten (Typ) bearbeiten");
  for (const char* answer : {"ok", "ok", "ok"}) f.dialogs().Queue(answer);
  RunEmployeeWindow(f, [](TPersForm& w) {
    ChooseEmployee(w, 1);
    w.Ctl("Button6").UserClick();
    ChoosePeriod(w, 5, 2020);
    w.Ctl("Button6").UserClick();
  });
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre("Es ist keine Abrechnung ausgewählt!",
                          StartsWith(NearestNotice("5/2020")), store::kMarkerRefusalText));
  // Both refusals left May stored and DEMO.SPE in place, and neither created DEMO.SAB.
  EXPECT_EQ(StoredPeriods(f).size(), 1u);
  EXPECT_TRUE(f.dir().Exists("DEMO.SPE"));
  EXPECT_FALSE(f.dir().Exists("DEMO.SAB"));
}

TEST(PersFormPeriodTest, NovemberAsksForTheServiceFee) {
  ProgramFixture f;
  store::PayrollRecord november = Period(11, 2020, 0, 1500);
  november.service_entgelt_e_card = 12.3L;
  Store(f, {november});
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [](TPersForm& w) {
    ChooseEmployee(w, 1);
    // 2019 + 1 chooses November 2020, the stored November that holds 12.3.
    ChoosePeriod(w, 11, 2019 + 1);
    EXPECT_EQ(w.Ctl("ServiceEntgelt_eCardEdit").color(), ui::kClWhite);
    w.Combo("JahrComboBox").UserChooseText("2021");
    w.Combo("MonatComboBox").UserChooseText("11");
    // The fee field is white for the stored November 2020 and yellow once November 2021, which has
    // no stored period, is shown.
    EXPECT_EQ(w.Ctl("ServiceEntgelt_eCardEdit").color(), ui::kClYellow);
  });
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre(StartsWith(NearestNotice("11/2020")),
                          "Hinweis: Mit der Abrechnung November ist das Service-Entgelt für "
                          "die e-card zu verrechnen (ausgen. geringf. Beschäftigte u.a.)"));
}

// The window's own values that a run reads ("Tage HB", the monthly
// commuter euro, the AMPFG box) belong to the employee's month: a stored
// month shows those it was calculated with; a new one starts as the
// employee's latest month was calculated, else as the window opens, with
// 30 days; a box the clerk set for the employee stays as he set it.
// Employee 1's January was calculated with 15 days, the box ticked and
// AMPFG unticked, employee 2's as the window opens; employee 3 has no
// month.
TEST(PersFormPeriodTest, TheWindowsOwnValuesStartAsTheEmployeesMonth) {
  using Steps = std::function<void(TPersForm&)>;
  // january_of returns steps that choose the given employee and then his January 2020.
  const auto january_of = [](std::int32_t pers_nr) {
    return [pers_nr](TPersForm& w) {
      ChooseEmployee(w, pers_nr);
      ChoosePeriod(w, 1, 2020);
    };
  };
  // Set for the month shown and never calculated.
  const auto set_otherwise = [](TPersForm& w) {
    // Twenty days, CheckBox32 unticked and AMPFGautoCheckBox ticked are each the opposite of what
    // employee 1's January was calculated with.
    w.Ed("TageMaxSV").UserSetText("20");
    w.Box("CheckBox32").SetChecked(false);
    w.Box("AMPFGautoCheckBox").SetChecked(true);
  };
  struct Shown {
    const char* days;
    bool commuter_monthly;
    bool ampfg_auto;
  };
  // kOwn is January's own calculation. kAsEmployee1sLatest keeps January's boxes but resets the
  // days to 30. kAsSet holds the same values as kAsTheWindowOpens, but they come from
  // set_otherwise: the boxes stay as set, and the typed 20 days does not.
  constexpr Shown kOwn{"15", true, false};
  constexpr Shown kAsEmployee1sLatest{"30", true, false};
  constexpr Shown kAsTheWindowOpens{"30", false, true};
  constexpr Shown kAsSet{"30", false, true};
  const struct {
    const char* way;
    Steps from;
    Steps to;
    Shown shown;
  } cases[] = {
      {"chooser, a stored month", january_of(1), [](TPersForm& w) { ChooseEmployee(w, 2); },
       kAsTheWindowOpens},
      {"chooser, a new month", january_of(1),
       [](TPersForm& w) {
         ChooseEmployee(w, 2);
         ChoosePeriod(w, 2, 2020);
       },
       kAsTheWindowOpens},
      {"browse buttons", january_of(1), [](TPersForm& w) { w.Ctl("SpeedButton15").UserClick(); },
       kAsTheWindowOpens},
      {"browse buttons, no month", january_of(1),
       [](TPersForm& w) { w.Ctl("SpeedButton18").UserClick(); }, kAsTheWindowOpens},
      {"Neu", january_of(1), [](TPersForm& w) { w.Ctl("Button1").UserClick(); }, kAsTheWindowOpens},
      {"after a deletion", january_of(1), [](TPersForm& w) { w.Ctl("Button5").UserClick(); },
       kAsTheWindowOpens},
      {"another month",
       [&](TPersForm& w) {
         january_of(1)(w);
         set_otherwise(w);
       },
       [](TPersForm& w) { ChoosePeriod(w, 2, 2020); }, kAsSet},
      {"another year",
       [&](TPersForm& w) {
         january_of(1)(w);
         set_otherwise(w);
       },
       [](TPersForm& w) { ChoosePeriod(w, 1, 2021); }, kAsSet},
      {"chooser, the employee's new month",
       [&](TPersForm& w) {
         ChooseEmployee(w, 2);
         ChoosePeriod(w, 2, 2020);
         w.Ed("TageMaxSV").UserSetText("20");
       },
       [](TPersForm& w) { ChooseEmployee(w, 1); }, kAsEmployee1sLatest},
      {"a stored month", january_of(2), [](TPersForm& w) { ChooseEmployee(w, 1); }, kOwn},
      {"the stored month again", january_of(1),
       [](TPersForm& w) {
         ChoosePeriod(w, 2, 2020);
         ChoosePeriod(w, 1, 2020);
       },
       kOwn},
  };
  for (const auto& c : cases) {
    ProgramFixture f;
    // The observer answers "yes" to any deletion question, so the "after a deletion" case can go
    // through.
    f.dialogs().set_lenient(true);
    f.dialogs().SetObserver([&f](const ui::ScriptedDialogs::Shown& shown) {
      if (shown.text.find("wirklich löschen?") != std::string::npos) f.dialogs().Queue("yes");
    });
    // All three clerks earn 1500. Employee 3 is never calculated, so he has no month.
    testing_support::WriteEmployeeFile(
        f.dir().fs(), "DEMO",
        std::vector{testing_support::Clerk(1, 1500), testing_support::Clerk(2, 1500),
                    testing_support::Clerk(3, 1500)});
    // The first window calculates employee 2's January as the window opens, then employee 1's
    // January with 15 days, the box ticked and AMPFG unticked. The second window, opened anew,
    // runs each case.
    RunEmployeeWindow(f, [&](TPersForm& w) {
      january_of(2)(w);
      w.Ctl("BerechnenButon").UserClick();
      january_of(1)(w);
      w.Ed("TageMaxSV").UserSetText("15");
      w.Box("CheckBox32").SetChecked(true);
      w.Box("AMPFGautoCheckBox").SetChecked(false);
      w.Ctl("BerechnenButon").UserClick();
    });
    RunEmployeeWindow(f, [&](TPersForm& w) {
      c.from(w);
      c.to(w);
      EXPECT_EQ(w.Text("TageMaxSV"), c.shown.days) << c.way;
      EXPECT_EQ(w.Checked("CheckBox32"), c.shown.commuter_monthly) << c.way;
      EXPECT_EQ(w.Checked("AMPFGautoCheckBox"), c.shown.ampfg_auto) << c.way;
    });
  }
}

// A box of the window's own that the clerk sets while an employee is shown
// stays as he set it for the month of this employee he chooses then, new
// or stored: a run takes it as typed, and the question before a stored
// month is redone names it as set on another month. Another employee or
// "Neu" ends it: the month starts as that employee's latest month, or as
// the window opens. Employee 1's January was calculated as the window
// opens; both have a commuter euro of 60 a year.
TEST(PersFormPeriodTest, ABoxTheClerkSetsStaysForTheEmployeesMonthsAlone) {
  using Set = std::function<void(TPersForm&)>;
  // In each entry, set is the opposite of the state the window opens with. named is the line that
  // the overwrite question must contain when January is redone with the box kept.
  const struct {
    const char* control;
    bool set;  // the window opens with the other state
    const char* named;
  } boxes[] = {
      {"CheckBox32", true,
       "Pendler-Euro monatlich berücksichtigen: eingegeben ja, 1/2020 berechnet mit nein"},
      // Unticked over January's refund, which stays in its fields and
      // which the run takes as entered.
      {"AMPFGautoCheckBox", false,
       "AMPFG automatisch berechnen: nein; die eingetragene AMPFG-Rückverrechnung (-45,00, "
       "N25a) bleibt stehen"},
  };
  // In each entry, run is the key of the period calculated at the end, and kept tells whether the
  // box the clerk set should reach that run.
  const struct {
    const char* way;
    std::function<void(TPersForm&, const Set&)> steps;
    store::PayrollKey run;
    bool kept;
  } ways[] = {
      {"set before a new month is chosen",
       [](TPersForm& w, const Set& set) {
         ChooseEmployee(w, 1);
         set(w);
         ChoosePeriod(w, 2, 2020);
       },
       {.pers_nr = 1, .year = 2020, .month = 2},
       true},
      {"set before a stored month is chosen",
       [](TPersForm& w, const Set& set) {
         ChooseEmployee(w, 1);
         set(w);
         ChoosePeriod(w, 1, 2020);
       },
       {.pers_nr = 1, .year = 2020, .month = 1},
       true},
      {"set on a month, then another of his chosen",
       [](TPersForm& w, const Set& set) {
         ChooseEmployee(w, 1);
         ChoosePeriod(w, 2, 2020);
         set(w);
         ChoosePeriod(w, 1, 2020);
       },
       {.pers_nr = 1, .year = 2020, .month = 1},
       true},
      {"then another employee chosen",
       [](TPersForm& w, const Set& set) {
         ChooseEmployee(w, 1);
         ChoosePeriod(w, 1, 2020);
         set(w);
         ChooseEmployee(w, 2);
       },
       {.pers_nr = 2, .year = 2020, .month = 1},
       false},
      {"then \"Neu\"",
       [](TPersForm& w, const Set& set) {
         ChooseEmployee(w, 1);
         ChoosePeriod(w, 1, 2020);
         set(w);
         w.Ctl("Button1").UserClick();
         w.Ed("FamNameEdit").UserSetText("Neumann");
         w.Ed("mBSGRedit").UserSetText("B001");
       },
       {.pers_nr = 3, .year = 2020, .month = 1},
       false},
  };
  // Every box is tried with every way, two times five combinations, each on its own fixture.
  for (const auto& box : boxes) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(box.control) + ", " + way.way);
      ProgramFixture f;
      f.dialogs().set_lenient(true);
      f.dialogs().SetObserver([&f](const ui::ScriptedDialogs::Shown& shown) {
        // Answering "yes" to each overwrite question lets the stored January be recalculated.
        if (shown.text.ends_with(kOverwriteQuestionText)) f.dialogs().Queue("yes");
      });
      std::vector<store::EmployeeRecord> employees;
      for (std::int32_t n : {1, 2}) {
        employees.push_back(testing_support::Clerk(n, 1500));
        employees.back().bpend = 60;
      }
      testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", employees);
      // Employee 1's January is calculated as the window opens. ClearShown then drops these
      // dialogs, so only the second window's texts are checked below.
      RunEmployeeWindow(f, [](TPersForm& w) {
        ChooseEmployee(w, 1);
        ChoosePeriod(w, 1, 2020);
        w.Ctl("BerechnenButon").UserClick();
      });
      f.dialogs().ClearShown();
      RunEmployeeWindow(f, [&](TPersForm& w) {
        way.steps(w, [&](TPersForm& shown) { shown.Box(box.control).SetChecked(box.set); });
        // When kept, the box shows box.set. Otherwise it shows the opposite, which is the state
        // the window opens with.
        EXPECT_EQ(w.Checked(box.control), way.kept == box.set);
        w.Ctl("BerechnenButon").UserClick();
      });
      const auto stored = testing_support::StoredPeriod(f, way.run);
      ASSERT_TRUE(stored.has_value());
      const auto basis = store::ReadRunBasis(stored->raw);
      ASSERT_TRUE(basis.has_value());
      const bool commuter = std::string_view(box.control) == "CheckBox32";
      // A basis without ampfg_auto counts as ticked, the state the window opens with.
      const bool taken = commuter ? basis->commuter_euro_monthly : basis->ampfg_auto.value_or(true);
      EXPECT_EQ(taken, way.kept == box.set);
      // The run basis must record no value as not known.
      EXPECT_EQ(basis->not_known, 0);
      if (commuter) {
        // The 60 a year spread monthly is 5, stored as −5. Without the monthly box, nothing is
        // deducted in the month.
        EXPECT_EQ(stored->sonst_sz_lst, way.kept ? -5 : 0);
      }
      // Only a kept box on the stored January leads to a redo, so only then must a dialog name the
      // box. February is new and raises no such question.
      const bool redone = way.kept && way.run.month == 1;
      const std::vector<std::string> texts = f.dialogs().Texts();
      EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                            [&](const std::string& text) {
                              return text.find(box.named) != std::string::npos;
                            }),
                redone)
          << ::testing::PrintToString(texts);
    }
  }
}

}  // namespace
}  // namespace payroll
