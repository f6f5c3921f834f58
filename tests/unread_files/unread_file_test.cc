// Every window that reads a stored file and writes it back, on a disk on
// which one look, opening or read of that file fails as the window reads
// it: the save that follows leaves the file byte for byte as it is and
// says why, while a window that read the file, read it again, or found no
// file saves as it always did.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "companions/children_pers_form.h"
#include "companions/data_module_program.h"
#include "companions/grendak_opt_form.h"
#include "companions/locations_pers_form.h"
#include "companions/ostrilo_main.h"
#include "companions/pelvana_main.h"
#include "payroll/calculators/urlaubs_abfindung_form.h"
#include "payroll/panels/elda_panel_store.h"
#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "reports/dispatch/report_entries.h"
#include "reports/output/report_text_writer.h"
#include "reports/windows/dru_opt_form.h"
#include "reports/windows/druck_show_form.h"
#include "reports/windows/show_report_file.h"
#include "shell/employer/adresse_form.h"
#include "shell/employer/dga_daten_form.h"
#include "shell/start/program.h"
#include "store/records/address_record.h"
#include "store/records/child_record.h"
#include "store/records/employee_record.h"
#include "store/records/location_record.h"
#include "testing/employee_window.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace {

using testing_support::NamesTheFailure;
using testing_support::ProgramFixture;

// What a row's steps are told: when the window begins to read the file
// and when it has read it, and whether it reads it once more (the
// employee chosen again, the window opened again) before the save.
struct Steps {
  std::function<void()> arm;
  std::function<void()> opened;
  bool again = false;
};

struct Row {
  const char* window;
  const char* file;  // the stored file whose read fails
  // Puts the stored files, a non-default value in the file among them.
  std::function<void(ProgramFixture&)> prepare;
  // Opens the window (arm, read, opened), changes a value and saves.
  std::function<void(ProgramFixture&, const Steps&)> steps;
  // What a save after the failed read names (its first dialog begins so);
  // nothing where it has nothing of the clerk's to refuse: the window did
  // not open, shows what it read before, or nothing was changed.
  std::optional<std::string> unread_text;
  // Whether a missing file is made by the save.
  bool made_when_missing = true;
  // The bytes a save after the failed read keeps; the file's own unless
  // given.
  std::function<std::string(ProgramFixture&)> kept = nullptr;
};

constexpr char kNoFile[] = "(keine Datei)";

std::string Bytes(ProgramFixture& f, const std::string& name) {
  return f.dir().Exists(name) ? f.dir().Read(name) : std::string(kNoFile);
}

store::EmployeeRecord Named(std::int32_t pers_nr, const char* name) {
  store::EmployeeRecord e = testing_support::Clerk(pers_nr, 3000);
  e.fam_name = name;
  return e;
}

// The store of a registration whose nationality is not the reset's "AUT".
std::string StoredEldaLine() {
  std::vector<std::string> values;
  for (const payroll::EldaStoreField& field : payroll::EldaStoreFields()) {
    values.emplace_back(field.reset_text);
  }
  values[1] = "01.02.2020";
  values[5] = "DEU";
  return payroll::EncodeEldaPanelLine(values);
}

void PrepareEmployees(ProgramFixture& f) {
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO",
                                     std::vector{Named(1, "Huber"), Named(2, "Maier")});
  f.dir().Write("DEMO_EldaVM_1.DAT", StoredEldaLine());
  f.dir().Write("DEMO_EldaVM_2.DAT", StoredEldaLine());
}

// The employee window shown, with `shown_first` chosen first where not 0;
// `pers_nr` chosen as the window reads the file, then a street typed (and
// a date in the notification panel of an employee chosen first) and saved.
void ChooseAndSave(ProgramFixture& f, const Steps& s, std::int32_t shown_first,
                   std::int32_t pers_nr) {
  testing_support::RunEmployeeWindow(f, [&](payroll::TPersForm& w) {
    if (shown_first != 0) testing_support::ChooseEmployee(w, shown_first);
    s.arm();
    testing_support::ChooseEmployee(w, pers_nr);
    s.opened();
    if (s.again) testing_support::ChooseEmployee(w, pers_nr);
    w.Ed("StrasseEdit").UserType("Neugasse 1");
    if (shown_first == 0) {
      w.Ctl("BitBtn1").UserClick();
      w.Ed("ADAT").UserType("01.03.2020");
    }
    w.Ctl("Button2").UserClick();
  });
}

// The employee file, and the panel store of the employee shown before:
// neither his record nor employee 2's takes what was typed for employee 2.
std::string EmployeesAndFirstPanel(ProgramFixture& f) {
  return Bytes(f, "DEMO.PER") + Bytes(f, "DEMO_EldaVM_1.DAT");
}

void PrepareAccountSet(ProgramFixture& f) {
  f.dir().Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit1=6610\r\nedit3=6620\r\n");
  f.dir().Write("K_LG.txt", "  6000 L\xF6hne\r\n");
}

// An account and a note typed over stored ones, and "Speichern".
void RunGrendak(ProgramFixture& f, const Steps& s) {
  ui::Application app(f.backend());
  const companions::Services services{f.services().fs, f.dialogs(), f.backend()};
  s.arm();
  auto form = std::make_unique<companions::TGrendakOptForm>(app, services);
  form->Show();
  s.opened();
  if (s.again) {
    form = std::make_unique<companions::TGrendakOptForm>(app, services);
    form->Show();
  }
  form->fields()[2]->UserType("4711");
  static_cast<ui::Memo&>(*form->Find("MemoLG")).UserType("  4711 Neu\n");
  form->Find("Button1")->UserClick();
}

store::ChildRecord Child() {
  store::ChildRecord child;
  child.id = 3;
  child.parent_pers_nr = 12;
  child.fam_name = "Muster";
  child.vorname = "Eva";
  return child;
}

store::LocationRecord Location() {
  store::LocationRecord location;
  location.number = 2;
  location.name = "Filiale Graz";
  location.strasse = "Annenstraße 1";
  return location;
}

// A data module's editor: the first record of its list chosen as the
// window reads the file, its name typed anew and saved.
template <typename Form>
void ChooseRecordAndSave(ProgramFixture& f, const Steps& s, const companions::DataModuleKind& kind,
                         std::int32_t parent) {
  companions::DataModuleProgram program(kind, f.services(), {"DEMO", parent});
  Form form(program);
  form.Show();
  s.arm();
  form.PersonalNrComboBox.UserSelect(0);
  s.opened();
  if (s.again) form.PersonalNrComboBox.UserSelect(0);
  form.FamNameEdit.UserSetText("Neu");
  form.FocusControl(&form.Button2);
  form.Button2.UserClick();
}

// The report options window shown for the payslips, then opened for them
// again as the window reads the options: a read that fails ends that
// opening and leaves the window as it was shown. The address lines, which
// the payslips show, typed anew, and "OK".
void OpenReportOptionsAndOk(ProgramFixture& f, const Steps& s) {
  app::ProgramContext& program = f.context();
  reports::OpenReportEntry(program, app::ReportEntry::kPayslips);
  s.arm();
  reports::OpenReportEntry(program, app::ReportEntry::kPayslips);
  s.opened();
  if (s.again) reports::OpenReportEntry(program, app::ReportEntry::kPayslips);
  reports::TDruOptForm& options = *program.windows().DruOptForm;
  options.ZeilenEdit.SetText("8");
  options.druckOK.UserClick();
}

// A report of one line shown in the viewer as the window reads the font,
// and the viewer closed, which saves the font it shows.
void ShowReportAndClose(ProgramFixture& f, const Steps& s) {
  reports::ReportViewerHost& host = f.viewers();
  const auto show = [&] {
    reports::ReportTextWriter writer;
    writer.TextLines("Zeile\r\n");
    EXPECT_TRUE(reports::SaveReport(host.fs(), writer));
    return reports::ShowReportFile(host);
  };
  s.arm();
  reports::TDruckShowForm* viewer = show();
  s.opened();
  if (s.again) viewer = show();
  ASSERT_NE(viewer, nullptr);
  viewer->SpeedButton5.UserClick();
}

// The holiday compensation's calculator shown as it reads the divisor, and
// the divisor's field passed through, which saves it.
void ShowHolidayCalculatorAndLeaveTheDivisor(ProgramFixture& f, const Steps& s) {
  payroll::TUrlaubsAbfindungForm& u = *f.context().windows().UrlaubsAbfindungForm;
  u.UrlaubsAnspruchEdit.SetText("28");  // proposes no divisor of its own
  s.arm();
  u.Show();
  s.opened();
  if (s.again) {
    u.Hide();
    u.Show();
  }
  u.TageEdit.UserFocus();
  u.UrlaubsAnspruchEdit.UserFocus();
}

void PrepareAddress(ProgramFixture& f) {
  f.dir().Write("DEMO.ADR", store::EncodeAddressRecord(testing_support::SampleEmployerAddress()));
}

// The employer window opened (modal) as it reads the address, its street
// typed anew and saved.
void OpenAddressAndSave(ProgramFixture& f, const Steps& s) {
  shell::Program& program = f.program();
  f.backend().Then([&] {
    s.opened();
    shell::TAdresseForm& form = *program.windows().AdresseForm;
    form.StrasseEdit.UserType("Neugasse 1");
    form.Button1.UserClick();
    if (form.visible()) form.UserClose();
  });
  s.arm();
  shell::OpenAdresseForm(program);
  s.opened();
  if (s.again) shell::OpenAdresseForm(program);
}

// The Vienna levy window shown as it reads the levy data, a count typed
// and "OK".
void ShowLevyDataAndOk(ProgramFixture& f, const Steps& s) {
  shell::TDGAdatenForm& w = *f.program().windows().DGAdatenForm;
  s.arm();
  w.Show();
  s.opened();
  if (s.again) {
    w.Hide();
    w.Show();
  }
  w.Field(14).UserType("3");
  w.weiterButton.UserClick();
}

std::vector<Row> Rows() {
  return {
      {"Versichertenmeldung (Dienstnehmer ausgewählt)", "DEMO_EldaVM_1.DAT", PrepareEmployees,
       [](ProgramFixture& f, const Steps& s) { ChooseAndSave(f, s, 0, 1); },
       payroll::kEldaStoreUnreadText},
      {"Stammdaten mit mBGM und Versichertenmeldung des gezeigten Dienstnehmers", "DEMO.PER",
       PrepareEmployees, [](ProgramFixture& f, const Steps& s) { ChooseAndSave(f, s, 1, 2); },
       payroll::UnreadEmployeeText(2, "", false), false, EmployeesAndFirstPanel},
      {"Kontierung (K_Vodrix.ini)", "K_Vodrix.ini", PrepareAccountSet, RunGrendak,
       companions::kGrendakUnreadText},
      {"Kontierung (K_Vodrix.JNL)", "K_Vodrix.JNL", PrepareAccountSet, RunGrendak,
       companions::kGrendakUnreadText, false,
       [](ProgramFixture& f) { return Bytes(f, "K_Vodrix.ini") + Bytes(f, "K_LG.txt"); }},
      {"Kontierung (K_LG.txt)", "K_LG.txt", PrepareAccountSet, RunGrendak,
       companions::kGrendakUnreadText},
      {"Kinder-Daten", "DEMO.KIN",
       [](ProgramFixture& f) { f.dir().Write("DEMO.KIN", store::EncodeChildRecord(Child())); },
       [](ProgramFixture& f, const Steps& s) {
         ChooseRecordAndSave<companions::children::TPersForm>(f, s, companions::kPelvana, 12);
       },
       companions::kRecordUnreadText, false},
      {"Standort-Daten", "DEMO.STO",
       [](ProgramFixture& f) {
         f.dir().Write("DEMO.STO", store::EncodeLocationRecord(Location()));
       },
       [](ProgramFixture& f, const Steps& s) {
         ChooseRecordAndSave<companions::locations::TPersForm>(f, s, companions::kOstrilo, 0);
       },
       companions::kRecordUnreadText, false},
      {"Dienstgeber-Daten", "DEMO.ADR", PrepareAddress, OpenAddressAndSave, std::nullopt, false},
      {"DGA-Daten", "DEMODGAOpt.dat",
       [](ProgramFixture& f) { f.dir().Write("DEMODGAOpt.dat", "7" + std::string(59, ';')); },
       ShowLevyDataAndOk, "Die gespeicherten DGA-Daten konnten nicht gelesen werden"},
      {"Berichtsoptionen", "DEMODruOpt.dat",
       [](ProgramFixture& f) {
         f.dir().Write("DEMODruOpt.dat", "2,5;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0");
       },
       OpenReportOptionsAndOk, reports::kReportOptionsUnreadText},
      // As another program writes it; the viewer writes it back without ";".
      {"Berichtsschrift", "BerichtFont.dat",
       [](ProgramFixture& f) { f.dir().Write("BerichtFont.dat", "Courier New;"); },
       ShowReportAndClose, std::nullopt},
      // As another program writes it; the window writes it back without ";"
      // as the clerk passes through the field.
      {"Urlaubsersatzleistung (Teiler)", "DEMOUrlErsatzTage.dat",
       [](ProgramFixture& f) { f.dir().Write("DEMOUrlErsatzTage.dat", "24;"); },
       ShowHolidayCalculatorAndLeaveTheDivisor, std::nullopt},
  };
}

struct Outcome {
  std::vector<std::string> opening;  // the dialogs until the window had read the file
  std::vector<std::string> saving;   // the dialogs after
  std::string kept;                  // what the row keeps, after the save
  int reads = 0;                     // the file's looks, openings and reads as it was read
};

// One run of the row: `fail_at` 0 reads with no failure, else that read
// of the file fails with `err`; `missing` runs without the file.
Outcome RunRow(const Row& row, int err, int fail_at, bool again, bool missing = false) {
  ProgramFixture f;
  f.dialogs().set_lenient(true);
  testing_support::LookFailingFileSystem fs(f.dir().path());
  f.UseFileSystem(&fs);
  row.prepare(f);
  if (missing) std::filesystem::remove(f.dir().path() / row.file);
  Outcome out;
  bool opened = false;
  Steps steps;
  steps.arm = [&] {
    fs.ArmReads(row.file, err, fail_at == 0 ? std::numeric_limits<int>::max() : fail_at);
  };
  steps.opened = [&] {
    if (opened) return;
    opened = true;
    out.reads = fs.steps();
    fs.Disarm();
    out.opening = f.dialogs().Texts();
    f.dialogs().ClearShown();
  };
  steps.again = again;
  row.steps(f, steps);
  out.saving = f.dialogs().Texts();
  out.kept = row.kept ? row.kept(f) : Bytes(f, row.file);
  return out;
}

// The run in which read `fail_at` of the row's file failed with `err`,
// against the run without a failure and the bytes as stored.
void CheckFailedRead(const Row& row, const Outcome& clean, const std::string& kept, int err,
                     int fail_at) {
  const Outcome failed = RunRow(row, err, fail_at, false);
  // A step whose failure a look undid (a journal that is surely missing),
  // or a window that read the file once more by itself: it read the file
  // after all.
  const bool as_read = failed.kept == clean.kept && failed.saving == clean.saving;
  if (failed.opening == clean.opening) {
    EXPECT_TRUE(as_read) << "a failed read passed in silence";
  } else {
    EXPECT_TRUE(NamesTheFailure(failed.opening, row.file, err)) << "the failed read is not named";
  }
  if (!as_read) {
    EXPECT_TRUE(failed.kept == kept) << "written over after a failed read";
    if (row.unread_text) {
      const std::string said = failed.saving.empty() ? "" : failed.saving.front();
      EXPECT_EQ(said.substr(0, row.unread_text->size()), *row.unread_text) << said;
    }
  }
  EXPECT_TRUE(RunRow(row, err, fail_at, true).kept != kept) << "read again, but not saved";
}

TEST(UnreadFileTest, AWindowThatCouldNotReadAStoredFileNeverSavesOverIt) {
  for (const Row& row : Rows()) {
    SCOPED_TRACE(row.window);
    ProgramFixture stored;
    row.prepare(stored);
    const std::string kept = row.kept ? row.kept(stored) : Bytes(stored, row.file);
    const Outcome clean = RunRow(row, EIO, 0, false);
    ASSERT_GT(clean.reads, 0) << "the window never reads " << row.file;
    EXPECT_TRUE(clean.kept != kept) << "a window that read the file saves nothing";
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= clean.reads; ++fail_at) {
        SCOPED_TRACE("look, opening or read " + std::to_string(fail_at) + " of " + row.file + ": " +
                     platform::OsErrorReason(err));
        CheckFailedRead(row, clean, kept, err, fail_at);
      }
    }
    if (row.made_when_missing) {
      EXPECT_NE(RunRow(row, EIO, 0, false, true).kept, kNoFile) << "a missing file is not made";
    }
  }
}

}  // namespace
