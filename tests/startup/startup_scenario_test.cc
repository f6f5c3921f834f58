/*
 * Drives the payroll program's start-up through scripted headless sessions and checks exit codes,
 * the window and dialog lines it prints, and the files of the data directory. UidriveSession::Run
 * takes command-line arguments and a script of steps such as expect, expect-dialog, answer, menu
 * and close. Files snapshots the data directory before and after a run, and FileChanges lists what
 * the run added or altered, optionally ignoring AutoBackup/. SetPassword stores a password in the
 * settings file, so later runs either show the login dialog or skip it. The single-instance lock
 * is tested with a forked child that runs the real start-up and waits in its main window until the
 * parent writes to a pipe.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/password_hash.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/start/payroll_main.h"
#include "store/data_folder/employer_base_name.h"
#include "store/data_folder/settings.h"
#include "testing/failing_file_system.h"
#include "testing/file_changes.h"
#include "testing/program_fixture.h"
#include "testing/run_tool.h"
#include "testing/uidrive_run.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testing_support::UidriveSession;

// A month without update notices of the main window.
constexpr char kToday[] = "--today";
// Passed after kToday in every run, so every run sees the same date.
constexpr char kJune[] = "2020-06-15";

constexpr char kDemoCreated[] =
    "Der Dienstgeber DEMO wurde angelegt und zur Bearbeitung ausgewählt";

// The files of a data directory, for comparing them before and after a run.
std::map<std::string, std::string> Files(UidriveSession& s) {
  // Maps each file below the data directory to its content; two such maps are what FileChanges
  // compares.
  return testing_support::FilesBelow(s.data().path());
}

// Stores `password` hashed in the settings of a data directory with DEMO.
void SetPassword(testing_support::TempDataDir& dir, const std::string& password) {
  // The settings are loaded with the factory password, given the new password, and saved with DEMO
  // as the last employer.
  auto start = store::LoadProgramSettings(dir.fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SetProgramPassword(start->settings, password).ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(dir.fs(), start->settings, "DEMO").ok());
}

// No employer stored yet is no damaged employer: the first start only
// announces DEMO, and a restart after the close box (which stores no
// employer) says nothing at all.
TEST(StartupScenarioTest, FirstStartAndTheRestartAfterTheCloseBoxOpenDemo) {
  UidriveSession s;
  // The first start shows the dialog announcing DEMO, which is answered. The script then checks
  // the version label and ends through the close box.
  const auto r = s.Run({kToday, kJune}, std::string("expect-dialog ") + kDemoCreated +
                                            "\n"
                                            "answer ok\n"
                                            "expect Hauptmenue.EldaModulLabel Version "
                                            "2020.12.31\n"
                                            "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Fenster: Hauptmenue")) << r.output;
  for (const char* file : {"Dezuvir.LOA", "GLOB.DAT", "DEMO.PER", "DEMO.ABR", "DEMO.ADR"}) {
    EXPECT_TRUE(s.data().Exists(file)) << file;
  }
  // The size the settings file is expected to have after a first start.
  EXPECT_EQ(s.data().Size("Dezuvir.LOA"), 416);
  // Closing through the close box stored no employer, which is why the next run opens DEMO without
  // any dialog.
  EXPECT_EQ(store::DecodeProgramSettings(s.data().Read("Dezuvir.LOA")).last_employer, "");

  // Snapshot taken before the restart. Afterwards, only AutoBackup/ may differ.
  const auto before = Files(s);
  const auto again = s.Run({kToday, kJune},
                           "expect Hauptmenue.DienstgeberLabel DEMO\n"
                           "close Hauptmenue\n");
  EXPECT_EQ(again.exit_code, 0) << again.output;
  // No line starting with "Dialog:" may appear at all, not even the DEMO announcement.
  EXPECT_EQ(again.output.find("Dialog:"), std::string::npos) << again.output;
  EXPECT_THAT(testing_support::FileChanges(before, Files(s), {"AutoBackup/"}), IsEmpty());
}

// The files beside the data directory whose names start with `stem`.
std::vector<std::string> FilesBeside(const std::filesystem::path& dir, const std::string& stem) {
  std::vector<std::string> names;
  // Lists the parent directory, which holds the data directory and its siblings. Sorting gives the
  // fixed order compared against.
  for (const auto& entry : std::filesystem::directory_iterator(dir.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(stem)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A name planted in "Dezuvir.LOA" never names files: the start falls back
// to DEMO with a message, and nothing outside the data directory (nor in
// it, beyond DEMO's protocol and backup) is written.
TEST(StartupScenarioTest, AHostileLastEmployerFallsBackToDemo) {
  UidriveSession s;
  SetPassword(s.data(), store::FactoryPassword());
  auto stored = store::LoadProgramSettings(s.data().fs(), store::FactoryPassword());
  ASSERT_TRUE(stored.ok());
  // "../" + the data directory's own name: files beside the data directory.
  const std::filesystem::path data = s.data().path();
  // For a data directory named "tmpA", the stem is "tmpA." and the hostile name is "../tmpA". Read
  // from inside the data directory, that name would point at "tmpA.PER" and "tmpA.ABR" beside it.
  const std::string stem = data.filename().string() + ".";
  const std::string hostile = "../" + data.filename().string();
  // The planted name must fit in 13 characters before it is stored.
  ASSERT_LE(hostile.size(), 13u);
  ASSERT_TRUE(store::SaveLastEmployerSettings(s.data().fs(), stored->settings, hostile).ok());
  for (const char* suffix : {"PER", "ABR"}) {  // what a start under that name would find
    // Empty decoy files, so a start that followed the planted name would find an employer to open.
    std::ofstream(data.parent_path() / (stem + suffix)).flush();
  }
  const auto before = Files(s);
  const std::string message = store::UnusableStoredEmployerText(hostile);
  const auto r = s.Run({kToday, kJune}, "expect-dialog " + message +
                                            "\nanswer ok\n"
                                            "expect Hauptmenue.DienstgeberLabel DEMO\n"
                                            "menu Hauptmenue.DSGVOProtokoll1\n"
                                            "answer ok\n"
                                            "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // Only the two decoys are there afterwards, so the run wrote nothing else beside the data
  // directory.
  EXPECT_EQ(FilesBeside(data, stem), (std::vector<std::string>{stem + "ABR", stem + "PER"}));
  for (const char* suffix : {"PER", "ABR"})
    std::filesystem::remove(data.parent_path() / (stem + suffix));
  const auto changes = testing_support::FileChanges(before, Files(s), {"AutoBackup/"});
  // The DSGVO protocol menu accounts for the two additions: a CSV report and DEMO.DSP.
  ASSERT_EQ(changes.size(), 2u) << ::testing::PrintToString(changes);
  EXPECT_TRUE(changes[0].starts_with("+ CSVBerichte/DEMO_Protokoll")) << changes[0];
  EXPECT_EQ(changes[1], "+ DEMO.DSP");
}

// A damaged "Dezuvir.LOA" stops the start with the way out, and changes
// nothing.
TEST(StartupScenarioTest, ADamagedSettingsFileStopsTheStartWithTheWayOut) {
  UidriveSession s;
  SetPassword(s.data(), store::FactoryPassword());
  // Cuts the stored settings down to their first 300 bytes. The same length is passed to
  // DamagedSettingsText to build the expected message.
  s.data().Write("Dezuvir.LOA", s.data().Read("Dezuvir.LOA").substr(0, 300));
  const auto before = Files(s);
  const std::string message = store::DamagedSettingsText(300);
  const auto r = s.Run({kToday, kJune}, "expect-dialog " + message + "\nanswer ok\n");
  // The start ends with 1 once the message is answered, and the main window never appears.
  EXPECT_EQ(r.exit_code, 1) << r.output;
  EXPECT_FALSE(r.HasLine("Fenster: Hauptmenue")) << r.output;
  EXPECT_NE(message.find("AutoBackup"), std::string::npos);
  EXPECT_NE(message.find("entfernen Sie die Datei"), std::string::npos);
  // No exclusions here, so even AutoBackup/ must stay untouched.
  EXPECT_THAT(testing_support::FileChanges(before, Files(s)), IsEmpty());
}

TEST(StartupScenarioTest, MenuItemIsFoundByItsCaptionWithBlanks) {
  UidriveSession s;
  // The menu item is addressed by its caption, blanks included. The modal DatOpenForm it opens
  // must be closed before the main window.
  const auto r = s.Run({kToday, kJune, "--lenient"},
                       "menu Hauptmenue.Dienstgeber auswählen\n"
                       "close DatOpenForm\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Fenster: DatOpenForm (modal)")) << r.output;
}

TEST(StartupScenarioTest, FailedStepUnexpectedDialogAndProgramEndGiveTheirExitCodes) {
  UidriveSession s;
  // The first start's DEMO dialog gets no answer, so the run ends with 1.
  auto r = s.Run({kToday, kJune}, "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 1) << "the DEMO message had no answer:\n" << r.output;
  r = s.Run({kToday, kJune},
            "expect Hauptmenue.DienstgeberLabel DEMO\n"
            "expect Hauptmenue.EldaModulLabel Version 1999\n");
  EXPECT_EQ(r.exit_code, 1) << r.output;
  EXPECT_TRUE(
      r.HasLine("FEHLER: Zeile 2 (expect Hauptmenue.EldaModulLabel): "
                "Hauptmenue.EldaModulLabel zeigt \"Version 2020.12.31\" statt "
                "\"Version 1999\""))
      << r.output;
  // The script does not close the window, yet with --lenient the run of the other year's program
  // still ends with 0.
  r = s.Run({kToday, kJune, "--lenient", "--program", "Vodrix2019"},
            "expect Hauptmenue.EldaModulLabel Version 2019.12.04\n");
  EXPECT_EQ(r.exit_code, 0) << "the script's end closes the main window:\n" << r.output;
}

TEST(StartupScenarioTest, LoginAcceptedRefusedAndSkipped) {
  struct Case {
    const char* name;
    const char* password;  // nullptr: factory default
    const char* script;
    bool main_shown;
  };
  // Each case gets a fresh session, so the stored password and its outcome don't leak between
  // cases.
  const Case cases[] = {
      {"accepted with Enter", "Geheim7",
       "type PasswordDlg.Password Geheim7\nkey PasswordDlg enter\nclose Hauptmenue\n", true},
      {"refused", "Geheim7",
       "type PasswordDlg.Password geheim7\nclick PasswordDlg.OKBtn\n"
       "expect-dialog Das von Ihnen eingegebene Kennwort ist falsch!\nanswer ok\n",
       false},
      {"cancelled", "Geheim7",
       "click PasswordDlg.CancelBtn\nanswer ok\n"
       "expect-dialog Das von Ihnen eingegebene Kennwort ist falsch!\n",
       false},
      {"skipped with the factory password", nullptr, "close Hauptmenue\n", true},
  };
  for (const auto& c : cases) {
    UidriveSession s;
    // Every case stores a password. A null password stands for the factory password, and with it
    // the login dialog is skipped, as the check on PasswordDlg below expects.
    if (c.password != nullptr) SetPassword(s.data(), c.password);
    if (c.password == nullptr) SetPassword(s.data(), store::FactoryPassword());
    const auto r = s.Run({kToday, kJune}, c.script);
    EXPECT_EQ(r.exit_code, 0) << c.name << "\n" << r.output;
    EXPECT_EQ(r.HasLine("Fenster: PasswordDlg (modal)"), c.password != nullptr) << c.name;
    EXPECT_EQ(r.HasLine("Fenster: Hauptmenue"), c.main_shown) << c.name << "\n" << r.output;
  }
}

// A first instance in a child process: the real start-up, which waits in
// its main window until the parent writes to (or closes) the go pipe.
pid_t StartFirstInstance(const std::filesystem::path& data, const std::filesystem::path& run,
                         int ready[2], int go[2]) {
  // The parent keeps the read end of ready and the write end of go, and closes the other two ends.
  const pid_t child = ::fork();
  if (child != 0) {
    ::close(ready[1]);
    ::close(go[0]);
    return child;
  }
  ::close(ready[0]);
  ::close(go[1]);
  // The child keeps the opposite ends: it writes to ready and reads from go.
  const int ready_fd = ready[1];
  const int go_fd = go[0];
  // Real start-up services over the data directory, with a fixed clock at 2020-06-15 09:00, a
  // recording launcher and printer, and a headless backend.
  platform::LocalFileSystem fs(data);
  ui::ScriptedDialogs dialogs(/*lenient=*/true);
  platform::FixedClock clock({2020, 6, 15, 9});
  platform::RecordingShellLauncher launcher;
  ui::RecordingPrinter printer;
  ui::HeadlessBackend backend;
  // Sends one byte to say the main window is up, then blocks. The read returns on the parent's
  // byte, or at end of file if the parent closes go. Closing the main form then lets
  // PayrollProgramMain return.
  backend.Then([&] {
    (void)::write(ready_fd, "r", 1);
    char signal = 0;
    (void)::read(go_fd, &signal, 1);
    backend.application()->main_form()->Close();
  });
  // Stays 100 if PayrollProgramMain throws, so the parent's exit check fails. _exit then ends the
  // child without running the inherited test framework's exit handlers.
  int code = 100;
  try {
    code = shell::PayrollProgramMain(
        calc::TaxYear2020(), shell::Services{fs, dialogs, clock, launcher, backend, printer}, run);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "first instance: %s\n", e.what());
  }
  ::_exit(code);
}

TEST(StartupScenarioTest, SecondInstanceIsRefusedWith255UnlessMultiStartIsOn) {
  UidriveSession s;
  SetPassword(s.data(), store::FactoryPassword());
  int ready[2], go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t first = StartFirstInstance(s.data().path(), s.runtime_dir(), ready, go);
  char r = 0;
  // Blocks until the child has reached its main window, so the lock is held from here on.
  ASSERT_EQ(::read(ready[0], &r, 1), 1) << "the first instance runs";

  // The second start shows the "already running" dialog, which is answered, and ends with 255
  // without a main window.
  auto second = s.Run({kToday, kJune}, "answer ok\n");
  EXPECT_EQ(second.exit_code, 255) << second.output;
  EXPECT_TRUE(second.HasLine(
      "Dialog: Die Lohnverrechnung 2020 läuft bereits und kann nicht gleichzeitig zwei mal "
      "gestartet werden!"))
      << second.output;
  EXPECT_FALSE(second.HasLine("Fenster: Hauptmenue"));
  // The other year's program is not refused while the first instance runs.
  auto other_year = s.Run({kToday, kJune, "--program", "Vodrix2019"}, "close Hauptmenue\n");
  EXPECT_EQ(other_year.exit_code, 0) << "the other year runs beside it:\n" << other_year.output;

  // An empty LohnvMultiStart.cfg in the data directory allows a second start. It is removed again
  // so the later checks see the lock in force.
  s.data().Write("LohnvMultiStart.cfg", "");
  auto multi = s.Run({kToday, kJune}, "close Hauptmenue\n");
  EXPECT_EQ(multi.exit_code, 0) << multi.output;
  ASSERT_TRUE(std::filesystem::remove(s.data().path() / "LohnvMultiStart.cfg"));

  // Releases the child, then reaps it and requires a clean exit with 0.
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  int status = 0;
  ::waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Once the first instance has ended, a new start succeeds.
  auto after = s.Run({kToday, kJune}, "close Hauptmenue\n");
  EXPECT_EQ(after.exit_code, 0) << "the lock is free after the first ended:\n" << after.output;
  ::close(ready[0]);
  ::close(go[1]);
}

// Without a display that answers, the real program says so in one German
// line and ends with 1: no Qt message, no abort.
TEST(StartupScenarioTest, MissingOrStaleDisplayEndsWithOneGermanLine) {
  struct Case {
    std::vector<std::string> environment;
    std::string line;
  };
  // Three cases: no display variable set, an X display that does not answer, and a Wayland display
  // that does not exist.
  const Case cases[] = {
      {{},
       "Keine grafische Anzeige gefunden: Das Programm braucht eine Anzeige (DISPLAY oder "
       "WAYLAND_DISPLAY ist nicht gesetzt)."},
      {{"DISPLAY=:987"},
       "Keine grafische Anzeige erreichbar: Das Programm braucht eine Anzeige, aber die "
       "genannte Anzeige antwortet nicht (DISPLAY=:987)."},
      {{"WAYLAND_DISPLAY=vodrix-nirgends"},
       "Keine grafische Anzeige erreichbar: Das Programm braucht eine Anzeige, aber die "
       "genannte Anzeige antwortet nicht (WAYLAND_DISPLAY=vodrix-nirgends)."},
  };
  for (const Case& c : cases) {
    testing_support::TempDataDir dir;
    std::vector<std::string> environment = c.environment;
    // Each run gets the temporary directory as its runtime directory.
    environment.push_back("XDG_RUNTIME_DIR=" + dir.path().string());
    const auto r = testing_support::RunToolWith(
        dir.path(), environment, {testing_support::BuildTreePath("apps/Vodrix2020").string()});
    EXPECT_EQ(r.exit_code, 1) << c.line << "\n" << r.err;
    // Standard error must be exactly the one expected line, and standard output must stay empty.
    EXPECT_EQ(r.err, c.line + "\n");
    EXPECT_EQ(r.out, "");
  }
}

}  // namespace
