// The main window's commands and the start wizard driven by the scripts
// beside this file, checked in the driver's output and in the files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/settings.h"
#include "testing/failing_file_system.h"
#include "testing/file_changes.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::TempDataDir;
using testing_support::UidriveResult;
using testing_support::UidriveSession;

// A day without update notices of the main window.
constexpr char kToday[] = "2020-06-15";

// Reads the named script from the folder given by VODRIX_COMMAND_SCRIPTS in binary mode, so its
// line endings reach the driver as written.
std::string Script(const std::string& name) {
  std::ifstream in(std::string(VODRIX_COMMAND_SCRIPTS) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `base` is the current employer, so the program starts without messages.
// Its files carry the whole name (a new employer's name is cut to fit).
void PrepareEmployer(TempDataDir& dir, const std::string& base) {
  // The employee and payroll files start empty and the address file holds an empty record, so all
  // three files of the employer exist before the program starts.
  dir.Write(base + ".PER", "");
  dir.Write(base + ".ABR", "");
  dir.Write(base + ".ADR", store::EmptyAddressRecord());
  // Settings are loaded with the factory password and then saved with `base` as the last employer,
  // which is what makes the driven program open it at start.
  auto start = store::LoadProgramSettings(dir.fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(dir.fs(), start->settings, base).ok());
}

// Every run that goes through here gets the same `--today` date, so the main window's start
// behaves the same from run to run.
UidriveResult RunOnToday(UidriveSession& s, const std::string& script) {
  return s.Run({"--today", kToday}, script);
}

// Where the driven program finds the programs it starts: beside itself.
std::string ProgramFolder() { return testing_support::UidrivePath().parent_path().string(); }

// The driver's lines about the shell, in order.
std::vector<std::string> ShellLines(const UidriveResult& r) {
  // Keeps every output line that begins with "Shell ", which covers both "Shell startet:" (a
  // program started) and "Shell öffnet:" (a file, folder or address opened); rfind from position 0
  // tests only the prefix.
  std::vector<std::string> lines;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("Shell ", 0) == 0) lines.push_back(line);
  }
  return lines;
}

// Five marker files stand for writers that are still busy; the release script must remove every
// one of them.
TEST(CommandScenarioTest, ReleaseOfATenCharacterEmployerLetsItsWritersWorkAgain) {
  UidriveSession s;
  PrepareEmployer(s.data(), "KLEINFIRMA");
  // The markers as the writers name them: base and suffix cut to 13.
  const std::vector<std::string> markers = {"KLEINFIRMA.SA", "KLEINFIRMA.SP", "KLEINFIRMA.SD",
                                            "KLEINFIRMA.SS", "KLEINFIRMA.SK"};
  // Each marker holds the text the writers put in it.
  for (const std::string& marker : markers) s.data().Write(marker, "Daten (Typ) bearbeiten");
  const auto r = RunOnToday(s, Script("release_ten_characters.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const std::string& marker : markers) EXPECT_FALSE(s.data().Exists(marker)) << marker;
  // The employee file, written empty by PrepareEmployer, holds 2420 bytes after the run.
  EXPECT_EQ(s.data().Size("KLEINFIRMA.PER"), 2420);
  // The protocol marker was released too: the second opening is recorded,
  // the first (under the marker) was skipped.
  EXPECT_EQ(testing_support::ProtocolActions(s.data().fs(), "KLEINFIRMA"),
            std::vector<std::string>{"Dienstnehmer und Abrechnung öffnen "});
}

// A left marker the disk will not remove: the release names it with the
// cause, says nothing of released data, and the marker stays.
TEST(CommandScenarioTest, ReleaseNamesALeftMarkerItCannotRemove) {
  UidriveSession s;
  PrepareEmployer(s.data(), "DEMO");
  // With this switch file present the welcome panel stays hidden, as the start-wizard tests below
  // show.
  s.data().Write("keinStartAssistent2020.opt", "x");
  s.data().Write("DEMO.SAB", "Daten (Typ) bearbeiten");
  // `--fail-removal` makes removing DEMO.SAB fail, so the release meets a marker it cannot delete;
  // the run must still end with exit code 0.
  const auto r = s.Run({"--today", kToday, "--fail-removal", "DEMO.SAB"},
                       Script("release_marker_not_removed.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_FALSE(r.HasLine("Dialog: Daten wurden freigegeben.")) << r.output;
  EXPECT_TRUE(s.data().Exists("DEMO.SAB"));
}

// Five records are stored. Those for 12 2012 and the two for 3 2015 fall within the deletion up to
// 201503, while the records for 4 2015 and 1 2020 must stay, in their order.
TEST(CommandScenarioTest, DataProtectionDeletionRemovesThePayrollUpToTheChosenMonth) {
  UidriveSession s;
  PrepareEmployer(s.data(), "DEMO");
  using testing_support::SamplePayroll;
  const std::vector<store::PayrollRecord> kept = {SamplePayroll(1, 4, 2015),
                                                  SamplePayroll(1, 1, 2020)};
  testing_support::WritePayrollFile(
      s.data().fs(), "DEMO",
      std::vector{SamplePayroll(1, 12, 2012), kept[0], SamplePayroll(1, 3, 2015),
                  SamplePayroll(2, 3, 2015, 1), kept[1]});
  // The employee file is read beforehand so the test can show that the deletion leaves it byte for
  // byte unchanged.
  const std::string employees = s.data().Read("DEMO.PER");
  const auto r = RunOnToday(s, Script("data_deletion.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("DEMO.ABR"), testing_support::PayrollFileBytes(kept));
  EXPECT_EQ(s.data().Read("DEMO.PER"), employees);
  EXPECT_EQ(testing_support::ProtocolActions(s.data().fs(), "DEMO"),
            std::vector<std::string>{"DSGVO Daten löschen bis 201503"});
  // No marker may be left once the deletion has ended.
  EXPECT_FALSE(s.data().Exists("DEMO.SAB"));
}

// Maps each file below the data folder to its contents; two such snapshots are compared by
// FileChanges.
std::map<std::string, std::string> Files(UidriveSession& s) {
  return testing_support::FilesBelow(s.data().path());
}

// The driver's dialog lines that name `text`.
std::vector<std::string> DialogsNaming(const UidriveResult& r, const std::string& text) {
  // Collects every "Dialog: " line that contains `text` anywhere after the prefix.
  std::vector<std::string> lines;
  std::istringstream in(r.output);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("Dialog: ") && line.find(text) != std::string::npos) {
      lines.push_back(line);
    }
  }
  return lines;
}

// A folder named DEMO.SDP takes the name of the file the protocol entry needs, so every step that
// writes the protocol has to refuse.
TEST(CommandScenarioTest, WhereNoProtocolEntryCanBeWrittenNothingIsDone) {
  UidriveSession s;
  PrepareEmployer(s.data(), "DEMO");
  s.data().Write("keinStartAssistent2020.opt", "x");
  ASSERT_TRUE(s.data().fs().MakeDirectories("DEMO.SDP"));
  using testing_support::SamplePayroll;
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", std::vector{SamplePayroll(1, 3, 2015)});
  // An entry older than a year, so that the purge at the start is due.
  const platform::FixedClock years_ago({2018, 5, 20, 9, 0, 0, 0, 0});
  // The 2018 entry is older than a year and the May 2020 entry is not, so the purge at start has
  // something to remove and the export has something to write.
  ASSERT_TRUE(store::AppendProtocolEntry(s.data().fs(), years_ago, "DEMO", "Bericht Y", 1, 0, 0));
  const platform::FixedClock last_month({2020, 5, 20, 9, 0, 0, 0, 0});
  ASSERT_TRUE(store::AppendProtocolEntry(s.data().fs(), last_month, "DEMO", "Bericht X", 1, 0, 0));
  // An earlier report file is present, so the report step has a file it could overwrite.
  s.data().Write("tarv.doc", "Bericht von gestern\r\n");
  // Snapshot before the run; afterwards nothing may differ except below AutoBackup/.
  const auto before = Files(s);
  const auto r = RunOnToday(s, Script("protocol_marker_failure.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The purge, the export, the report and the deletion: each one says why.
  EXPECT_EQ(DialogsNaming(r, "DEMO.SDP").size(), 4u) << r.output;
  // No program is started and no file or address is opened.
  EXPECT_TRUE(ShellLines(r).empty()) << r.output;
  EXPECT_THAT(testing_support::FileChanges(before, Files(s), {"AutoBackup/"}),
              ::testing::IsEmpty());
}

// Exports on 11 January and 1 November at the same time of day, and a
// second one in the same second: three files, none replaced.
TEST(CommandScenarioTest, ProtocolExportsNeverReplaceEachOther) {
  // Two separate runs on different days, the second exporting twice. File names carry the date and
  // the time 09:00:00, and an export that would take an existing name gets "_2".
  UidriveSession s;
  PrepareEmployer(s.data(), "DEMO");
  s.data().Write("keinStartAssistent2020.opt", "x");
  const std::string export_twice =
      "menu Hauptmenue.DSGVOProtokoll1\nanswer ok\n"
      "menu Hauptmenue.DSGVOProtokoll1\nanswer ok\nclose Hauptmenue\n";
  // The January run writes one file; the November changes are measured against the snapshot taken
  // after it.
  auto r = s.Run({"--today", "2020-01-11", "--lenient"},
                 "menu Hauptmenue.DSGVOProtokoll1\nanswer ok\nclose Hauptmenue\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto january = Files(s);
  r = s.Run({"--today", "2020-11-01", "--lenient"}, export_twice);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_THAT(
      testing_support::FileChanges(january, Files(s), {"AutoBackup/"}),
      ::testing::ElementsAre("+ CSVBerichte/DEMO_Protokoll20201101090000.csv",
                             "+ CSVBerichte/DEMO_Protokoll20201101090000_2.csv", "* DEMO.DSP"));
  // The January export is still there, untouched by the later runs.
  EXPECT_TRUE(s.data().Exists("CSVBerichte/DEMO_Protokoll20200111090000.csv"));
  const std::string second = s.data().Read("CSVBerichte/DEMO_Protokoll20201101090000_2.csv");
  // The second export contains the first export's own query entry, with the time written without
  // leading zeros.
  EXPECT_NE(second.find("1.11.2020 9:0:0;DSGVO-Protokoll abfragen"), std::string::npos);
}

// Switching backup off writes the switch file with its fixed text and creates no AutoBackup
// folder. Switching it on removes the file, and the backup then creates the folder.
TEST(CommandScenarioTest, BackupSwitchOffRemindsAtTheEndAndOnBacksUpAgain) {
  UidriveSession s;
  PrepareEmployer(s.data(), "DEMO");
  s.data().Write("keinStartAssistent2020.opt", "x");
  auto r = RunOnToday(s, Script("backup_off.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("stopAutoBackup.cfg"), "Autobackup ausgeschaltet!");
  EXPECT_FALSE(s.data().fs().DirectoryExists("AutoBackup"));
  r = RunOnToday(s, Script("backup_on.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_FALSE(s.data().Exists("stopAutoBackup.cfg"));
  EXPECT_TRUE(s.data().fs().DirectoryExists("AutoBackup"));
}

// The employer name has an umlaut, which must survive in the file name, in the CP1252 file
// contents and in the quoted editor argument.
TEST(CommandScenarioTest, NotesFileIsWrittenOnceAndOpenedInTheTextEditor) {
  UidriveSession s;
  PrepareEmployer(s.data(), "MÜHLE");
  s.data().Write("keinStartAssistent2020.opt", "x");
  const auto r = RunOnToday(s, Script("notes.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The file holds its header exactly once, although the editor is started twice with it.
  EXPECT_EQ(s.data().Read("MÜHLE_Vodrix_Notizen.TXT"),
            platform::ToCp1252("Meine Notizen zu Vodrix \"MÜHLE\": \r\n"));
  const std::string start =
      "Shell startet: " + ProgramFolder() + "/tarvTEdit \"MÜHLE_Vodrix_Notizen.TXT\"";
  EXPECT_EQ(ShellLines(r), (std::vector<std::string>{start, start}));
}

TEST(CommandScenarioTest, ShellStartsCarryTheirExactArguments) {
  UidriveSession s;
  // The trailing space of "ACME " must survive in every quoted argument, in the folder name and in
  // the protocol.
  PrepareEmployer(s.data(), "ACME ");
  s.data().Write("keinStartAssistent2020.opt", "x");
  const std::string data = s.data().path().string();
  const std::string own_folder = data + "/meinOrdner_Vodrix_ACME ";
  // After the script, the clipboard field must hold the employer's own folder with a trailing
  // slash.
  const auto r = RunOnToday(s, Script("shell_starts.uid") + "expect Hauptmenue.tempClipBoardEdit " +
                                   own_folder + "/\nclose Hauptmenue\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Every started program lies beside the driven program; the calculator, the web address and the
  // opened folders and files are named by their full paths instead.
  const std::string started = "Shell startet: " + ProgramFolder() + "/";
  EXPECT_EQ(ShellLines(r), (std::vector<std::string>{
                               started + "Ostrilo \"ACME \"",
                               started + "Ostrilo \"ACME \"",
                               started + "Grendak \"ACME \"",
                               started + "Pelvana \"ACME \" \"0\"",
                               started + "Quorvant \"ACME \"",
                               started + "tarvBackup \"Vodrix\"",
                               started + "Vodrix2019",
                               started + "TeamViewerQS_de \"ACME \"",
                               started + "tarvTEdit \"ElUeNoti.TXT\"",
                               "Shell startet: /usr/bin/gnome-calculator",
                               "Shell öffnet: https://www.elda.at/",
                               "Shell öffnet: " + data + "/ELDA",
                               "Shell öffnet: " + data + "/HTML/mBGM.pdf",
                               started + "Navrel \"304\" \"580\"",
                               "Shell öffnet: " + own_folder,
                           }))
      << r.output;
  // Opening the own folder also created it.
  EXPECT_TRUE(std::filesystem::is_directory(own_folder));
  // Only five of the shell starts leave a protocol entry, in this order.
  EXPECT_EQ(testing_support::ProtocolActions(s.data().fs(), "ACME "),
            (std::vector<std::string>{"Ostrilo bearbeiten ", "Kostenstellendaten bearbeiten",
                                      "Daten sichern und wiederherstellen ",
                                      "Vorjahresdaten bearbeiten2019",
                                      "https://www.elda.at/ gestartet "}));
}

// The script runs the wizard from the welcome panel, opens two video files, and ticks the box that
// writes the switch file with its fixed text.
TEST(CommandScenarioTest, StartWizardFromTheWelcomePanelAndItsSwitchFile) {
  UidriveSession s;
  PrepareEmployer(s.data(), "DEMO");
  auto r = RunOnToday(s, Script("start_wizard.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("keinStartAssistent2020.opt"),
            "StartAssistent 2020 nicht mehr anzeigen!");
  const std::string videos = "Shell öffnet: " + ProgramFolder() + "/S-Videos/";
  EXPECT_EQ(ShellLines(r), (std::vector<std::string>{videos + "NeuenDN-anlegen.exe",
                                                     videos + "Dienstgeber_anlegen.exe"}))
      << r.output;
  // The next start shows no welcome panel.
  r = RunOnToday(s, "expect Hauptmenue.StarterPanel.visible 0\nclose Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
}

// Answering "Nein" and ending with "Beenden" must leave no switch file behind.
TEST(CommandScenarioTest, StartWizardWithoutSlidingKeptOnNoAndEndedByBeenden) {
  UidriveSession s;
  PrepareEmployer(s.data(), "DEMO");
  auto r = RunOnToday(s, Script("start_wizard_plain.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_FALSE(s.data().Exists("keinStartAssistent2020.opt"));
  // "Nein" wrote nothing: the welcome panel returns at the next start.
  r = RunOnToday(s, "expect Hauptmenue.StarterPanel.visible 1\nclose Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
}

}  // namespace
