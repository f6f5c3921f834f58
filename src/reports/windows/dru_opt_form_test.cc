/*
 * Tests the report options window through a started program built for a given tax year and clock.
 * Each test shows the window with every control made visible and then drives it by simulated
 * typing, focus changes and clicks. The checks cover texts, colours, visibility, the dialog texts
 * collected, files in the data folder, programs launched and the calls a routine recorder takes
 * from the dispatcher. Cases that would disturb each other each build a fresh Window.
 */
#include "reports/windows/dru_opt_form.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "app/protocol_entry.h"

#include "reports/dispatch/report_dispatch.h"
#include "testing/program_fixture.h"
#include "testing/report_routine_recorder.h"

namespace reports {
namespace {

using testing_support::ProgramFixture;
using Texts = std::vector<std::string>;

// The options window of a started program, shown as a report entry shows
// it, with every optional input reachable.
struct Window {
  // Showing the window and then making every control visible lets a test reach inputs that a
  // report entry would hide; the default clock lies in the default tax year.
  explicit Window(const calc::TaxYear& year = calc::TaxYear2020(),
                  platform::DateTime today = {2020, 3, 15, 10, 0, 0, 0, 0})
      : f(year, today) {
    f.dialogs().set_lenient(true);
    form().Show();
    for (ui::Control* control : form().controls()) control->SetVisible(true);
  }
  // The window under test is the single instance held by the program context's window list.
  TDruOptForm& form() { return *f.context().windows().DruOptForm; }

  ProgramFixture f;
};

// Each case gets its own window; typing and then focusing another edit is what runs MalusArbEdit's
// exit rule. A lone or trailing minus becomes 0,00, and 1,005 is expected to round to 1,01.
TEST(DruOptFormTest, AmountsGetTwoDecimalsOnLeavingTheField) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {{"-", "0,00"},  {"7,", "7,00"},    {"12,5", "12,50"},
                        {"3-", "0,00"}, {"1,005", "1,01"}, {"-2,5", "-2,50"}};
  for (const Case& c : cases) {
    Window w;
    w.form().MalusArbEdit.UserType(c.typed);
    w.form().MalusAngEdit.UserFocus();
    EXPECT_EQ(w.form().MalusArbEdit.Text(), c.kept) << c.typed;
    EXPECT_TRUE(w.f.dialogs().Texts().empty()) << c.typed;
  }
  // DBedit only checks the conversion on exit, so the bad text stays as typed while the error is
  // shown once.
  Window w;
  w.form().DBedit.UserType("1,2,3");
  w.form().DZedit.UserFocus();
  EXPECT_EQ(w.f.dialogs().Texts(), Texts{"'1,2,3' ist kein gültiger Gleitkommawert"});
  EXPECT_EQ(w.form().DBedit.Text(), "1,2,3");
}

// All cases share one window and run in order, so each field ends with its last case; the colour
// checks below rest on that.
TEST(DruOptFormTest, FieldsKeepOnlyTheirCharacters) {
  Window w;
  TDruOptForm& o = w.form();
  struct Case {
    ui::Edit* edit;
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {&o.SVvonEdit, "13", "12"},
      {&o.SVvonEdit, "0", ""},
      {&o.SVbisEdit, "x5", "5"},
      {&o.nurEinePersNrEdit, "a1b2", "12"},
      {&o.nurEinePersNrEdit, "x", ""},
      {&o.KommunalstEdit, "3,5 %", "3,5"},
      {&o.KommunalstEdit, "%", "0"},
      {&o.ZeilenEdit, "x", "0"},
      {&o.AbfrageJahrEdit, "2018", "2020"},
      {&o.AbfrageJahrEdit, "2031", "2020"},
      {&o.AbfrageJahrEdit, "2019", "2019"},
  };
  for (const Case& c : cases) {
    c.edit->UserType(c.typed);
    EXPECT_EQ(c.edit->Text(), c.kept) << c.edit->name() << " " << c.typed;
  }
  // SVvonEdit ends empty after "0" and takes the empty-field colour; SVbisEdit ends with 5 and
  // turns white.
  EXPECT_EQ(o.SVvonEdit.color(), 0xF0F0F0u);
  EXPECT_EQ(o.SVbisEdit.color(), ui::kClWhite);
}

TEST(DruOptFormTest, PreviousYearBuildKeepsItsYearBeforeAndCorrectsToItsOwn) {
  Window w(calc::TaxYear2019(), {2017, 6, 1, 10, 0, 0, 0, 0});
  TDruOptForm& o = w.form();
  EXPECT_EQ(o.AbfrageJahrEdit.Text(), "2019");  // a clock before 2018 counts as 2019
  // With a 2019 tax year, the year before is kept, while an older year goes back to the tax year.
  o.AbfrageJahrEdit.UserType("2018");
  EXPECT_EQ(o.AbfrageJahrEdit.Text(), "2018");
  o.AbfrageJahrEdit.UserType("2017");
  EXPECT_EQ(o.AbfrageJahrEdit.Text(), "2019");
  // The levy help shows the 2019 tax year's amount as a whole number.
  o.SpeedButton4.UserClick();
  EXPECT_EQ(w.f.dialogs().Texts().back(),
            "Diese Abgabe haben Dienstgeber grundsätzlich dann zu entrichten, wenn ein "
            "arbeitslosenversicherungspflichtiges (\"echtes\" oder freies) Dienstverhältnis "
            "beendet wird. (Höhe = EUR 131)");
}

// A 2018 clock under a 2020 build still proposes 2020, the period starts at month 1, and the 2020
// tax year's levy reads as 0.
TEST(DruOptFormTest, CurrentBuildProposesTheClockYearAndNamesNoTerminationLevy) {
  Window early(calc::TaxYear2020(), {2018, 6, 1, 10, 0, 0, 0, 0});
  EXPECT_EQ(early.form().AbfrageJahrEdit.Text(), "2020");
  Window w;
  EXPECT_EQ(w.form().AbfrageJahrEdit.Text(), "2020");
  EXPECT_EQ(w.form().AbfrageMonatVonEdit.Text(), "1");
  w.form().SpeedButton4.UserClick();
  EXPECT_NE(w.f.dialogs().Texts().back().find("(Höhe = EUR 0)"), std::string::npos);
}

// Under the monthly contribution title the box starts checked; a cost centre unchecks it and hides
// both inputs, and clicking it again brings both back.
TEST(DruOptFormTest, CostCentreUnchecksTheElectronicFileAndItsInputs) {
  Window w;
  TDruOptForm& o = w.form();
  o.DruckErgebnis.SetCaption(kTitleMbgm);
  ASSERT_TRUE(o.ELDADateiCheckBox.checked());
  o.KostenstelleEdit.UserType("4");
  EXPECT_FALSE(o.ELDADateiCheckBox.checked());
  EXPECT_FALSE(o.ELDASatzartComboBox.visible());
  EXPECT_FALSE(o.ELDATestDatenCheckBox.visible());
  o.ELDADateiCheckBox.UserClick();
  EXPECT_TRUE(o.ELDASatzartComboBox.visible());
  EXPECT_TRUE(o.ELDATestDatenCheckBox.visible());
  // Under this title one uncheck and one recheck leave only the test-data box shown.
  o.DruckErgebnis.SetCaption(kTitleL16File);
  o.ELDADateiCheckBox.UserClick();
  o.ELDADateiCheckBox.UserClick();
  EXPECT_FALSE(o.ELDASatzartComboBox.visible());
  EXPECT_TRUE(o.ELDATestDatenCheckBox.visible());
  // Writing this switch file into the data folder selects the rule that only ever shows the
  // test-data box.
  w.f.dir().Write("mBGMaktiv.cfg", "");
  o.ELDADateiCheckBox.UserClick();  // unchecked: the switch keeps the box
  EXPECT_TRUE(o.ELDATestDatenCheckBox.visible());
}

// Each button launches its own program from the program folder with the employer base name as its
// only argument, and launches it with open false.
TEST(DruOptFormTest, LocationAndCostCentreButtonsStartTheirProgramsFromTheProgramFolder) {
  Window w;
  w.f.context().state().employer_base_name = "Firma X";
  w.form().SpeedButton3.UserClick();
  w.form().KostenstellenSpeedButton.UserClick();
  const std::filesystem::path folder = w.f.context().ProgramFolder();
  const auto& calls = w.f.launcher().calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].program, (folder / "Ostrilo").string());
  EXPECT_EQ(calls[1].program, (folder / "Quorvant").string());
  for (const auto& call : calls) {
    EXPECT_EQ(call.args, Texts{"Firma X"});
    EXPECT_FALSE(call.open);
  }
  // The status bar ends with the cost-centre button's hint after its click.
  EXPECT_EQ(w.form().StatusBar1.simple_text(), "Hinweis: Kostenstellen bearbeiten");
}

// The export flag lives in program state: AbbrechenClick leaves it set, and SetChecked(false)
// alone clears it, so the box's rule also runs without a click.
TEST(DruOptFormTest, ExcelBoxSetsTheProgramFlagThatOutlivesTheWindow) {
  Window w;
  w.form().CheckBox1.UserClick();
  EXPECT_TRUE(w.f.context().state().excel_export_flag);
  w.form().AbbrechenClick();
  EXPECT_TRUE(w.f.context().state().excel_export_flag);
  w.form().CheckBox1.SetChecked(false);
  EXPECT_FALSE(w.f.context().state().excel_export_flag);
}

// The contribution report yields a pre-check followed by two report writes that differ only in
// their last argument; a title without an entry dispatches nothing, shows no dialog and still
// hides the window.
TEST(DruOptFormTest, TitlesWithoutEntryAndUnknownTitlesDispatchAsTheTableSays) {
  struct Case {
    const char* title;
    Texts calls;
  };
  const Case cases[] = {
      {kTitleContributionReport,
       {"CheckMissingPayroll(DEMO;ABR;1;1;2020;0;0)", "WriteMbgmReport(DEMO;ABR;1;1;2020;0;1)",
        "WriteMbgmReport(DEMO;ABR;1;1;2020;0;0)"}},
      {"Lohnliste", {}},
  };
  for (const Case& c : cases) {
    Window w;
    testing_support::ReportRoutineRecorder rec;
    rec.FillAll(w.form().routines());
    w.form().DruckErgebnis.SetCaption(c.title);
    w.form().druckOK.UserClick();
    EXPECT_EQ(rec.calls(), c.calls) << c.title;
    EXPECT_TRUE(w.f.dialogs().Texts().empty()) << c.title;
    EXPECT_FALSE(w.form().visible()) << c.title;
  }
}

// A shown rate that is no number stops "&OK" before the protocol entry, the options file and any
// routine are written or called, and the window stays open.
TEST(DruOptFormTest, ShownInputThatIsNoNumberRefusesOkBeforeAnythingIsStored) {
  Window w;
  TDruOptForm& o = w.form();
  testing_support::ReportRoutineRecorder rec;
  rec.FillAll(o.routines());
  o.DruckErgebnis.SetCaption(kTitleMonthlyTax);
  o.DZedit.SetText("0,4,2");
  o.druckOK.UserClick();
  EXPECT_EQ(w.f.dialogs().Texts(), Texts{"'0,4,2' ist kein gültiger Gleitkommawert"});
  EXPECT_TRUE(rec.calls().empty());
  EXPECT_FALSE(w.f.dir().Exists("DEMODruOpt.dat"));
  EXPECT_FALSE(w.f.dir().Exists("DEMO.DSP"));  // no protocol entry either
  EXPECT_TRUE(o.visible());
}

// A report whose request cannot be protocolled is not made, and the
// clerk is told so after the failure.
TEST(DruOptFormTest, AReportWhoseRequestCannotBeProtocolledIsNotMadeAndSaysSo) {
  Window w;
  TDruOptForm& o = w.form();
  testing_support::ReportRoutineRecorder rec;
  rec.FillAll(o.routines());
  o.DruckErgebnis.SetCaption(kTitleMonthlyTax);
  ASSERT_TRUE(w.f.dir().fs().MakeDirectories("DEMO.SDP"));  // no marker can be made
  o.druckOK.UserClick();
  const Texts texts = w.f.dialogs().Texts();
  ASSERT_EQ(texts.size(), 1u);
  // The only dialog ends with the not-made text, and no routine is called.
  EXPECT_TRUE(texts[0].ends_with(app::kReportNotMadeText)) << texts[0];
  EXPECT_TRUE(rec.calls().empty());
}

// Each report converts only the rates it reads: a text that is no number,
// left hidden in the window (or in the options file), stops only those.
TEST(DruOptFormTest, HiddenInputThatIsNoNumberStopsOnlyTheReportsThatReadIt) {
  // A pointer to member lets one case table name any edit of the window.
  struct Case {
    const char* title;
    ui::Edit TDruOptForm::*input;
    const char* first_call;  // nullptr: stopped with the conversion error
  };
  const Case cases[] = {
      {kTitlePayslips, &TDruOptForm::DZedit, "PrintPayslips"},
      {kTitleTransferList, &TDruOptForm::KommunalstEdit, "PrintTransferList"},
      {kTitleCompanyTotals, &TDruOptForm::Wochen, "PrintPayrollAccounts"},
      {kTitleCompanyTotals, &TDruOptForm::DZedit, nullptr},
      {kTitleMonthlyTax, &TDruOptForm::DGABeitrag, nullptr},
  };
  for (const Case& c : cases) {
    Window w;
    TDruOptForm& o = w.form();
    testing_support::ReportRoutineRecorder rec;
    rec.FillAll(o.routines());
    o.DruckErgebnis.SetCaption(c.title);
    (o.*c.input).SetText("0,4,2");
    (o.*c.input).SetVisible(false);
    o.druckOK.UserClick();
    // Only the reports that read the hidden input stop with its conversion error; the others pass
    // the recorder's pre-check and then reach their own routine.
    if (c.first_call == nullptr) {
      EXPECT_EQ(w.f.dialogs().Texts(), Texts{"'0,4,2' ist kein gültiger Gleitkommawert"})
          << c.title;
      EXPECT_TRUE(rec.calls().empty()) << c.title;
    } else {
      EXPECT_TRUE(std::ranges::none_of(w.f.dialogs().Texts(), [](const std::string& text) {
        return text.ends_with("kein gültiger Gleitkommawert");
      })) << c.title;
      ASSERT_EQ(rec.calls().size(), 2u) << c.title;  // after the pre-check
      EXPECT_TRUE(rec.calls()[1].starts_with(c.first_call)) << c.title;
    }
  }
}

// "&OK" with a title without an entry gives the electronic-file box its caption back and hides the
// optional inputs that the fixture had shown.
TEST(DruOptFormTest, ClosingHidesTheCostCentreAndOkResetsTheElectronicCaption) {
  Window w;
  TDruOptForm& o = w.form();
  o.ELDADateiCheckBox.SetCaption("XML-Datei erstellen");
  o.DruckErgebnis.SetCaption("Lohnliste");
  o.druckOK.UserClick();
  EXPECT_EQ(o.ELDADateiCheckBox.caption(), "ELDA-Datenträger erstellen");
  EXPECT_FALSE(o.ELDADateiCheckBox.visible());
  EXPECT_FALSE(o.KostenstelleEdit.visible());
  EXPECT_FALSE(o.nurEinePersNrEdit.visible());
}

}  // namespace
}  // namespace reports
