// The main window's employer and documents windows end to end, and its
// notice on an injected day: the running payroll program driven by uidrive
// scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "store/data_folder/auto_backup.h"
#include "store/data_folder/employer_base_name.h"
#include "store/data_folder/settings.h"
#include "store/records/address_record.h"
#include "testing/failing_file_system.h"
#include "testing/file_changes.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"

namespace {

using ::testing::ElementsAre;
using testing_support::ProtocolActions;
using testing_support::TempDataDir;
using testing_support::UidriveSession;

// A day without update notices; the driver's clock stands at 9:00.
constexpr char kToday[] = "2020-06-15";
// Same day as kToday, at the driver's fixed 9:00 clock, so BackupFolderName yields the folders the
// program makes; the deletion folders stamped 20200615-090000 below come from the same moment.
constexpr platform::DateTime kStartTime = {2020, 6, 15, 9, 0, 0, 0, 0};

// Employers `names` exist; `current` is the last one worked on, so the
// program starts without messages.
void PrepareEmployers(TempDataDir& dir, const std::vector<std::string>& names,
                      const std::string& current) {
  // CreateEmployer lays out each employer's files. The settings are then rewritten with `current`
  // as last employer, so the program opens on it.
  for (const std::string& name : names) {
    ASSERT_TRUE(store::CreateEmployer(dir.fs(), name).ok()) << name;
  }
  auto start = store::LoadProgramSettings(dir.fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(dir.fs(), start->settings, current).ok());
}

// A snapshot of every file below the data directory, keyed by path, for FileChanges to compare.
std::map<std::string, std::string> Files(UidriveSession& s) {
  return testing_support::FilesBelow(s.data().path());
}

// The last employer as the program settings file holds it after the run.
std::string LastEmployer(TempDataDir& dir) {
  return store::DecodeProgramSettings(dir.Read("Dezuvir.LOA")).last_employer;
}

TEST(EmployerScenarioTest, CreatesAValidNameAndRefusesTheOthers) {
  UidriveSession s;
  PrepareEmployers(s.data(), {"DEMO"}, "DEMO");
  // The name is checked as typed and again on Button1. "A." is refused for its dot, "Firma_012"
  // for having nine characters, "A&B" for the ampersand, and "demo" because DEMO exists despite
  // the different case. " Bäckerei " is accepted without its outer spaces.
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.neu\n"
                       "expect DatOpenForm.Edit1.color $00B7FFFF\n"
                       "expect DatOpenForm.Label4 DEMO\n"
                       "type DatOpenForm.Edit1 A.\n"
                       "expect-dialog Punkte und Sonderzeichen im Dienstgeber-Namen nicht "
                       "erlaubt!\n"
                       "answer ok\n"
                       "click DatOpenForm.Button1\n"
                       "expect-dialog Punkte und Sonderzeichen im Firma-Namen nicht erlaubt!\n"
                       "answer ok\n"
                       "type DatOpenForm.Edit1 Firma_012\n"
                       "click DatOpenForm.Button1\n"
                       "expect-dialog Dienstgeber-Name maximal 8 Zeichen!\n"
                       "answer ok\n"
                       "type DatOpenForm.Edit1 A&B\n"
                       "click DatOpenForm.Button1\n"
                       "expect-dialog Punkte und Sonderzeichen im Firma-Namen nicht erlaubt!\n"
                       "answer ok\n"
                       "type DatOpenForm.Edit1 demo\n"
                       "click DatOpenForm.Button1\n"
                       "expect-dialog Ein Dienstgeber mit diesem Namen existiert bereits!\n"
                       "answer ok\n"
                       "type DatOpenForm.Edit1  Bäckerei \n"
                       "click DatOpenForm.Button1\n"
                       "expect-dialog Der Dienstgeber Bäckerei wurde angelegt und zur Bearbeitung "
                       "ausgewählt\n"
                       "answer ok\n"
                       "expect-dialog Wollen Sie jetzt gleich die Daten des neuen Dienstgebers "
                       "bearbeiten?\n"
                       "answer no\n"
                       "expect Hauptmenue.DienstgeberLabel Bäckerei\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // The created employer's files exist under the trimmed name, and neither refused name left a
  // payroll file.
  for (const char* file : {"Bäckerei.PER", "Bäckerei.ABR", "Bäckerei.ADR"}) {
    EXPECT_TRUE(s.data().Exists(file)) << file;
  }
  EXPECT_FALSE(s.data().Exists("A.PER"));
  EXPECT_FALSE(s.data().Exists("Firma_012.PER"));
  EXPECT_EQ(LastEmployer(s.data()), "Bäckerei");
  EXPECT_TRUE(s.data().fs().DirectoryExists("Vodrix-DOKUMENTE_Bäckerei"));
  EXPECT_EQ(ProtocolActions(s.data().fs(), "Bäckerei"),
            std::vector<std::string>{"Dienstgeber anlegen "});
  // Four clicks were refused (A., Firma_012, A&B and demo), hence four entries.
  EXPECT_EQ(ProtocolActions(s.data().fs(), "DEMO"),
            std::vector<std::string>(4, "Dienstgeber anlegen "))
      << "each refused name is protocolled for the employer still current";
  EXPECT_FALSE(s.data().fs().DirectoryExists(store::BackupFolderName("", "DEMO", kStartTime)))
      << "creating makes no backup of the previous employer";
}

TEST(EmployerScenarioTest, SelectingBacksUpTheCurrentEmployerFirst) {
  UidriveSession s;
  PrepareEmployers(s.data(), {"DEMO", "ACME", "Beta Bau"}, "DEMO");
  // SpeedButton19 and the menu open the same selection list. Choosing a listed file disables
  // Button1; Button3 or a double click selects, and each switch backs up the employer being left.
  const auto r = s.Run({"--today", kToday},
                       "click Hauptmenue.SpeedButton19\n"
                       "expect DatOpenForm.FileListBox1.count 3\n"
                       "choose DatOpenForm.FileListBox1 Beta Bau.ABR\n"
                       "expect DatOpenForm.Button1.enabled 0\n"
                       "click DatOpenForm.Button3\n"
                       "expect Hauptmenue.DienstgeberLabel Beta Bau\n"
                       "menu Hauptmenue.Dienstgeberauswhlen1\n"
                       "expect DatOpenForm.Label4 Beta Bau\n"
                       "choose DatOpenForm.FileListBox1 ACME.ABR\n"
                       "dblclick DatOpenForm.FileListBox1\n"
                       "expect Hauptmenue.DienstgeberLabel ACME\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(LastEmployer(s.data()), "ACME");
  // DEMO is backed up when Beta Bau is chosen, and Beta Bau when ACME is. Both folders carry
  // kStartTime because the driver's clock stays at 9:00.
  const std::string demo_backup = store::BackupFolderName("", "DEMO", kStartTime);
  for (const char* file : {"DEMO.PER", "DEMO.ABR", "DEMO.ADR", "Dezuvir.LOA"}) {
    EXPECT_TRUE(s.data().Exists(demo_backup + "/" + file)) << file;
  }
  EXPECT_TRUE(
      s.data().Exists(store::BackupFolderName("", "Beta Bau", kStartTime) + "/Beta Bau.PER"));
  // Each selected employer gets exactly one opening entry and its documents folder.
  EXPECT_EQ(ProtocolActions(s.data().fs(), "Beta Bau"),
            std::vector<std::string>{"Dienstgeber öffnen "});
  EXPECT_EQ(ProtocolActions(s.data().fs(), "ACME"),
            std::vector<std::string>{"Dienstgeber öffnen "});
  EXPECT_TRUE(s.data().fs().DirectoryExists("Vodrix-DOKUMENTE_Beta Bau"));
  EXPECT_TRUE(s.data().fs().DirectoryExists("Vodrix-DOKUMENTE_ACME"));
}

TEST(EmployerScenarioTest, DeletesAnotherEmployerButNeitherDemoNorTheCurrentOne) {
  UidriveSession s;
  // Names differ in case from the fixed ones: "demo" is still refused as the demo employer and
  // "acme" as current, though the settings say ACME.
  PrepareEmployers(s.data(), {"demo", "acme", "BETA"}, "ACME");
  // Extra files carrying BETA's name, to see them leave with the employer.
  s.data().Write("BETA.STO", "");
  s.data().Write("BETA.DSP", "");
  s.data().Write("BETA.KIN", "");
  // The first "no" keeps BETA. The second click asks again, and "yes" deletes it, leaving two
  // listed employers with ACME still current.
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.Dienstgeberauswhlen1\n"
                       "choose DatOpenForm.FileListBox1 demo.ABR\n"
                       "click DatOpenForm.Button4\n"
                       "expect-dialog DEMO-Dienstgeber kann nicht gelöscht werden!\n"
                       "answer ok\n"
                       "choose DatOpenForm.FileListBox1 acme.ABR\n"
                       "click DatOpenForm.Button4\n"
                       "expect-dialog Derzeit ausgewählter Dienstgeber kann nicht gelöscht "
                       "werden!\n"
                       "answer ok\n"
                       "choose DatOpenForm.FileListBox1 BETA.ABR\n"
                       "click DatOpenForm.Button4\n"
                       "expect-dialog Dienstgeber BETA wirklich löschen?\n"
                       "answer no\n"
                       "click DatOpenForm.Button4\n"
                       "expect-dialog Dienstgeber BETA wirklich löschen?\n"
                       "answer yes\n"
                       "expect-dialog Die übrigen Dateien und Ordner des Dienstgebers BETA "
                       "(Protokoll, Optionen, Notizen, Dokumente und andere) wurden in den "
                       "Ordner \"Geloeschte_Dienstgeber/BETA_20200615-090000\" verschoben.\n"
                       "answer ok\n"
                       "expect DatOpenForm.FileListBox1.count 2\n"
                       "expect DatOpenForm.Label4 ACME\n"
                       "click DatOpenForm.Button2\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // None of BETA's six files stays in the data directory, and its .DSP and .KIN files reappear in
  // the dated folder.
  for (const char* file :
       {"BETA.PER", "BETA.ABR", "BETA.ADR", "BETA.STO", "BETA.DSP", "BETA.KIN"}) {
    EXPECT_FALSE(s.data().Exists(file)) << file;
  }
  EXPECT_TRUE(s.data().Exists("Geloeschte_Dienstgeber/BETA_20200615-090000/BETA.DSP"));
  EXPECT_TRUE(s.data().Exists("Geloeschte_Dienstgeber/BETA_20200615-090000/BETA.KIN"));
  for (const char* file : {"demo.ABR", "acme.ABR"}) EXPECT_TRUE(s.data().Exists(file)) << file;
}

// A payroll file whose stem is longer than 13 characters, or holds a dot,
// stands for no employer: it can be neither selected nor deleted, and the
// employers whose files its cut or shortened name would reach keep them.
TEST(EmployerScenarioTest, AListedNameThatNamesOtherFilesIsRefused) {
  // Worked cases: LANGERNAME12345 cut to 13 characters is LANGERNAME123, whose three files exist,
  // and A.B cut at its dot is the employer A.
  UidriveSession s;
  PrepareEmployers(s.data(), {"DEMO", "A"}, "DEMO");
  for (const char* file : {"LANGERNAME123.PER", "LANGERNAME123.ABR", "LANGERNAME123.ADR",
                           "LANGERNAME12345.ABR", "A.B.ABR"}) {
    s.data().Write(file, "");
  }
  const auto before = Files(s);
  // Deleting either name is refused with its own text. Button3 with A.B still chosen refuses the
  // selection too, so DEMO stays current, and the window is closed rather than answered.
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.Dienstgeberauswhlen1\n"
                       "choose DatOpenForm.FileListBox1 LANGERNAME12345.ABR\n"
                       "click DatOpenForm.Button4\n"
                       "expect-dialog " +
                           store::UnusableListedEmployerText("LANGERNAME12345.ABR") +
                           "\n"
                           "answer ok\n"
                           "choose DatOpenForm.FileListBox1 A.B.ABR\n"
                           "click DatOpenForm.Button4\n"
                           "expect-dialog " +
                           store::UnusableListedEmployerText("A.B.ABR") +
                           "\n"
                           "answer ok\n"
                           "click DatOpenForm.Button3\n"
                           "expect-dialog " +
                           store::UnusableListedEmployerText("A.B.ABR") +
                           "\n"
                           "answer ok\n"
                           "expect Hauptmenue.DienstgeberLabel DEMO\n"
                           "close DatOpenForm\n"
                           "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // Only the refused selection's protocol entry for the employer still
  // current, and the backups.
  EXPECT_THAT(testing_support::FileChanges(before, Files(s), {"AutoBackup/"}),
              ElementsAre("+ DEMO.DSP"));
  // The refused selection leaves the stored last employer unchanged.
  EXPECT_EQ(LastEmployer(s.data()), "DEMO");
}

// Deleting an employer moves what else carries its name away, so a new
// employer of that name starts empty: no notification store, children,
// protocol, options, notes or folders of the old one.
TEST(EmployerScenarioTest, AReCreatedEmployerStartsEmpty) {
  UidriveSession s;
  // ALT2 begins with ALT, so its file checks that deleting ALT leaves another employer's files
  // that begin alike.
  PrepareEmployers(s.data(), {"DEMO", "ALT", "ALT2"}, "DEMO");
  // Files and folders carrying ALT's name beyond its payroll files, each with distinct content.
  const std::string old_employee_files[] = {"ALT.DSP",
                                            "ALT.KIN",
                                            "ALT_EldaVM_1.DAT",
                                            "ALTDruOpt.dat",
                                            "ALT_PersNr_1/Vertrag.pdf",
                                            "ALT_PersNr_1_Notizen.TXT",
                                            "Vodrix-DOKUMENTE_ALT/1.pdf"};
  for (const std::string& file : old_employee_files) s.data().Write(file, "alt: " + file);
  const store::EmployeeRecord employee = testing_support::SampleEmployee(1);
  const store::PayrollRecord march = testing_support::SamplePayroll(1, 3, 2020);
  // One employee and one March period make ALT's payroll files non-empty, so the re-created ones
  // can be told apart by their size of 0.
  testing_support::WriteEmployeeFile(s.data().fs(), "ALT", {&employee, 1});
  testing_support::WritePayrollFile(s.data().fs(), "ALT", {&march, 1});
  s.data().Write("ALT2_EldaVM_1.DAT", "bleibt");
  const auto before = Files(s);
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.Dienstgeberauswhlen1\n"
                       "choose DatOpenForm.FileListBox1 ALT.ABR\n"
                       "click DatOpenForm.Button4\n"
                       "expect-dialog Dienstgeber ALT wirklich löschen?\n"
                       "answer yes\n"
                       "expect-dialog Die übrigen Dateien und Ordner des Dienstgebers ALT*\n"
                       "answer ok\n"
                       "type DatOpenForm.Edit1 ALT\n"
                       "click DatOpenForm.Button1\n"
                       "expect-dialog Der Dienstgeber ALT wurde angelegt und zur Bearbeitung "
                       "ausgewählt\n"
                       "answer ok\n"
                       "expect-dialog Wollen Sie jetzt gleich die Daten des neuen Dienstgebers "
                       "bearbeiten?\n"
                       "answer no\n"
                       "expect Hauptmenue.DienstgeberLabel ALT\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  const std::string folder = "Geloeschte_Dienstgeber/ALT_20200615-090000/";
  // FileChanges marks changed paths "* ", removed "- " and added "+ ". ALT.DSP counts as changed,
  // not removed, because creating the new ALT writes a fresh protocol at the same path.
  std::vector<std::string> expected = {"* ALT.ABR", "* ALT.DSP", "* ALT.PER"};
  for (const std::string& file : old_employee_files) {
    // Every old file moves: it is removed from its place and added under the folder.
    if (file != "ALT.DSP") expected.push_back("- " + file);
    expected.push_back("+ " + folder + file);
  }
  // The settings change because ALT becomes current.
  expected.push_back("* Dezuvir.LOA");
  // Sorted by path with the two-character mark skipped, e.g. "- ALT.KIN" sorts as "ALT.KIN".
  std::sort(expected.begin(), expected.end(),
            [](const std::string& a, const std::string& b) { return a.substr(2) < b.substr(2); });
  EXPECT_EQ(testing_support::FileChanges(before, Files(s), {"AutoBackup/"}), expected);
  // The new employer's files are those of a new employer.
  EXPECT_EQ(s.data().Size("ALT.PER"), 0);
  EXPECT_EQ(s.data().Size("ALT.ABR"), 0);
  EXPECT_EQ(ProtocolActions(s.data().fs(), "ALT"),
            std::vector<std::string>{"Dienstgeber anlegen "});
  // The old protocol survives in the folder with its content.
  EXPECT_EQ(s.data().Read(folder + "ALT.DSP"), "alt: ALT.DSP");
  EXPECT_EQ(s.data().Read("ALT2_EldaVM_1.DAT"), "bleibt");
}

TEST(EmployerScenarioTest, DocumentsWindowOpensByNumberInTheFixedOrder) {
  UidriveSession s;
  PrepareEmployers(s.data(), {"DEMO", "ACME"}, "ACME");
  // Three documents: number 12 in two types and 13 only as .docx.
  ASSERT_TRUE(s.data().fs().MakeDirectories("Vodrix-DOKUMENTE_ACME"));
  for (const char* file : {"12.pdf", "12.jpg", "13.docx"}) {
    s.data().Write(std::string("Vodrix-DOKUMENTE_ACME/") + file, "x");
  }
  // Number 12 is shown once before and once after choosing PDF. The PDF type stays for 13, whose
  // only document is .docx, so the not-available dialog appears.
  const auto r = s.Run({"--today", kToday},
                       "click Hauptmenue.SpeedButton33\n"
                       "expect BuchgBelegForm.FileListBox1.count 3\n"
                       "type BuchgBelegForm.BuchungNrEdit 12\n"
                       "click BuchgBelegForm.AnzeigenButton\n"
                       "choose BuchgBelegForm.DateiTypCombobox PDF\n"
                       "click BuchgBelegForm.AnzeigenButton\n"
                       "type BuchgBelegForm.BuchungNrEdit 13\n"
                       "click BuchgBelegForm.AnzeigenButton\n"
                       "expect-dialog Kein Dokument mit dieser Personalnummer verfügbar!\n"
                       "answer ok\n"
                       "click BuchgBelegForm.SpeedButton4\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // Opened documents are reported as shell lines naming the full path below the data directory.
  const std::string folder = (s.data().path() / "Vodrix-DOKUMENTE_ACME").string();
  EXPECT_TRUE(r.HasLine("Shell öffnet: " + folder + "/12.jpg")) << r.output;
  EXPECT_TRUE(r.HasLine("Shell öffnet: " + folder + "/12.pdf")) << r.output;
  // The .docx of number 13 is never opened.
  EXPECT_EQ(r.output.find("13.docx"), std::string::npos) << r.output;
}

TEST(EmployerScenarioTest, AMarchStartAsksToCheckForCorrections) {
  UidriveSession s;
  PrepareEmployers(s.data(), {"DEMO"}, "DEMO");
  // A start in March brings the correction notice before anything else, which kToday, in June,
  // avoids.
  const auto r = s.Run({"--today", "2020-03-10"},
                       "expect-dialog Prüfen Sie bitte Ihre Software auf laufende "
                       "Aktualisierungen und Korrekturen!\n"
                       "answer ok\n"
                       "expect Hauptmenue.Panel3.color $0000FFFF\n"
                       "expect Hauptmenue.caption tarvello Lohnverrechnung - Version 2020 - Lst\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
}

}  // namespace

// The Vienna levy window outlives the employer chosen. Shown for an
// employer without levy data, after one with, it shows what its first
// showing has, never the figures of the employer before, and its "OK"
// stores those as his; the first employer's stay his.
TEST(EmployerScenarioTest, TheLevyWindowShowsAnEmployerWithoutLevyDataItsDefaults) {
  // Sixty values, twelve per group: twelve 1s, 7s, 3s, 4s and 1s. Edit n shows the nth value, so
  // Edit1, Edit13, Edit25, Edit37 and Edit49 show 1, 7, 3, 4 and 1.
  const std::string figures =
      "1;1;1;1;1;1;1;1;1;1;1;1;7;7;7;7;7;7;7;7;7;7;7;7;3;3;3;3;3;3;3;3;3;3;3;3;"
      "4;4;4;4;4;4;4;4;4;4;4;4;1;1;1;1;1;1;1;1;1;1;1;1";
  UidriveSession s;
  PrepareEmployers(s.data(), {"DEMO", "ZWEI"}, "DEMO");
  for (const char* employer : {"DEMO", "ZWEI"}) {
    // Both employers get an address record 1 built from the reset template.
    store::AddressRecord address = store::ResetAddressTemplate();
    address.number = 1;
    address.name = employer;
    address.postcode = 1100;
    address.town = "Wien";
    address.municipality_code = "90001";
    address.tax_office_no = "12";
    address.tax_no = "3456789";
    ASSERT_TRUE(store::SaveEmployerAddress(s.data().fs(), employer, address).ok());
  }
  // Only DEMO gets levy figures. ZWEI has no such file, so its window has to fall back to
  // defaults.
  s.data().Write("DEMODGAOpt.dat", figures);
  // The annual return with the levy columns, which shows the window first.
  const auto levy_return = [](const std::string& expects) {
    return "menu Hauptmenue.KommunalsteuerJahresbericht1\n"
           "type DruOptForm.AbfrageJahrEdit 2020\n"
           "check DruOptForm.DGACheckBox\n"
           "uncheck DruOptForm.ELDADateiCheckBox\n"
           "click DruOptForm.druckOK\n" +
           expects +
           "click DGAdatenForm.weiterButton\n"
           "expect-dialog HINWEIS: Für diesen Bericht wird die Druckereinrichtung*\n"
           "answer ok\n"
           "close DruckShowForm\n";
  };
  // DEMO's figures are expected first. After switching to ZWEI the defaults are expected, e.g.
  // Edit37 5 and Edit38 4, none of DEMO's 7s or 3s.
  const auto r = s.Run({"--today", kToday}, levy_return("expect DGAdatenForm.Edit1 1\n"
                                                        "expect DGAdatenForm.Edit13 7\n"
                                                        "expect DGAdatenForm.Edit25 3\n"
                                                        "expect DGAdatenForm.Edit37 4\n"
                                                        "expect DGAdatenForm.Edit49 1\n") +
                                                "menu Hauptmenue.Dienstgeberauswhlen1\n"
                                                "choose DatOpenForm.FileListBox1 ZWEI.ABR\n"
                                                "click DatOpenForm.Button3\n"
                                                "expect Hauptmenue.DienstgeberLabel ZWEI\n" +
                                                levy_return("expect DGAdatenForm.Edit1 0\n"
                                                            "expect DGAdatenForm.Edit13 1\n"
                                                            "expect DGAdatenForm.Edit25 2\n"
                                                            "expect DGAdatenForm.Edit37 5\n"
                                                            "expect DGAdatenForm.Edit38 4\n"
                                                            "expect DGAdatenForm.Edit49 0\n") +
                                                "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // ZWEI's OK stored the defaults: twelve 0s, 1s and 2s, the fourth twelve as shown, then 0s. The
  // 37th and 38th values, 5 and 4, match Edit37 and Edit38.
  EXPECT_EQ(s.data().Read("ZWEIDGAOpt.dat"),
            "0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;1;1;2;2;2;2;2;2;2;2;2;2;2;2;"
            "5;4;5;4;5;4;5;4;4;5;4;4;0;0;0;0;0;0;0;0;0;0;0;0");
  // ZWEI's OK leaves DEMO's file untouched.
  EXPECT_EQ(s.data().Read("DEMODGAOpt.dat"), figures);
}
