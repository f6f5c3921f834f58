/*
 * These tests drive the report-options window the way a user would: they open a report entry, type
 * into or click its controls, press OK, and then check what followed. The checks cover the routine
 * calls, the dialog texts, the files in the data directory and the viewer window. Session fills
 * every routine slot with a ReportRoutineRecorder, so those tests see call strings instead of real
 * reports. Tests that need real output use a bare ProgramFixture with sample employee and payroll
 * files. A few tests swap in a file system that fails or slows its reads, to check error messages
 * and the wait window.
 */
#include "reports/dispatch/report_entries.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/files/file_errors.h"
#include "platform/text/cp1252.h"
#include "reports/dispatch/report_dispatch.h"
#include "reports/submissions/monthly_tax_report.h"
#include "reports/windows/dru_opt_form.h"
#include "reports/windows/druck_show_form.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/switch_file.h"
#include "store/record_files/record_file.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"
#include "testing/report_baseline.h"
#include "testing/report_routine_recorder.h"

namespace reports {
namespace {

using app::ReportEntry;
using testing_support::ProgramFixture;
using testing_support::ReportRoutineRecorder;
using Texts = std::vector<std::string>;

// These texts are compared character for character with the dialogs the program shows. Any change
// to the program's wording must be made here as well.
constexpr char kLandscape[] =
    "HINWEIS: Für diesen Bericht wird die Druckereinrichtung (Button \"Drucker einrichten\" "
    "links oben) mit \"A4 Querformat (Landscape)\" empfohlen!";
constexpr char kDzHint[] =
    "Hinweis: Prüfen Sie bitte den für Ihr Bundesland aktuellen DZ-Prozentsatz und setzten "
    "diesen ein.";
constexpr char kWorkConfirmationHint[] =
    "Für DienstgeberInnen, die ihre SV-Meldungen per ELDA übermitteln, entfällt ab 1. Dezember "
    "2008 das Ausfüllen der Arbeitsbescheinigung. Das AMS kann ab diesem Zeitpunkt online auf "
    "die Abmeldung zur Sozialversicherung zugreifen.";
constexpr char kInvalidPeriod2020[] =
    "Die Felder müssen folgende Daten enthalten: \"Monat\" 1 - 12 / \"Jahr\" ab 2020";
constexpr char kMonthly[] = "Dieser Bericht ist monatlich zu erstellen!";

// The Vienna levy window, a window of the shell, reached by the names of
// its controls.
struct LevyWindow {
  // Both references are taken once, at construction, and Find's result is dereferenced, so the
  // window and its button must already exist.
  explicit LevyWindow(ui::Form& window)
      : form(window), weiterButton(*window.Find("weiterButton")) {}
  // The field is looked up by the name "Edit" plus the number on each call. The dynamic_cast on a
  // reference throws std::bad_cast if that control is not an Edit.
  ui::Edit& Field(int n) { return dynamic_cast<ui::Edit&>(*form.Find("Edit" + std::to_string(n))); }

  ui::Form& form;
  ui::Control& weiterButton;
};

// A started program whose dispatcher records every routine call; dialogs
// are recorded, not scripted.
struct Session {
  // The fixture is constructed before the body runs. The body makes dialogs lenient and then
  // points every routine slot of the options window at the recorder, so no real report routine
  // runs in a Session.
  explicit Session(const calc::TaxYear& year = calc::TaxYear2020()) : f(year) {
    f.dialogs().set_lenient(true);
    rec.FillAll(opt().routines());
  }
  TDruOptForm& opt() { return *f.context().windows().DruOptForm; }
  // The levy window is looked up again on every call, so a fresh wrapper always reflects the form
  // that currently exists.
  LevyWindow levy() { return LevyWindow(*f.context().app().FindForm("DGAdatenForm")); }
  void Open(ReportEntry entry) { OpenReportEntry(f.context(), entry); }
  // The user closes the levy window with "&OK" when it waits modally.
  void ThenLevyOk() {
    // The click is queued on the backend, not performed now. Tests therefore arm it before
    // pressing OK, since OK is what opens the levy window.
    f.backend().Then([this] { levy().weiterButton.UserClick(); });
  }
  Texts Dialogs() { return f.dialogs().Texts(); }

  ProgramFixture f;
  ReportRoutineRecorder rec;
};

// Builds 60 values joined by "/", in five blocks of twelve: block 0 and block 4 are all "0", block
// 1 all "1", block 2 all "2", and block 3 is taken from the table. For example, n=0 gives "0" with
// no leading slash, n=12 gives "1", n=36 gives weeks[0]="5" and n=37 gives "4".
std::string LevyDefaults() {
  std::string out;
  const char* weeks[] = {"5", "4", "5", "4", "5", "4", "5", "4", "4", "5", "4", "4"};
  for (int n = 0; n < 60; ++n) {
    const int column = n / 12;
    const char* text = column == 0 || column == 4 ? "0"
                       : column == 1              ? "1"
                       : column == 2              ? "2"
                                                  : weeks[n % 12];
    out += (n == 0 ? "" : "/") + std::string(text);
  }
  return out;
}

// Each case gets a fresh Session, so nothing stored by one report, such as months or options,
// carries over into the next.
TEST(ReportEntriesTest, EveryEntryReachesItsRoutineWithItsArguments) {
  // 15 March 2020, nothing calculated yet: monthly reports propose March.
  struct Case {
    ReportEntry entry;
    const char* pers_nr;  // typed before "&OK" where not null
    Texts calls;
    Texts dialogs;
  };
  // The pre-check's call string for the proposed month, and for the whole year.
  const std::string check_month = "CheckMissingPayroll(DEMO;ABR;3;3;2020;0;0)";
  const std::string check_year = "CheckMissingPayroll(DEMO;ABR;1;12;2020;0;0)";
  // The L16 file, the wage-type details and the list reports make no pre-check call. The mBGM is
  // recorded twice, pass 1 and then pass 0. The work confirmation reaches PrintTransferList with
  // mode 1 where the transfer list itself uses 0, and without a personnel number it makes no call
  // at all.
  const Case cases[] = {
      {ReportEntry::kPayslips, nullptr, {check_month, "PrintPayslips(DEMO;ABR;3;3;2020;0;0)"}, {}},
      {ReportEntry::kTransferList,
       "12",
       {"CheckMissingPayroll(DEMO;ABR;3;3;2020;12;0)",
        "PrintTransferList(DEMO;ABR;3;3;2020;0;12;0;0)"},
       {}},
      {ReportEntry::kMbgm,
       nullptr,
       {check_month, "WriteMbgmReport(DEMO;ABR;3;3;2020;0;1)",
        "WriteMbgmReport(DEMO;ABR;3;3;2020;0;0)"},
       {}},
      {ReportEntry::kMonthlyTax,
       nullptr,
       {check_month, "PrintMonthlyTaxReport(DEMO;ABR;3;3;2020;3,9;0,42;3;4;1;2;0;1)"},
       {kDzHint}},
      {ReportEntry::kL16Form,
       "7",
       {"CheckMissingPayroll(DEMO;ABR;1;12;2020;7;0)",
        "PrintL16Form(DEMO;ABR;1;12;2020;1;7;1;31;0)"},
       {}},
      {ReportEntry::kL16File, nullptr, {"WriteL16File(DEMO;ABR;1;1;31;12;2020;0;0;0)"}, {}},
      {ReportEntry::kMunicipalTax,
       nullptr,
       {check_year, "WriteMunicipalTaxReturn(DEMO;ABR;1;12;2020;3;1;" + LevyDefaults() + ";0)"},
       {kLandscape}},
      {ReportEntry::kCompanyTotals,
       nullptr,
       {check_year, "PrintPayrollAccounts(DEMO;ABR;1;12;2020;0;1)"},
       {kLandscape}},
      {ReportEntry::kPayrollAccounts,
       "4",
       {"CheckMissingPayroll(DEMO;ABR;1;12;2020;4;0)",
        "PrintPayrollAccounts(DEMO;ABR;1;12;2020;4;0)"},
       {kLandscape}},
      {ReportEntry::kWageTypeDetails,
       nullptr,
       {"PrintWageTypeDetails(DEMO;ABR;1;12;2020;0;0)"},
       {}},
      {ReportEntry::kWorkConfirmation,
       "5",
       {"CheckMissingPayroll(DEMO;ABR;3;3;2020;5;0)",
        "PrintTransferList(DEMO;ABR;3;3;2020;0;5;0;1)"},
       {kWorkConfirmationHint}},
      {ReportEntry::kWorkConfirmation,
       nullptr,
       {},
       {kWorkConfirmationHint, "Geben Sie für diese Bericht bitte eine Personalnummer ein!"}},
      {ReportEntry::kWageSalaryList, nullptr, {"PrintWageSalaryList(DEMO;PER)"}, {}},
      {ReportEntry::kLeaveAccounts, "9", {"PrintLeaveAndTimeAccounts(DEMO;ABR;1;1;2020;9)"}, {}},
      {ReportEntry::kEmployeeTimes, nullptr, {"PrintEmployeeTimes(DEMO;ABR;1;1;2020)"}, {}},
      {ReportEntry::kEmployeeAddresses, nullptr, {"PrintEmployeeAddresses(DEMO;PER)"}, {}},
      {ReportEntry::kEmployeeBirthDates, nullptr, {"PrintEmployeeBirthDates(DEMO;PER)"}, {}},
      {ReportEntry::kEmployeeDataSheets, nullptr, {"PrintEmployeeDataSheets(DEMO;PER)"}, {}},
  };
  for (const Case& c : cases) {
    Session run;
    run.Open(c.entry);
    // The caption is read before OK, so a failure message still names the report even after the
    // window has been hidden.
    const std::string title = run.opt().DruckErgebnis.caption();
    if (c.pers_nr != nullptr) run.opt().nurEinePersNrEdit.UserType(c.pers_nr);
    // Only the municipal return opens the levy window, so only that case needs the queued OK.
    if (c.entry == ReportEntry::kMunicipalTax) run.ThenLevyOk();
    run.opt().druckOK.UserClick();
    EXPECT_EQ(run.rec.calls(), c.calls) << title;
    EXPECT_EQ(run.Dialogs(), c.dialogs) << title;
    // The window hides after OK in every case, including the refused work confirmation.
    EXPECT_FALSE(run.opt().visible()) << title;
  }
}

// In the payroll accounts case the size box shows 7 while the list uses 8, so the list's font size
// is not always the box's size.
TEST(ReportEntriesTest, ViewerSizeFollowsTheReport) {
  struct Case {
    ReportEntry entry;
    const char* size_box;
    int list_size;
    int print_size;  // printing and PDF take the size box
    bool viewer;
  };
  const Case cases[] = {
      {ReportEntry::kPayslips, "10", 10, 10, true},
      {ReportEntry::kPayrollAccounts, "7", 8, 7, true},
      {ReportEntry::kL16Form, nullptr, 0, 0, false},
      {ReportEntry::kL16File, nullptr, 0, 0, false},
  };
  for (const Case& c : cases) {
    Session run;
    // The viewer pointer is read before and after OK. A changed pointer means a new viewer was
    // made; an unchanged one means none was.
    TDruckShowForm* start_viewer = run.f.context().windows().DruckShowForm;
    run.Open(c.entry);
    run.opt().druckOK.UserClick();
    TDruckShowForm* viewer = run.f.context().windows().DruckShowForm;
    // This is an ASSERT and not an EXPECT, so the viewer is dereferenced below only when a new one
    // exists.
    ASSERT_EQ(viewer != start_viewer, c.viewer) << run.opt().DruckErgebnis.caption();
    if (!c.viewer) continue;
    EXPECT_TRUE(viewer->visible());
    EXPECT_EQ(viewer->SchriftgradComboBox.Text(), c.size_box);
    EXPECT_EQ(viewer->ListBox1.font().size, c.list_size);
    EXPECT_EQ(viewer->report_font_size(), c.print_size);
  }
}

TEST(ReportEntriesTest, OkWithEveryDefaultStoresTheOptionsProtocolsAndEmptiesTheReport) {
  Session run;
  run.f.dir().Write("tarv.doc", "old report");
  run.Open(ReportEntry::kPayslips);
  run.opt().druckOK.UserClick();
  // These are the stored defaults, separated by ";" and using a decimal comma.
  EXPECT_EQ(run.f.dir().Read("DEMODruOpt.dat"), "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0");
  EXPECT_EQ(run.f.dir().Read("tarv.doc"), "");
  // The levy inputs are hidden for payslips, so their file for March 2020 is not written.
  EXPECT_FALSE(run.f.dir().Exists("DEMO20203DGADruOpt.dat"));  // levy inputs hidden
  auto protocol = store::RecordFile(run.f.dir().fs(), "DEMO.DSP", 252).Load();
  ASSERT_TRUE(protocol);
  ASSERT_EQ(protocol->size(), 1u);
  EXPECT_EQ(store::DecodeProtocolRecord(protocol->back()).action,
            "Bericht Lohn- / Gehaltsabrechnung");
  // No marker file is created by the report run.
  EXPECT_FALSE(run.f.dir().Exists("DEMO.SDP"));
}

// When the marker file DEMO.SDP exists, the protocol file DEMO.DSP is never created, yet the
// routine is still called.
TEST(ReportEntriesTest, ProtocolMarkerSkipsTheEntryButNotTheReport) {
  Session run;
  run.f.dir().Write("DEMO.SDP", "DSGVO-Protokoll");
  run.Open(ReportEntry::kWageSalaryList);
  run.opt().druckOK.UserClick();
  EXPECT_FALSE(run.f.dir().Exists("DEMO.DSP"));
  EXPECT_EQ(run.rec.calls(), Texts{"PrintWageSalaryList(DEMO;PER)"});
}

TEST(ReportEntriesTest, PeriodIsCheckedWhereTheWindowShowsIt) {
  struct Case {
    ReportEntry entry;
    const char* from;  // typed in this order; null: left as proposed
    const char* to;
    const char* year;
    bool runs;
    Texts dialogs;
  };
  const Case cases[] = {
      {ReportEntry::kPayslips, "3", "2", nullptr, false, {kInvalidPeriod2020}},
      {ReportEntry::kPayslips, "0", nullptr, nullptr, false, {kInvalidPeriod2020}},
      {ReportEntry::kPayslips, "13", nullptr, nullptr, false, {kInvalidPeriod2020}},
      {ReportEntry::kPayslips, nullptr, nullptr, "18", false, {kInvalidPeriod2020}},
      {ReportEntry::kPayslips, nullptr, nullptr, "2019", true, {}},
      {ReportEntry::kPayslips, nullptr, nullptr, "2018", true, {}},  // corrected to 2020
      {ReportEntry::kPayrollAccounts, "1", "12", "2030", true, {kLandscape}},
      {ReportEntry::kMonthlyTax, "3", "2", nullptr, false, {kDzHint, kMonthly, kInvalidPeriod2020}},
      {ReportEntry::kMunicipalTax, nullptr, nullptr, "18", false, {kInvalidPeriod2020}},
      {ReportEntry::kEmployeeTimes, "5", "4", nullptr, false, {kInvalidPeriod2020}},
      {ReportEntry::kEmployeeAddresses, "5", "4", "18", true, {}},  // period hidden
  };
  for (const Case& c : cases) {
    Session run;
    run.Open(c.entry);
    TDruOptForm& o = run.opt();
    const std::string title = o.DruckErgebnis.caption();
    // Hidden fields are set as an earlier report would have left them.
    const auto set = [](ui::Edit& edit, const char* text) {
      if (text == nullptr) return;
      if (edit.Reachable())
        edit.UserType(text);
      else
        edit.SetText(text);
    };
    set(o.AbfrageMonatVonEdit, c.from);
    set(o.AbfrageMonatBisEdit, c.to);
    set(o.AbfrageJahrEdit, c.year);
    o.druckOK.UserClick();
    // A run is judged by any recorded call, including the pre-check on its own.
    EXPECT_EQ(!run.rec.calls().empty(), c.runs) << title << " " << (c.year ? c.year : "");
    EXPECT_EQ(run.Dialogs(), c.dialogs) << title;
    EXPECT_FALSE(o.visible()) << title;
  }
}

TEST(ReportEntriesTest, PreviousYearBuildAcceptsItsYearBeforeAndNamesItsOwnYear) {
  struct Case {
    const char* year;
    bool runs;
    Texts dialogs;
  };
  // With the 2019 build, 2018 is accepted as the year before, 2017 is corrected, and the error
  // text names 2019.
  const Case cases[] = {
      {"2018", true, {}},
      {"2017", true, {}},  // corrected to 2019
      {"17",
       false,
       {"Die Felder müssen folgende Daten enthalten: \"Monat\" 1 - 12 / \"Jahr\" ab 2019"}},
  };
  for (const Case& c : cases) {
    Session run(calc::TaxYear2019());
    run.Open(ReportEntry::kPayslips);
    run.opt().AbfrageJahrEdit.UserType(c.year);
    run.opt().druckOK.UserClick();
    EXPECT_EQ(!run.rec.calls().empty(), c.runs) << c.year;
    EXPECT_EQ(run.Dialogs(), c.dialogs) << c.year;
  }
}

// The box "ohne Freibetrag" stands for a switch file: a look at it that
// fails is told, and neither clears the box, which the report is computed
// from, nor the switch.
TEST(ReportEntriesTest, AFailedLookAtTheAllowanceSwitchIsToldAndClearsNothing) {
  const std::string name = store::NoMunicipalAllowanceSwitch("DEMO");
  // Each error value gets a fresh fixture, so an armed failure from one round cannot reach the
  // next.
  for (const int err : {EIO, EACCES}) {
    ProgramFixture f;
    testing_support::LookFailingFileSystem fs(f.dir().path());
    f.UseFileSystem(&fs);
    f.dialogs().set_lenient(true);
    f.dir().Write(name, "DEMO ohne Freibetrag für KommSt berechnen");
    OpenReportEntry(f.context(), ReportEntry::kMonthlyTax);
    TDruOptForm& opt = *f.context().windows().DruOptForm;
    ASSERT_TRUE(opt.ohneFreibetragCB.checked());
    // The shown dialogs are cleared so that only those of the second open are counted.
    f.dialogs().ClearShown();
    // The failure is armed after the first open, which did read the switch and checked the box.
    fs.ArmLooks(name, err, 1);
    OpenReportEntry(f.context(), ReportEntry::kMonthlyTax);
    EXPECT_EQ(f.dialogs().Texts(),
              Texts{platform::FileErrorText(platform::FileStep::kRead, name, err)});
    EXPECT_TRUE(f.dir().Exists(name));
  }
}

// Typing 1 to 3 still runs only January: the to field is rewritten from "3" to "1", and the call
// carries 1;1.
TEST(ReportEntriesTest, MonthlyTaxReportRunsForTheFromMonthOnly) {
  Session run;
  run.Open(ReportEntry::kMonthlyTax);
  run.opt().AbfrageMonatVonEdit.UserType("1");
  run.opt().AbfrageMonatBisEdit.UserType("3");
  run.opt().druckOK.UserClick();
  EXPECT_EQ(run.opt().AbfrageMonatBisEdit.Text(), "1");
  EXPECT_EQ(run.Dialogs(), (Texts{kDzHint, kMonthly}));
  ASSERT_EQ(run.rec.calls().size(), 2u);
  EXPECT_EQ(run.rec.calls()[1], "PrintMonthlyTaxReport(DEMO;ABR;1;1;2020;3,9;0,42;3;4;1;2;0;1)");
}

// "0" asks for the whole company, yet its heading prints the text.
TEST(ReportEntriesTest, CostCentreReachesTheRoutineAsCleanedTextAndAsNumber) {
  const struct {
    const char* typed;
    const char* text;
    int number;
  } cases[] = {{"", "", 0}, {"0", "0", 0}, {"0x7", "07", 7}};
  for (const auto& c : cases) {
    Session run;
    run.Open(ReportEntry::kMonthlyTax);
    run.opt().KostenstelleEdit.UserType(c.typed);
    run.opt().druckOK.UserClick();
    ASSERT_EQ(run.rec.options().size(), 2u) << c.typed;
    EXPECT_EQ(run.rec.options()[1].cost_centre_text, c.text);
    EXPECT_EQ(run.rec.options()[1].cost_centre, c.number);
  }
}

// Payslips leave 3 to 3 in the month fields, yet the return still asks for 1 to 12. The 0 after
// the rate in the call shows that the levy was turned off.
TEST(ReportEntriesTest, MunicipalReturnCoversTheYearWhateverTheHiddenMonthsHold) {
  Session run;
  run.Open(ReportEntry::kPayslips);  // leaves months 3 to 3
  run.opt().AbbrechenClick();
  run.Open(ReportEntry::kMunicipalTax);
  run.opt().DGACheckBox.UserClick();  // without the Vienna levy: no levy window
  run.opt().druckOK.UserClick();
  ASSERT_EQ(run.rec.calls().size(), 2u);
  EXPECT_EQ(run.rec.calls()[0], "CheckMissingPayroll(DEMO;ABR;1;12;2020;0;0)");
  // rfind with position 0 equal to 0 is a prefix test: the rest of the call string is not checked.
  EXPECT_EQ(run.rec.calls()[1].rfind("WriteMunicipalTaxReturn(DEMO;ABR;1;12;2020;3;0;", 0), 0u);
  EXPECT_EQ(run.rec.options()[1].from_month, 1);
  EXPECT_EQ(run.rec.options()[1].to_month, 12);
  EXPECT_TRUE(run.Dialogs().empty());
}

TEST(ReportEntriesTest, LevyInputsOfAMonthTypedWithLeadingZeroReachTheLevyWindow) {
  Session run;
  run.Open(ReportEntry::kMonthlyTax);
  run.opt().AbfrageMonatVonEdit.UserType("03");
  run.opt().DGAAnzMitarbCBox.UserChooseText("5");
  run.opt().druckOK.UserClick();
  // The month typed as "03" appears in the file name as "3", so the leading zero is dropped before
  // the name is built.
  EXPECT_EQ(run.f.dir().Read("DEMO20203DGADruOpt.dat"), "5;4;0;2;0");
  run.Open(ReportEntry::kMunicipalTax);
  run.ThenLevyOk();
  run.opt().druckOK.UserClick();
  EXPECT_EQ(run.levy().Field(15).Text(), "5");  // liable employments of March
  EXPECT_EQ(run.levy().Field(14).Text(), "1");  // February keeps its own
}

// Refused before anything is written: no protocol entry, no option file,
// and the last report stays.
TEST(ReportEntriesTest, UnbuiltRoutineIsReportedNotIgnored) {
  ProgramFixture f;
  f.dialogs().set_lenient(true);
  f.dir().Write("tarv.doc", "old report");
  TDruOptForm& o = *f.context().windows().DruOptForm;
  // An empty slot stands for a report not built yet.
  o.routines().PrintPayrollAccounts = nullptr;  // a slot not filled
  OpenReportEntry(f.context(), ReportEntry::kPayrollAccounts);
  TDruckShowForm* viewer = f.context().windows().DruckShowForm;
  o.druckOK.UserClick();
  EXPECT_EQ(f.dialogs().Texts(),
            Texts{"Der Bericht \"Lohnkonten\" ist in dieser Version noch nicht verfügbar."});
  // The viewer pointer is unchanged, so no viewer was made for the refused report.
  EXPECT_EQ(f.context().windows().DruckShowForm, viewer);
  EXPECT_FALSE(o.visible());
  EXPECT_EQ(f.dir().Read("tarv.doc"), "old report");
  EXPECT_FALSE(f.dir().Exists("DEMODruOpt.dat"));
  EXPECT_FALSE(f.dir().Exists("DEMO.DSP"));
}

// The year field is hidden for this report and may hold another report's
// year: opening balance, rows and total all belong to the tax year.
TEST(ReportEntriesTest, LeaveAccountsRunForTheTaxYearWhateverTheHiddenYearHolds) {
  ProgramFixture f;
  const store::EmployeeRecord employee = testing_support::SampleEmployee(1);
  store::PayrollRecord march = testing_support::SamplePayroll(1, 3, 2020);
  march.urlaubs_konto_tage = -2;
  march.zeit_konto_std = 0;
  store::PayrollRecord next_year = testing_support::SamplePayroll(1, 1, 2021);
  next_year.urlaubs_konto_tage = 25;
  next_year.zeit_konto_std = 0;
  const store::PayrollRecord payrolls[] = {march, next_year};
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", {&employee, 1});
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", payrolls);
  OpenReportEntry(f.context(), ReportEntry::kLeaveAccounts);
  TDruOptForm& o = *f.context().windows().DruOptForm;
  ASSERT_FALSE(o.AbfrageJahrEdit.visible());
  o.AbfrageJahrEdit.SetText("2021");
  o.druckOK.UserClick();
  const auto lines = testing_support::NotateReport(f.dir().Read("tarv.doc"));
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[4], "Für den Zeitraum von: 1 bis 12 2020|");
  EXPECT_EQ(lines[8], "    Anfangsstand:        0.00                    0.00|");
  EXPECT_EQ(lines[10], "   3                    -2.00                    0.00|");
  EXPECT_EQ(lines[12], "    Gesamt:             -2.00                    0.00|");
}

TEST(ReportEntriesTest, PayslipsFollowThePreCheckOfTheirMonth) {
  ProgramFixture f;
  // Employee 2 has no March payroll, so the pre-check names that employee. The queued "no" answers
  // its question, and the payslips still open in the viewer.
  f.dialogs().Queue("no");  // the pre-check's question: no list
  const store::EmployeeRecord employees[] = {testing_support::SampleEmployee(1),
                                             testing_support::SampleEmployee(2)};
  const store::PayrollRecord payrolls[] = {testing_support::SamplePayroll(1, 3, 2020)};
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", employees);
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", payrolls);
  OpenReportEntry(f.context(), ReportEntry::kPayslips);
  f.context().windows().DruOptForm->druckOK.UserClick();
  ASSERT_EQ(f.dialogs().Texts().size(), 1u);
  EXPECT_EQ(f.dialogs().Texts()[0].rfind("HINWEIS: Für die Dienstnehmer mit Personal Nr.: 2, ", 0),
            0u);
  const TDruckShowForm& viewer = *f.context().windows().DruckShowForm;
  EXPECT_TRUE(viewer.visible());
  EXPECT_EQ(viewer.SchriftgradComboBox.Text(), "10");
  const auto& lines = viewer.ListBox1.Items();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "L O H N - / G E H A L T S A B R E C H N U N G"),
            lines.end());
}

// A negative rate is refused before the pre-check: no list is asked for
// or left in the report file, no viewer opens on an empty report, and the
// window stays open for the rate to be mended.
TEST(ReportEntriesTest, MonthlyTaxWithANegativeRateLeavesNoReportAndOpensNoViewer) {
  ProgramFixture f;
  f.dialogs().set_lenient(true);
  const store::EmployeeRecord employees[] = {testing_support::SampleEmployee(1),
                                             testing_support::SampleEmployee(2)};
  const store::PayrollRecord payrolls[] = {testing_support::SamplePayroll(1, 6, 2020)};
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", employees);
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", payrolls);
  OpenReportEntry(f.context(), ReportEntry::kMonthlyTax);
  TDruOptForm& opt = *f.context().windows().DruOptForm;
  opt.AbfrageMonatVonEdit.UserType("6");
  opt.AbfrageMonatBisEdit.UserType("6");
  opt.AbfrageJahrEdit.UserType("2020");
  // The rate is typed with a decimal comma. The dialogs expected are the DZ hint and then the
  // negative-rate text, with nothing from the pre-check.
  opt.DBedit.UserType("-3,9");
  opt.druckOK.UserClick();
  EXPECT_EQ(f.dialogs().Texts(), (Texts{kDzHint, kNegativeLevyRateText}));
  EXPECT_EQ(f.dir().Read("tarv.doc"), "");
  const TDruckShowForm* viewer = f.context().windows().DruckShowForm;
  // A viewer never made and a viewer left hidden both pass this check.
  EXPECT_TRUE(viewer == nullptr || !viewer->visible());
  EXPECT_TRUE(opt.visible());
}

// The data directory of an employer whose payroll file takes long to
// read, as a large one's does.
class SlowPayrollFile : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;
  // Both read paths wait first, so the delay applies however the payroll file is read.
  platform::Result<std::string> Read(const std::string& name) const override {
    WaitFor(name);
    return LocalFileSystem::Read(name);
  }
  platform::Result<platform::StampedBytes> ReadStamped(const std::string& name) const override {
    WaitFor(name);
    return LocalFileSystem::ReadStamped(name);
  }

 private:
  static void WaitFor(const std::string& name) {
    // The name is case-folded before the test, so "DEMO.ABR" and "demo.abr" both wait 700 ms.
    // Files with other endings are read at once.
    if (platform::FoldCase(name).ends_with(".abr")) {
      std::this_thread::sleep_for(std::chrono::milliseconds(700));
    }
  }
};

// A report that runs long shows the wait window while it runs, says what
// it does, and closes it by itself before the viewer shows the report.
TEST(ReportEntriesTest, LongReportShowsTheWaitWindowUntilItsViewerIsReady) {
  ProgramFixture f;
  SlowPayrollFile slow(f.dir().path());
  f.UseFileSystem(&slow);
  const store::EmployeeRecord employees[] = {testing_support::SampleEmployee(1)};
  const store::PayrollRecord payrolls[] = {testing_support::SamplePayroll(1, 3, 2020)};
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", employees);
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", payrolls);
  OpenReportEntry(f.context(), ReportEntry::kPayslips);
  f.context().windows().DruOptForm->druckOK.UserClick();

  const auto& shown = f.backend().wait_log();
  ASSERT_FALSE(shown.empty());
  // The first wait text shown is the pre-check's own, not the report title's.
  EXPECT_EQ(shown.front().text, kMissingPayrollWaitText);
  EXPECT_FALSE(f.backend().wait_window_open());
  EXPECT_TRUE(f.dialogs().Texts().empty());
  const TDruckShowForm& viewer = *f.context().windows().DruckShowForm;
  EXPECT_TRUE(viewer.visible());
  const auto& lines = viewer.ListBox1.Items();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "L O H N - / G E H A L T S A B R E C H N U N G"),
            lines.end());
  // TARV.TXT must end up with the same content as tarv.doc.
  EXPECT_EQ(f.dir().Read("TARV.TXT"), f.dir().Read("tarv.doc"));
}

// A report file held by another program gets the message of the report
// options; a folder, a planted link (to a file outside the data
// directory) or a pipe in its place is refused as what it is, without
// following the link or waiting for the pipe.
TEST(ReportEntriesTest, ReportFileThatCannotBeEmptiedStopsTheRequest) {
  enum class Planted { kHeld, kFolder, kLink, kPipe };
  const std::string busy =
      "Der Bericht kann derzeit nicht erstellt werden. Komponenten werden von "
      "einem anderen Programm (z.B. Word oder Excel) oder von einem anderen "
      "Benutzer verwendet bzw. sind nicht verfügbar. Beenden Sie bitte alle "
      "Programme und starten Sie tarvello neu!";
  const std::string not_regular =
      platform::FileAccessText("tarv.doc", {platform::Availability::kNotRegular});
  testing_support::TempDataDir outside;
  outside.Write("Lebenslauf.doc", "fremde Datei");
  ::alarm(20);
  for (const Planted planted : {Planted::kHeld, Planted::kFolder, Planted::kLink, Planted::kPipe}) {
    Session run;
    const std::filesystem::path report = run.f.dir().path() / "tarv.doc";
    // The file is held only in the first case, and stays held until the end of that round.
    std::optional<testing_support::HeldFile> holder;
    switch (planted) {
      case Planted::kHeld:
        run.f.dir().Write("tarv.doc", "the last report");
        holder.emplace(run.f.dir().fs(), "tarv.doc");
        break;
      case Planted::kFolder:
        std::filesystem::create_directory(report);
        break;
      case Planted::kLink:
        std::filesystem::create_symlink(outside.path() / "Lebenslauf.doc", report);
        break;
      case Planted::kPipe:
        ASSERT_EQ(::mkfifo(report.c_str(), 0644), 0);
        break;
    }
    run.Open(ReportEntry::kPayslips);
    run.opt().druckOK.UserClick();
    // A held file gets the busy text; a folder, a link or a pipe each get the not-regular text.
    EXPECT_EQ(run.Dialogs(), Texts{planted == Planted::kHeld ? busy : not_regular});
    EXPECT_TRUE(run.rec.calls().empty());
    EXPECT_TRUE(run.opt().visible());
    if (planted == Planted::kHeld) {
      EXPECT_EQ(run.f.dir().Read("tarv.doc"), "the last report");
    }
  }
  ::alarm(0);
  // The link's target still holds its text, so nothing was written through the link.
  EXPECT_EQ(outside.Read("Lebenslauf.doc"), "fremde Datei");
}

TEST(ReportEntriesTest, CancellingAllEmployeesOfTheMbgmIsAsked) {
  for (const char* answer : {"yes", "no"}) {
    Session run;
    // Strict dialogs make the queued answer go to the one question, and any unexpected dialog
    // would fail the test.
    run.f.dialogs().set_lenient(false);
    run.f.dialogs().Queue(answer);
    run.Open(ReportEntry::kMbgm);
    EXPECT_EQ(run.opt().ELDASatzartComboBox.Items(), (Texts{"Storno mBGM", " "}));
    run.opt().ELDASatzartComboBox.UserChooseText("Storno mBGM");
    run.opt().druckOK.UserClick();
    EXPECT_EQ(run.Dialogs(),
              Texts{"Keine Personal Nr. eingegeben - wollen Sie für alle DN ein Storno "
                    "erstellen?"});
    const bool yes = std::string(answer) == "yes";
    // "yes" gives three calls: the pre-check and both mBGM passes.
    EXPECT_EQ(run.rec.calls().size(), yes ? 3u : 0u) << answer;
    // The mBGM shows none of the stored options: it leaves their file.
    EXPECT_FALSE(run.f.dir().Exists("DEMODruOpt.dat")) << answer;
    EXPECT_EQ(run.f.dir().Exists("DEMO.DSP"), yes) << answer;
    // On "no" the personnel-number field is coloured yellow, pointing the user to it.
    EXPECT_EQ(run.opt().nurEinePersNrEdit.color(), yes ? ui::kClWhite : ui::kClYellow);
  }
}

TEST(ReportEntriesTest, MonthlyEntriesProposeTheLastPayrollMonth) {
  Session run;
  app::ProgramContext& p = run.f.context();
  // Nothing has been calculated yet, so the month is 0 until the first monthly entry proposes
  // March and stores 3.
  EXPECT_EQ(p.state().last_payroll_month, 0);
  run.Open(ReportEntry::kPayslips);
  EXPECT_EQ(p.state().last_payroll_month, 3);
  EXPECT_EQ(run.opt().AbfrageMonatVonEdit.Text(), "3");
  p.state().last_payroll_month = 7;
  run.Open(ReportEntry::kTransferList);
  EXPECT_EQ(run.opt().AbfrageMonatBisEdit.Text(), "7");
  run.Open(ReportEntry::kPayrollAccounts);
  EXPECT_EQ(run.opt().AbfrageMonatVonEdit.Text(), "1");
  EXPECT_EQ(run.opt().AbfrageMonatBisEdit.Text(), "12");
  // With proposals off, even a monthly entry keeps the 1 to 12 left in the fields.
  run.opt().DatumVorschlagenCheckBox.UserClick();  // "Zeitraum vorschlagen" off
  run.Open(ReportEntry::kPayslips);
  EXPECT_EQ(run.opt().AbfrageMonatVonEdit.Text(), "1");
  EXPECT_EQ(run.opt().AbfrageMonatBisEdit.Text(), "12");
}

TEST(ReportEntriesTest, LoadsThirteenOrFourteenStoredFieldsAndAlwaysTheDbRate) {
  struct Case {
    const char* file;
    const char* exempt;
  };
  // The two files differ only in a fourteenth field. Without it the exemption field shows "0".
  const Case cases[] = {{"2,5;7;0,5;3;5;1;3;2;9,50;1;8,00;4,00;10", "0"},
                        {"2,5;7;0,5;3;5;1;3;2;9,50;1;8,00;4,00;10;6", "6"}};
  for (const Case& c : cases) {
    Session run;
    run.f.dir().Write("DEMODruOpt.dat", c.file);
    run.opt().DBedit.SetText("5");
    run.Open(ReportEntry::kMonthlyTax);
    TDruOptForm& o = run.opt();
    EXPECT_EQ(o.KommunalstEdit.Text(), "2,5");
    // The DB rate always comes from the tax year as "3,9", over both the stored 7 and the "5" set
    // beforehand.
    EXPECT_EQ(o.DBedit.Text(), "3,9");
    EXPECT_EQ(o.DZedit.Text(), "0,5");
    EXPECT_EQ(o.DGAAnzMitarbCBox.Text(), "3");
    EXPECT_EQ(o.Wochen.Text(), "5");
    EXPECT_EQ(o.DGAabzugEdit.Text(), "1");
    EXPECT_EQ(o.DGABeitrag.Text(), "3");
    EXPECT_EQ(o.MalusAngEdit.Text(), "8,00");
    EXPECT_EQ(o.ZeilenEdit.Text(), "10");
    EXPECT_EQ(o.befreitDGA.Text(), c.exempt);
  }
}

// The window stays open while another employer is chosen. Where its
// report shows stored inputs, they are the other employer's: "OK" stores
// nothing and makes no report, and the entry opened anew shows the new
// employer's own. A report that shows none goes on for the new employer.
TEST(ReportEntriesTest, AWindowLeftOpenAcrossAnEmployerChangeNeverUsesTheOthersOptions) {
  Session run;
  const std::string demo = "2,5;4,5;0,5;3;5;1;3;2;9,50;1;8,00;4,00;10;6";
  run.f.dir().Write("DEMODruOpt.dat", demo);
  run.Open(ReportEntry::kMonthlyTax);
  run.f.context().state().employer_base_name = "ZWEI";
  run.f.dialogs().ClearShown();
  run.opt().druckOK.UserClick();
  // The refusal names DEMO, the employer whose options the window still shows.
  EXPECT_EQ(run.Dialogs(), Texts{OtherEmployersOptionsText("DEMO")});
  EXPECT_TRUE(run.rec.calls().empty());
  EXPECT_FALSE(run.f.dir().Exists("ZWEIDruOpt.dat"));
  EXPECT_FALSE(run.f.dir().Exists("ZWEI.DSP"));
  EXPECT_EQ(run.f.dir().Read("DEMODruOpt.dat"), demo);

  run.Open(ReportEntry::kMonthlyTax);
  // ZWEI has no options file, so the entry opened anew shows defaults such as "3" and "0,42".
  EXPECT_EQ(run.opt().KommunalstEdit.Text(), "3");
  EXPECT_EQ(run.opt().DZedit.Text(), "0,42");
  run.f.context().state().employer_base_name = "DEMO";
  run.Open(ReportEntry::kPayrollAccounts);
  run.f.context().state().employer_base_name = "ZWEI";
  run.f.dialogs().ClearShown();
  run.opt().druckOK.UserClick();
  EXPECT_FALSE(run.rec.calls().empty());
  EXPECT_FALSE(run.f.dir().Exists("ZWEIDruOpt.dat"));
  EXPECT_EQ(run.f.dir().Read("DEMODruOpt.dat"), demo);
}

TEST(ReportEntriesTest, MonthlyTaxEntryOffersTheAllowanceSwitchOnlyInTheCurrentYear) {
  for (const calc::TaxYear* year : {&calc::TaxYear2020(), &calc::TaxYear2019()}) {
    Session run(*year);
    run.f.dir().Write("DEMO_ohneFreibKommSt.opt", "x");
    run.Open(ReportEntry::kMonthlyTax);
    // In 2019 the box is hidden and left unchecked even though the switch file exists.
    const bool current = year->year == 2020;
    EXPECT_EQ(run.opt().ohneFreibetragCB.visible(), current) << year->year;
    EXPECT_EQ(run.opt().ohneFreibetragCB.checked(), current) << year->year;
    if (!current) continue;
    run.opt().ohneFreibetragCB.UserClick();
    EXPECT_FALSE(run.f.dir().Exists("DEMO_ohneFreibKommSt.opt"));
    run.opt().ohneFreibetragCB.UserClick();
    // Clicking the box again writes the switch text encoded in CP-1252.
    EXPECT_EQ(run.f.dir().Read("DEMO_ohneFreibKommSt.opt"),
              platform::ToCp1252("DEMO ohne Freibetrag für KommSt berechnen"));
  }
}

TEST(ReportEntriesTest, FormPrintOfTheL16IsConnected) {
  ProgramFixture f;
  f.dialogs().set_lenient(true);
  OpenReportEntry(f.context(), ReportEntry::kL16Form);
  f.context().windows().DruOptForm->druckOK.UserClick();
  const std::string report = f.dir().Read("tarv.doc");
  // The real L16 form printer runs here and writes tarv.doc, which must start with the CP-1252
  // form heading.
  EXPECT_EQ(report.rfind(platform::ToCp1252("Für folgende(n) Dienstnehmer"), 0), 0u) << report;
  EXPECT_TRUE(f.dialogs().Texts().empty());
}

}  // namespace
}  // namespace reports
