/*
 * Tests PayrollProgramMain through ProgramFixture, which runs the program on a data directory,
 * lock directory and clock of its own. Answers queued with dialogs().Queue are taken by the
 * dialogs the program shows, and steps given to backend().Then act as the user inside the running
 * program. Each test prepares files, calls RunStartUp and then checks the exit code, the log of
 * shown windows, the dialog texts and the files left behind. Together they cover the order of the
 * start's windows, the cleanup of temporaries, finishing a journaled deletion, the employee
 * window's late building, the login, a damaged settings file and the single-instance lock.
 */
#include "shell/start/payroll_main.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "payroll/window/employee_chooser.h"
#include "payroll/window/pers_form.h"
#include "platform/files/single_instance.h"
#include "platform/files/temporary_files.h"
#include "platform/password_hash.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/start/password_dlg.h"
#include "store/data_folder/settings.h"
#include "store/record_files/record_bytes.h"
#include "store/records/employee_store.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

// A day on which the main window shows no update notice at its first
// showing, so that only the start-up's own dialogs appear.
constexpr platform::DateTime kQuietDay = {2020, 6, 15, 10, 0, 0, 0, 1};

// The windows of the start in their order, with their captions (the main
// window's as its first showing sets it). The employee window is not among
// them: it is built when first opened.
const std::vector<std::pair<std::string, std::string>> kStartWindows = {
    {"Hauptmenue", "tarvello Lohnverrechnung - Version 2020 - Lst"},
    {"WartenForm", " tarvello Lohnverrechnung"},
    {"KalenderForm", "Kalender"},
    {"DatenForm", "Daten"},
    {"DZForm", "  DZ Dienstgeberzuschlag"},
    {"DGAdatenForm", "  DGA-Daten erfassen"},
    {"UrlaubsAbfindungForm", "Ersatzleistungen für Urlaubsentgelt berechnen"},
    {"TagesLohnsteuerForm", "Lohnsteuer für Tageslohn berechnen"},
    {"BuchgBelegForm", "Dokumente"},
    {"PDFSpeichernUnterForm", "Speichern unter"},
    {"PDFvorbereitenForm", "PDF-Datei erstellen"},
    {"sendenAnDruckerForm", "Bericht an den Drucker senden"},
    {"PersFormLohnarten", "mehr Lohnarten"},
    {"PasswordDlg", "Anmelden bei tarvello Lohnverrechnung"},
    {"DruckansichtL16_2007Form", "Jahreslohnzettel mit Formular L16"},
    {"RueckVerrAV56Form", "Rückverrechnung geringf. DN C14"},
    {"TeilGehaltForm", "Gehalt berechnen"},
    {"SonderzahlungForm", "Sonderzahlung berechnen"},
    {"PDFAuswahlForm", "PDF erstellen oder per e-Mail senden"},
    {"VideosForm", "Schulungsvideos ansehen"},
    {"StartAssistentForm", "Start-Assistent"},
    {"DruckShowForm", "Bericht"},
    {"DruOptForm", "Optionen für Bericht"},
    {"DatOpenForm", "  Dienstgeber auswählen"},
    {"AdresseForm", "Dienstgeber-Daten bearbeiten"},
    {"EditElUeForm", "Editor für elektronische Übermittlung der Lohnzettel"},
};

// Writes "Dezuvir.LOA" for employer DEMO with the given stored password
// field (a hash, or an old clear text).
void StorePassword(ProgramFixture& f, const std::string& stored) {
  // Loads the settings as the start would, so that only the password field changes; saving them as
  // DEMO's also makes DEMO the employer the start opens.
  auto start = store::LoadProgramSettings(f.dir().fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  start->settings.password = stored;
  ASSERT_TRUE(store::SaveLastEmployerSettings(f.dir().fs(), start->settings, "DEMO").ok());
}

// On an empty data directory the start creates employer DEMO, and the single queued "ok" answers
// that notice. The step lists the application's forms once the main window runs, so windows built
// later, such as the employee window, are not in the list.
TEST(PayrollProgramMainTest, FirstStartCreatesTheWindowsInOrderAndRunsUntilTheMainWindowCloses) {
  ProgramFixture f(calc::TaxYear2020(), kQuietDay);
  f.dialogs().Queue("ok");
  std::vector<std::pair<std::string, std::string>> windows;
  f.backend().Then([&] {
    auto& main = f.Window<THauptmenue>("THauptmenue");
    for (ui::Form* form : main.app().forms()) windows.emplace_back(form->name(), form->caption());
    EXPECT_EQ(main.app().title(), "Lohnverrechnung 2020");
    EXPECT_EQ(main.EldaModulLabel.caption(), "Version 2020.12.31");
    EXPECT_FALSE(main.app().FindForm("WartenForm")->visible()) << "the splash closed itself";
    main.UserClose();
  });
  EXPECT_EQ(f.RunStartUp(), 0);
  EXPECT_EQ(windows, kStartWindows);
  // Only the splash and the main window are shown, so a first start shows no password dialog.
  EXPECT_EQ(f.backend().shown_log(), (std::vector<std::string>{"WartenForm", "Hauptmenue"}));
  EXPECT_EQ(f.dialogs().Texts(), std::vector<std::string>{"Der Dienstgeber DEMO wurde angelegt "
                                                          "und zur Bearbeitung ausgewählt"});
  EXPECT_EQ(f.dir().Size("Dezuvir.LOA"), 416);
  EXPECT_EQ(f.dir().Size("GLOB.DAT"), 3252);
  // A fresh lock object for the same name and directory can only be acquired if the finished run
  // released its own.
  platform::SingleInstanceLock again("Lohnverrechnung 2020", f.lock_dir());
  EXPECT_TRUE(again.Acquire().value()) << "the lock is released at the end";
}

TEST(PayrollProgramMainTest, StartRemovesTemporariesOfEndedProgramsOnly) {
  ProgramFixture f(calc::TaxYear2020(), kQuietDay);
  // The child exits at once and is reaped, so its pid belongs to a program that has surely ended,
  // while the running file carries this test's own live pid.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  const std::string host = platform::ThisHost();
  // Temporary names carry the pid and the host between "~" marks. The start deletes the file of
  // the ended pid in the data directory and in ELDA, and keeps the one whose pid still runs.
  const std::string ended =
      "DEMO.ABR.~" + std::to_string(child) + "~" + host + "~0123456789abcdef.tmp";
  const std::string running =
      "DEMO.PER.~" + std::to_string(::getpid()) + "~" + host + "~0123456789abcdef.tmp";
  f.dir().Write(ended, "halb");
  f.dir().Write("ELDA/" + ended, "halb");
  f.dir().Write(running, "wird geschrieben");
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  f.backend().Then([&] { f.Window<THauptmenue>("THauptmenue").UserClose(); });
  EXPECT_EQ(f.RunStartUp(), 0);
  EXPECT_FALSE(f.dir().Exists(ended));
  EXPECT_FALSE(f.dir().Exists("ELDA/" + ended));
  EXPECT_TRUE(f.dir().Exists(running));
}

TEST(PayrollProgramMainTest, EndMenuItemWritesTheSettings) {
  ProgramFixture f(calc::TaxYear2020(), kQuietDay);
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  f.backend().Then([&] {
    // Empties the settings file while the program runs, so the check after the run passes only if
    // the end menu item wrote it anew with DEMO as the last employer.
    f.dir().Write("Dezuvir.LOA", "");
    f.Window<THauptmenue>("THauptmenue").Beenden1.UserClick();
  });
  EXPECT_EQ(f.RunStartUp(), 0);
  EXPECT_EQ(store::DecodeProgramSettings(f.dir().Read("Dezuvir.LOA")).last_employer, "DEMO");
}

// Makes ACME, with the employees 1 and 3, the last employer.
void StartOnAcme(ProgramFixture& f) {
  // Gives ACME the employees 1 and 3 and an empty payroll file. With ACME saved as the last
  // employer the start opens it instead of creating DEMO, so the tests that use this need no
  // queued answer for that notice.
  const std::vector<store::EmployeeRecord> employees = {testing_support::SampleEmployee(1),
                                                        testing_support::SampleEmployee(3)};
  testing_support::WriteEmployeeFile(f.dir().fs(), "ACME", employees);
  f.dir().Write("ACME.ABR", "");
  auto start = store::LoadProgramSettings(f.dir().fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(f.dir().fs(), start->settings, "ACME").ok());
}

// The real file system on a disk too full to replace ACME.PER.
class FullForTheEmployeeFile : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

 protected:
  // Only the replacement of ACME.PER by its temporary fails; every other replacement goes on to
  // the real file system.
  platform::Status BeforeReplace(const std::filesystem::path& temp,
                                 const std::filesystem::path& target) override {
    if (target.filename() == "ACME.PER") return platform::Status::Error("Datenträger voll");
    return LocalFileSystem::BeforeReplace(temp, target);
  }
};

// A deletion decided by a program that ended before it could rewrite the
// employee file is finished by the next start, as a writer would.
TEST(PayrollProgramMainTest, StartFinishesADeletionAnEndedProgramDecided) {
  ProgramFixture f(calc::TaxYear2020(), kQuietDay);
  StartOnAcme(f);
  testing_support::WritePayrollFile(f.dir().fs(), "ACME",
                                    std::vector{testing_support::SamplePayroll(1, 1, 2020),
                                                testing_support::SamplePayroll(3, 1, 2020)});
  {
    // The deletion through the full disk cannot rewrite ACME.PER, so it leaves its decision in
    // ACME.PER.JNL and a message that it is done at the next access. The scope ends this file
    // system before the program starts on the plain one.
    FullForTheEmployeeFile full(f.dir().path());
    const auto deleted = store::DeleteEmployeeWithPayroll(full, "ACME", 1);
    ASSERT_EQ(deleted.messages.size(), 1u);
    ASSERT_NE(deleted.messages[0].find("wird beim nächsten Zugriff"), std::string::npos);
  }
  ASSERT_TRUE(f.dir().Exists("ACME.PER.JNL"));
  f.backend().Then([&] { f.Window<THauptmenue>("THauptmenue").UserClose(); });
  EXPECT_EQ(f.RunStartUp(), 0);
  // After the start both files hold only employee 3's data and both journals are gone, so the
  // start applied the whole decided deletion to the employee file and the payroll file.
  EXPECT_TRUE(f.dir().Read("ACME.PER") ==
              testing_support::EmployeeFileBytes(std::vector{testing_support::SampleEmployee(3)}))
      << "employee 1 is still on disk";
  EXPECT_TRUE(f.dir().Read("ACME.ABR") == testing_support::PayrollFileBytes(std::vector{
                                              testing_support::SamplePayroll(3, 1, 2020)}));
  EXPECT_FALSE(f.dir().Exists("ACME.PER.JNL"));
  EXPECT_FALSE(f.dir().Exists("ACME.ABR.JNL"));
}

// Opens the employee window from the main window, runs `steps` in it and
// closes it.
void OpenEmployeeWindow(ProgramFixture& f, const std::function<void(payroll::TPersForm&)>& steps) {
  // The step is queued before the click, so it is waiting when the window opens. steps is copied
  // into it, so it still exists if the step runs after this function has returned.
  f.backend().Then([&f, steps] {
    auto& window = f.Window<payroll::TPersForm>("PersForm");
    steps(window);
    window.Close();
  });
  f.Window<THauptmenue>("THauptmenue").DienstnehmerundAbrechnung1.UserClick();
}

TEST(PayrollProgramMainTest, TheEmployeeWindowIsBuiltWithTheEmployersDataWhenFirstOpened) {
  ProgramFixture f(calc::TaxYear2020(), kQuietDay);
  StartOnAcme(f);
  // Starts as true, so the check below fails if the step never runs.
  bool built_at_start = true;
  std::vector<std::string> chooser;
  std::string employer, next_number;
  f.backend().Then([&] {
    auto& main = f.Window<THauptmenue>("THauptmenue");
    built_at_start = main.app().FindForm("PersForm") != nullptr;
    OpenEmployeeWindow(f, [&](payroll::TPersForm& w) {
      chooser = w.Combo("PersonalNrComboBox").Items();
      employer = w.Lbl("DG_Label").caption();
      next_number = w.Text("PersNrEdit");
    });
    main.UserClose();
  });
  EXPECT_EQ(f.RunStartUp(), 0);
  EXPECT_FALSE(built_at_start);
  EXPECT_EQ(chooser, payroll::EmployeeChooserItems(std::vector<payroll::ChooserEntry>{
                         {testing_support::SampleEmployee(1).fam_name, 1},
                         {testing_support::SampleEmployee(3).fam_name, 3}}));
  EXPECT_EQ(employer, "ACME");
  // Employees 1 and 3 exist, and the next number is 4: one past the highest, not the free number 2
  // and not the count plus one, which would be 3.
  EXPECT_EQ(next_number, "4");
  // The streamed text is evaluated only when the expectation fails, so front() is only called on a
  // non-empty vector.
  EXPECT_TRUE(f.dialogs().Texts().empty()) << f.dialogs().Texts().front();
}

// A damaged employee file is told when the employee window opens, the
// first time as every time after, and not during the start.
TEST(PayrollProgramMainTest, ADamagedEmployeeFileIsToldAtEachOpeningOfTheEmployeeWindowAlike) {
  ProgramFixture f(calc::TaxYear2020(), kQuietDay);
  StartOnAcme(f);
  // Appending four bytes damages ACME.PER before the start.
  f.dir().Write("ACME.PER", f.dir().Read("ACME.PER") + "Rest");
  std::vector<std::vector<std::string>> told;
  f.backend().Then([&] {
    auto& main = f.Window<THauptmenue>("THauptmenue");
    // told[0] holds what the start itself showed. Each opening clears the shown list and queues
    // two answers, so told[1] and told[2] hold exactly what the first and the second opening
    // showed.
    told.push_back(f.dialogs().Texts());
    for (int opening = 0; opening < 2; ++opening) {
      f.dialogs().ClearShown();
      for (int answer = 0; answer < 2; ++answer) f.dialogs().Queue("ok");
      OpenEmployeeWindow(f, [](payroll::TPersForm&) {});
      told.push_back(f.dialogs().Texts());
    }
    main.UserClose();
  });
  EXPECT_EQ(f.RunStartUp(), 0);
  ASSERT_EQ(told.size(), 3u);
  EXPECT_TRUE(told[0].empty()) << told[0].front();
  EXPECT_FALSE(told[1].empty());
  EXPECT_EQ(told[1], told[2]);
}

// One login scenario: what the settings file holds, what is typed, and whether the main window
// must follow.
struct LoginCase {
  const char* name;
  std::string stored;  // the password field of "Dezuvir.LOA"
  std::string typed;   // "" with cancel = true clicks "Abbrechen"
  bool cancel;
  bool accepted;
};

TEST(PayrollProgramMainTest, LoginAcceptsOnlyTheExactPassword) {
  // The hash is made once and stored in every hashed case; each case then runs in a fixture of its
  // own.
  const std::string hash = platform::HashPassword("Geheim1").value();
  const std::vector<LoginCase> cases = {
      {"exact entry", hash, "Geheim1", false, true},
      {"other case", hash, "geheim1", false, false},
      {"stored password is a prefix of the entry", hash, "Geheim12", false, false},
      {"cancelled", hash, "", true, false},
      {"old clear-text password", "Alt99", "Alt99", false, true},
  };
  for (const auto& c : cases) {
    ProgramFixture f(calc::TaxYear2020(), kQuietDay);
    StorePassword(f, c.stored);
    f.backend().Then([&] {
      auto& dlg = f.Window<TPasswordDlg>("TPasswordDlg");
      EXPECT_EQ(dlg.Password.Text(), "") << c.name;
      EXPECT_EQ(dlg.Password.password_char(), U'*');
      dlg.Password.UserType(c.typed);
      (c.cancel ? dlg.CancelBtn : dlg.OKBtn).UserClick();
    });
    // An accepted login reaches the main window, which the step closes. A refused one shows the
    // wrong-password message, which the queued "ok" answers, and the run still ends with 0.
    if (c.accepted) {
      f.backend().Then([&] { f.Window<THauptmenue>("THauptmenue").UserClose(); });
    } else {
      f.dialogs().Queue("ok");
    }
    EXPECT_EQ(f.RunStartUp(), 0) << c.name;
    EXPECT_TRUE(f.backend().AllStepsUsed()) << c.name;
    // The last shown window tells the outcome, because a refused login ends the run without
    // showing the main window.
    const bool main_shown = f.backend().shown_log().back() == "Hauptmenue";
    EXPECT_EQ(main_shown, c.accepted) << c.name;
    if (!c.accepted) {
      EXPECT_EQ(f.dialogs().Texts(),
                std::vector<std::string>{"Das von Ihnen eingegebene Kennwort ist falsch!"})
          << c.name;
    }
    const std::string now_stored =
        store::DecodeProgramSettings(f.dir().Read("Dezuvir.LOA")).password;
    // A stored hash stays a hash whatever happens, and the clear-text "Alt99" becomes a hash once
    // it is accepted.
    EXPECT_TRUE(platform::IsPasswordHash(now_stored) == (c.accepted || c.stored == hash))
        << c.name << ": a matching clear-text password is stored hashed";
  }
}

TEST(PayrollProgramMainTest, FactoryPasswordSkipsTheLogin) {
  ProgramFixture f(calc::TaxYear2020(), kQuietDay);
  // With the factory password stored as a hash, no password dialog step is queued, and the log
  // proves that none was shown.
  StorePassword(f, platform::HashPassword(store::FactoryPassword()).value());
  f.backend().Then([&] { f.Window<THauptmenue>("THauptmenue").UserClose(); });
  EXPECT_EQ(f.RunStartUp(), 0);
  EXPECT_EQ(f.backend().shown_log(), (std::vector<std::string>{"WartenForm", "Hauptmenue"}));
}

TEST(PayrollProgramMainTest, DamagedSettingsFileEndsTheStartWithItsMessage) {
  ProgramFixture f(calc::TaxYear2020(), kQuietDay);
  // An empty settings file is damaged. The start shows one error with DamagedSettingsText(0),
  // shows no window and returns 1, and it leaves the file at size 0 instead of rewriting it.
  f.dir().Write("Dezuvir.LOA", "");
  f.dialogs().Queue("ok");
  EXPECT_EQ(f.RunStartUp(), 1);
  ASSERT_EQ(f.dialogs().shown().size(), 1u);
  EXPECT_EQ(f.dialogs().shown()[0].kind, ui::ScriptedDialogs::Kind::kError);
  EXPECT_EQ(f.dialogs().Texts()[0], store::DamagedSettingsText(0));
  EXPECT_TRUE(f.backend().shown_log().empty()) << "no login and no main window";
  EXPECT_EQ(f.dir().Size("Dezuvir.LOA"), 0);
}

TEST(PayrollProgramMainTest, SecondInstanceOfTheYearIsRefusedUnlessMultiStartIsOn) {
  // Runs for both years with the fixture's own day. While this year's lock is held the start
  // returns 255 with the message naming the year, and the held lock of the other year changes
  // nothing.
  for (const calc::TaxYear* year : {&calc::TaxYear2020(), &calc::TaxYear2019()}) {
    ProgramFixture f(*year);
    platform::SingleInstanceLock first(year->ProgramTitle(), f.lock_dir());
    ASSERT_TRUE(first.Acquire().value());
    platform::SingleInstanceLock other_year(
        year->year == 2020 ? "Lohnverrechnung 2019" : "Lohnverrechnung 2020", f.lock_dir());
    ASSERT_TRUE(other_year.Acquire().value()) << "the other year does not matter";
    f.dialogs().Queue("ok");
    EXPECT_EQ(f.RunStartUp(), 255);
    EXPECT_EQ(f.dialogs().Texts(),
              std::vector<std::string>{"Die Lohnverrechnung " + std::to_string(year->year) +
                                       " läuft bereits und kann nicht gleichzeitig zwei mal "
                                       "gestartet werden!"});
    // The refusal comes before the settings are read or written.
    EXPECT_FALSE(f.dir().Exists("Dezuvir.LOA")) << "no settings file is touched";

    // With the switch file present the start ignores the held lock. The dialogs of this run are
    // not queued one by one, so the dialogs are set lenient.
    f.dir().Write("LohnvMultiStart.cfg", "");
    f.dialogs().ClearShown();
    f.dialogs().set_lenient(true);
    f.backend().Then([&] {
      auto& main = f.Window<THauptmenue>("THauptmenue");
      EXPECT_EQ(main.EldaModulLabel.caption(), "Version " + year->version_text);
      EXPECT_EQ(main.app().title(), year->ProgramTitle());
      main.UserClose();
    });
    EXPECT_EQ(f.RunStartUp(), 0) << "with the switch file any number may run";
  }
}

}  // namespace
}  // namespace shell
