// The locations module Ostrilo driven by uidrive in a data directory: its
// start and lock, the editor's new numbers, saving, stepping and deleting,
// the locations file it leaves, and the payroll program's municipal-tax
// return reading a location the editor saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/tax_year.h"
#include "platform/files/single_instance.h"
#include "reports/output/report_text_writer.h"
#include "reports/submissions/municipal_tax_return.h"
#include "store/record_files/module_record_file.h"
#include "store/records/location_record.h"
#include "testing/record_fixtures.h"
#include "testing/report_baseline.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::UidriveSession;

// Shown on a start where DEMO.STO does not exist yet; the first lock test checks that the file is
// then created empty.
constexpr char kCreated[] =
    "Dialog: tarvello DEMO-Daten wurden angelegt und zur Bearbeitung geöffnet!";

// DEMO.STO as the editor must leave it after the script below.
std::string GoldenLocations() {
  // VODRIX_TEST_SOURCE_DIR comes from the build. The baseline must hold exactly one file, named
  // DEMO.STO. Otherwise the function returns "" so the later comparison fails instead of indexing
  // past the end of files.
  const auto golden = testing_support::ReadReportBaseline(
      std::string(VODRIX_TEST_SOURCE_DIR) + "/tests/fixtures/companions/demo_locations.base");
  EXPECT_TRUE(golden) << golden.message();
  if (!golden || golden->files.size() != 1) return "";
  EXPECT_EQ(golden->files[0].first, "DEMO.STO");
  return golden->files[0].second;
}

// The pick-list line of a location.
std::string ListLine(int number, const std::string& name) {
  // The number is zero-padded to four digits and followed by " - ", the name, 121 spaces and "|
  // Nr. " with the unpadded number. For example, ListLine(7, "Lager Linz") gives "0007 - Lager
  // Linz", 121 spaces, then "| Nr. 7".
  std::string padded = std::to_string(number);
  padded.insert(0, 4 - padded.size(), '0');
  return padded + " - " + name + std::string(121, ' ') + "| Nr. " + std::to_string(number);
}

// Saves the three locations of the golden file: 1 and 2 as "&Neu"
// proposes them, 7 by typing its number.
constexpr char kSaveOneTwoSeven[] =
    "answer ok\n"
    "click PersForm.Button1\n"
    "expect PersForm.PersNrEdit 1\n"
    "type PersForm.FamNameEdit Zentrale Graz\n"
    "type PersForm.VornameEdit Jürgen Öller\n"
    "type PersForm.StrasseEdit Annenstraße\n"
    "type PersForm.BankKtoNrEdit 12\n"
    "type PersForm.PLZEdit 8020\n"
    "type PersForm.OrtEdit Graz\n"
    "type PersForm.AustrittsDatumEdit 60101\n"
    "type PersForm.BankEdit KS-100\n"
    "type PersForm.AnzahlKinderEdit 12\n"
    "click PersForm.Button2\n"
    "expect-dialog Datensatz wurde hinzugefügt!\n"
    "answer ok\n"
    "click PersForm.Button1\n"
    "expect PersForm.PersNrEdit 2\n"
    "expect PersForm.FamNameEdit \n"
    "expect PersForm.PLZEdit 0\n"
    "type PersForm.FamNameEdit Filiale Wien\n"
    "click PersForm.Button2\n"
    "expect-dialog Datensatz wurde hinzugefügt!\n"
    "answer ok\n"
    "type PersForm.PersNrEdit 7\n"
    "type PersForm.FamNameEdit Lager Linz\n"
    "type PersForm.VornameEdit Maria Huber\n"
    "type PersForm.StrasseEdit Hafenstraße\n"
    "type PersForm.BankKtoNrEdit 3a\n"
    "type PersForm.PLZEdit 4020\n"
    "type PersForm.OrtEdit Linz\n"
    "type PersForm.AustrittsDatumEdit 40101\n"
    "type PersForm.BankEdit KS-700\n"
    "type PersForm.AnzahlKinderEdit 3\n"
    "click PersForm.Button2\n"
    "expect-dialog Datensatz wurde hinzugefügt!\n"
    "answer ok\n";

// Without an employer argument the module only shows where to start it, exits with 255, and
// creates no locations file.
TEST(OstriloScenarioTest, WithoutArgumentsItSaysWhereToStartItAndEndsWith255) {
  UidriveSession s;
  const auto r = s.Run({"--program", "Ostrilo"}, "answer ok\n");
  EXPECT_EQ(r.exit_code, 255) << r.output;
  EXPECT_TRUE(r.HasLine("Dialog: Starten Sie das Daten-Modul bitte in der tarvello Anwendung!"))
      << r.output;
  EXPECT_FALSE(s.data().Exists("DEMO.STO"));
}

TEST(OstriloScenarioTest, RunsBesideTheChildrenModuleButNotTwice) {
  UidriveSession s;
  // A lock with a different name in the same runtime directory must not stop this module from
  // starting.
  platform::SingleInstanceLock children("Kinder-Daten", s.runtime_dir());
  ASSERT_TRUE(*children.Acquire());
  // The employer shows in DG_Label, and the file extension STO is set in a label that stays
  // hidden.
  const auto first = s.Run({"--program", "Ostrilo", "DEMO"},
                           "answer ok\n"
                           "expect PersForm.caption tarvello Standort-Daten\n"
                           "expect PersForm.DG_Label DEMO\n"
                           "expect PersForm.DateiendungLabel STO\n"
                           "expect PersForm.DateiendungLabel.visible 0\n");
  ASSERT_EQ(first.exit_code, 0) << first.output;
  EXPECT_TRUE(first.HasLine(kCreated)) << first.output;
  // On this first start DEMO.STO is created with size 0.
  EXPECT_EQ(s.data().Size("DEMO.STO"), 0);

  // The test holds the module's own lock name itself, so the second start behaves as if an
  // instance were already running.
  platform::SingleInstanceLock locations("Standort-Daten", s.runtime_dir());
  ASSERT_TRUE(*locations.Acquire());
  const auto second = s.Run({"--program", "Ostrilo", "DEMO"}, "answer ok\n");
  EXPECT_EQ(second.exit_code, 255) << second.output;
  EXPECT_TRUE(
      second.HasLine("Dialog: Das Datenmodul läuft bereits und kann nicht gleichzeitig "
                     "zwei mal gestartet werden!"))
      << second.output;
}

// The navigation in this script pins down each button. From 2, SpeedButton15 goes to 7, and
// pressing it again on 7 stays there. SpeedButton16 on 1 stays on 1, and on 7 goes to 2.
// SpeedButton18 jumps from 1 to 7, and SpeedButton17 from 2 to 1. Answering no to delete keeps
// record 1, and the pick list then lists 1, 2 and 7 in ascending order.
TEST(OstriloScenarioTest, SavesNewLocationsStepsThroughThemAndKeepsThemWhenDeleteIsDenied) {
  UidriveSession s;
  const std::string script = std::string(kSaveOneTwoSeven) +
                             // "&Neu" proposes the largest number + 1, not the gap 3.
                             "click PersForm.Button1\n"
                             "expect PersForm.PersNrEdit 8\n"
                             "type PersForm.PersNrEdit 2\n"
                             "expect PersForm.FamNameEdit Filiale Wien\n"
                             "click PersForm.SpeedButton15\n"
                             "expect PersForm.PersNrEdit 7\n"
                             "expect PersForm.FamNameEdit Lager Linz\n"
                             "expect PersForm.PLZEdit 4020\n"
                             "click PersForm.SpeedButton15\n"
                             "expect PersForm.PersNrEdit 7\n"
                             "type PersForm.PersNrEdit 1\n"
                             "click PersForm.SpeedButton16\n"
                             "expect PersForm.PersNrEdit 1\n"
                             "expect PersForm.FamNameEdit Zentrale Graz\n"
                             "expect PersForm.AnzahlKinderEdit 12\n"
                             "click PersForm.SpeedButton18\n"
                             "expect PersForm.PersNrEdit 7\n"
                             "click PersForm.SpeedButton16\n"
                             "expect PersForm.PersNrEdit 2\n"
                             "click PersForm.SpeedButton17\n"
                             "expect PersForm.PersNrEdit 1\n"
                             "click PersForm.Button5\n"
                             "expect-dialog ID 1 wirklich löschen?\n"
                             "answer no\n"
                             "expect PersForm.FamNameEdit Zentrale Graz\n"
                             "expect PersForm.PersonalNrComboBox.items " +
                             ListLine(1, "Zentrale Graz") + "\\n" + ListLine(2, "Filiale Wien") +
                             "\\n" + ListLine(7, "Lager Linz") +
                             "\n"
                             // A line of the pick list shows its location.
                             "choose PersForm.PersonalNrComboBox " +
                             ListLine(7, "Lager Linz") +
                             "\n"
                             "expect PersForm.PersNrEdit 7\n"
                             "expect PersForm.VornameEdit Maria Huber\n";
  const auto r = s.Run({"--program", "Ostrilo", "DEMO"}, script);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // The whole file must match the golden one byte for byte, so field order and encoding of all
  // three saved records matter.
  EXPECT_EQ(s.data().Read("DEMO.STO"), GoldenLocations());
  // A normal run leaves no DEMO.SST marker behind.
  EXPECT_FALSE(s.data().Exists("DEMO.SST"));
}

// Only number and name vary between records. Ort and plz are fixed so the replace cases can check
// that PLZEdit loads 4020 for a stored number. Every other field keeps its default.
store::LocationRecord Location(std::int32_t number, const std::string& name) {
  store::LocationRecord l;
  l.number = number;
  l.name = name;
  l.ort = "Linz";
  l.plz = 4020;
  return l;
}

// Locations 3 and 7 as another run of the editor left them.
std::string ThreeAndSeven() {
  // Two encoded records concatenated in ascending order of number make a complete locations file.
  return store::EncodeLocationRecord(Location(3, "Filiale Steyr")) +
         store::EncodeLocationRecord(Location(7, "Lager Linz"));
}

// Reads DEMO.STO back through the store's reader and turns each record into "number name", e.g. "7
// Lager Linz", so cases compare lists of short strings.
std::vector<std::string> NamesIn(UidriveSession& s) {
  std::vector<std::string> names;
  const auto all = store::ReadLocationsFile(s.data().fs(), "DEMO");
  for (const store::LocationRecord& l : all.value) {
    names.push_back(std::to_string(l.number) + " " + l.name);
  }
  return names;
}

TEST(OstriloScenarioTest, EditorRulesOnAFileWithThreeAndSeven) {
  using Names = std::vector<std::string>;
  const Names unchanged = {"3 Filiale Steyr", "7 Lager Linz"};
  // One entry per editor rule. what labels the failure trace; marker_held writes DEMO.SST before
  // the start; after lists the records expected in the file once the script ends.
  const struct {
    const char* what;
    bool marker_held;
    std::string script;
    Names after;
  } cases[] = {
      {"number 0 is refused and nothing confirmed", false,
       "type PersForm.FamNameEdit Neu\n"
       "click PersForm.Button2\n"
       "expect-dialog Drücken Sie bitte den Button [ Neu ] um einen neuen Datensatz zu "
       "erfassen.\n"
       "answer ok\n",
       unchanged},
      {"a location without a name is refused", false,
       "type PersForm.PersNrEdit 5\n"
       "click PersForm.Button2\n"
       "expect-dialog Datensatz ohne Bezeichnung kann nicht gespeichert werden!\n"
       "answer ok\n",
       unchanged},
      {"a stored location is replaced in place without a word",
       false,
       "type PersForm.PersNrEdit 3\n"
       "expect PersForm.PLZEdit 4020\n"
       "type PersForm.FamNameEdit Filiale Enns\n"
       "click PersForm.Button2\n",
       {"3 Filiale Enns", "7 Lager Linz"}},
      {"a typed new number is inserted in order",
       false,
       "type PersForm.PersNrEdit 5\n"
       "expect PersForm.PLZEdit 0\n"
       "type PersForm.FamNameEdit Filiale Wels\n"
       "click PersForm.Button2\n"
       "expect-dialog Datensatz wurde hinzugefügt!\n"
       "answer ok\n",
       {"3 Filiale Steyr", "5 Filiale Wels", "7 Lager Linz"}},
      {"a negative postcode or staff count becomes 0, a letter is no number", false,
       "type PersForm.PersNrEdit 3\n"
       "type PersForm.PLZEdit -5\n"
       "expect PersForm.PLZEdit 0\n"
       "type PersForm.AnzahlKinderEdit -2\n"
       "expect PersForm.AnzahlKinderEdit 0\n"
       "type PersForm.PLZEdit x\n"
       "expect-dialog PLZ: 'x' ist kein gültiger Integerwert\n"
       "answer ok\n"
       "click PersForm.Button2\n"
       "expect-dialog PLZ: 'x' ist kein gültiger Integerwert\n"
       "answer ok\n",
       unchanged},
      {"an empty postcode or staff count refuses the save and names the field", false,
       "type PersForm.PersNrEdit 3\n"
       "type PersForm.FamNameEdit Filiale Enns\n"
       "type PersForm.PLZEdit \n"
       "click PersForm.Button2\n"
       "expect-dialog PLZ: '' ist kein gültiger Integerwert\n"
       "answer ok\n"
       "type PersForm.PLZEdit 4400\n"
       "type PersForm.AnzahlKinderEdit 1x\n"
       "expect-dialog Anzahl Beschäftigte: '1x' ist kein gültiger Integerwert\n"
       "answer ok\n"
       "type PersForm.AnzahlKinderEdit \n"
       "click PersForm.Button2\n"
       "expect-dialog Anzahl Beschäftigte: '' ist kein gültiger Integerwert\n"
       "answer ok\n",
       unchanged},
      {"previous on the smallest number and next on the largest do nothing", false,
       "type PersForm.PersNrEdit 3\n"
       "click PersForm.SpeedButton16\n"
       "expect PersForm.PersNrEdit 3\n"
       "expect PersForm.FamNameEdit Filiale Steyr\n"
       "type PersForm.PersNrEdit 7\n"
       "click PersForm.SpeedButton15\n"
       "expect PersForm.PersNrEdit 7\n"
       "expect PersForm.FamNameEdit Lager Linz\n"
       "type PersForm.PersNrEdit \n"
       "click PersForm.SpeedButton15\n"
       "expect-dialog '' ist kein gültiger Integerwert\n"
       "answer ok\n",
       unchanged},
      {"deleting on yes empties the fields and keeps the number",
       false,
       "type PersForm.PersNrEdit 3\n"
       "click PersForm.Button5\n"
       "expect-dialog ID 3 wirklich löschen?\n"
       "answer yes\n"
       "expect-dialog Datensatz wurde gelöscht!\n"
       "answer ok\n"
       "expect PersForm.PersNrEdit 3\n"
       "expect PersForm.FamNameEdit \n"
       "expect PersForm.PersonalNrComboBox.count 1\n"
       "click PersForm.Button5\n"
       "expect-dialog Kein Datensatz mit dieser ID vorhanden!\n"
       "answer ok\n",
       {"7 Lager Linz"}},
      {"a held marker refuses save and delete until the data are released",
       true,
       "type PersForm.PersNrEdit 3\n"
       "click PersForm.Button2\n"
       "expect-dialog Die Daten werden gerade von einem anderen Anwender bearbeitet.*\n"
       "answer ok\n"
       "click PersForm.Button5\n"
       "expect-dialog Die Daten werden gerade von einem anderen Anwender bearbeitet.*\n"
       "answer ok\n"
       "click PersForm.SpeedButton20\n"
       "expect-dialog Beenden Sie bitte alle anderen tarvello DatenModule*\n"
       "answer ok\n"
       "expect-dialog Daten wurden freigegeben.\n"
       "answer ok\n"
       "type PersForm.FamNameEdit Filiale Enns\n"
       "click PersForm.Button2\n",
       {"3 Filiale Enns", "7 Lager Linz"}},
  };
  // Each case gets a fresh session with its own copy of the three-and-seven file, so no case sees
  // another case's edits.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UidriveSession s;
    s.data().Write("DEMO.STO", ThreeAndSeven());
    // A DEMO.SST with content stands for another user holding the data. Only the marker case
    // writes it, and its script must release it before saving works.
    if (c.marker_held) s.data().Write("DEMO.SST", "Daten speichern");
    const auto r = s.Run({"--program", "Ostrilo", "DEMO"}, c.script);
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_EQ(NamesIn(s), c.after);
    // No case may leave a marker, including the held case, whose release removes it.
    EXPECT_FALSE(s.data().Exists("DEMO.SST"));
  }
}

// "&Neu" on a held file only says so: what the user typed stays.
TEST(OstriloScenarioTest, NewOnAHeldFileKeepsTheFields) {
  UidriveSession s;
  s.data().Write("DEMO.STO", ThreeAndSeven());
  // HeldFile keeps DEMO.STO in use for the whole run, so the module warns once at start and again
  // on "&Neu".
  testing_support::HeldFile held(s.data().fs(), "DEMO.STO");
  const auto r = s.Run({"--program", "Ostrilo", "DEMO"},
                       "expect-dialog Datei wird von einer anderen Anwendung verwendet*\n"
                       "answer ok\n"
                       "type PersForm.FamNameEdit Filiale Wels\n"
                       "click PersForm.Button1\n"
                       "expect-dialog Datei wird von einer anderen Anwendung verwendet*\n"
                       "answer ok\n"
                       "expect PersForm.FamNameEdit Filiale Wels\n"
                       "expect PersForm.PersNrEdit 0\n");
  // PersNrEdit stays 0 because no number was proposed, and the file bytes must be unchanged.
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("DEMO.STO"), ThreeAndSeven());
}

TEST(OstriloScenarioTest, NewOnAnEmptyFileProposesOneAndSteppingDoesNothing) {
  UidriveSession s;
  // An empty file, rather than a missing one, means no dialog about creating data appears.
  s.data().Write("DEMO.STO", "");
  // With no records, SpeedButton18 and SpeedButton15 leave the number at 0. "&Neu" proposes 1,
  // which is the largest number plus 1 when there are none.
  const auto r = s.Run({"--program", "Ostrilo", "DEMO"},
                       "click PersForm.SpeedButton18\n"
                       "click PersForm.SpeedButton15\n"
                       "expect PersForm.PersNrEdit 0\n"
                       "click PersForm.Button1\n"
                       "expect PersForm.PersNrEdit 1\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Proposing a number writes nothing; only a save would.
  EXPECT_EQ(s.data().Size("DEMO.STO"), 0);
}

TEST(OstriloScenarioTest, LinkAndManualOpenThroughTheShell) {
  UidriveSession s;
  s.data().Write("DEMO.STO", "");
  const auto r = s.Run({"--program", "Ostrilo", "DEMO"},
                       "expect PersForm.Label21 https://www.statistik.at/\n"
                       "click PersForm.Label21\n"
                       "click PersForm.SpeedButton1\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Shell öffnet: https://www.statistik.at/")) << r.output;
  const std::string manual = "Shell öffnet: " + (s.data().path() / "HTML/Handbuch.pdf").string();
  const std::string second = "Shell öffnet: " + (s.data().path() / "Handbuch.pdf").string();
  // The manual is first offered from HTML/Handbuch.pdf and then from Handbuch.pdf in the data
  // directory. The second search starts after the first match, so both lines must appear in that
  // order.
  const auto first_at = r.output.find(manual);
  ASSERT_NE(first_at, std::string::npos) << r.output;
  EXPECT_NE(r.output.find(second, first_at + manual.size()), std::string::npos) << r.output;
}

TEST(OstriloScenarioTest, ListOfAllLocationsAndOfOneThroughTheModulesViewer) {
  const auto baseline = testing_support::ReadReportBaseline(
      std::string(VODRIX_TEST_SOURCE_DIR) + "/tests/fixtures/reports/locations_list.base");
  ASSERT_TRUE(baseline) << baseline.message();
  UidriveSession s;
  // The baseline's input files are written into the data directory before the module starts.
  testing_support::WriteBaselineFiles(s.data().fs(), *baseline);
  // SpeedButton8 opens the print options. With no number typed the whole list is printed, and the
  // preview must start at font size 10 with the employer's heading.
  const auto all = s.Run({"--program", "Ostrilo", "DEMO"},
                         "click PersForm.SpeedButton8\n"
                         "expect DruOptForm.DruckErgebnis Daten-Liste\n"
                         "expect DruOptForm.nurEinePersNrLabel nur für Standort Nr.:\n"
                         "click DruOptForm.druckOK\n"
                         "expect DruckShowForm.SchriftgradComboBox 10\n"
                         "expect DruckShowForm.ListBox1 STANDORT-DATEN von DEMO\n"
                         "close DruckShowForm\n");
  ASSERT_EQ(all.exit_code, 0) << all.output;
  // Run 0 of the baseline holds the list of all locations.
  EXPECT_EQ(testing_support::NotateReport(s.data().Read("tarv.doc")),
            baseline->runs.at(0).expected.at(0).lines);

  // A second start in the same directory prints only location 3, which is compared with run 2 of
  // the baseline.
  const auto one = s.Run({"--program", "Ostrilo", "DEMO"},
                         "click PersForm.SpeedButton8\n"
                         "type DruOptForm.nurEinePersNrEdit 3\n"
                         "click DruOptForm.druckOK\n"
                         "close DruckShowForm\n");
  ASSERT_EQ(one.exit_code, 0) << one.output;
  EXPECT_EQ(testing_support::NotateReport(s.data().Read("tarv.doc")),
            baseline->runs.at(2).expected.at(0).lines);
}

// The payroll program's municipal-tax return for location 7 takes the
// place of business from what the editor saved.
TEST(OstriloScenarioTest, MunicipalTaxReturnReadsALocationTheEditorSaved) {
  UidriveSession s;
  // Reuses the script that saves locations 1, 2 and 7, so location 7 holds the values checked
  // below.
  const auto r = s.Run({"--program", "Ostrilo", "DEMO"}, kSaveOneTwoSeven);
  ASSERT_EQ(r.exit_code, 0) << r.output;

  const store::EmployeeRecord employee = testing_support::SampleEmployee(1);
  store::PayrollRecord march = testing_support::SamplePayroll(1, 3, 2020);
  // Ties the March payroll to location 7, so the return for location 7 has a payroll to report.
  march.gehoert_zu_standort = 7;
  testing_support::WriteEmployeeFile(s.data().fs(), "DEMO", {&employee, 1});
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", {&march, 1});
  reports::MunicipalTaxReturnOptions o;
  o.base = "DEMO";
  o.year = 2020;
  o.rate = 3;
  o.location = 7;
  o.employer.name = "Gärtnerei Huber GmbH";
  o.tax_year = &calc::TaxYear2020();
  o.now = {2021, 1, 20, 9, 0, 0};
  const reports::MunicipalTaxReturnOutcome written =
      reports::WriteMunicipalTaxReturn(s.data().fs(), o);
  // Only kFailed stops the test; any other status goes on to the report check.
  ASSERT_NE(written.report.status, store::StoreStatus::kFailed);

  const std::vector<std::string> report =
      testing_support::NotateReport(s.data().Read(reports::kReportFileName));
  // The lines trace the saved fields of location 7. StrasseEdit gives Betriebsort Hafenstraße,
  // PLZEdit and OrtEdit give 4020 Linz, AustrittsDatumEdit gives GemeindeKennzahl 40101, BankEdit
  // gives KS-700, VornameEdit gives Maria Huber, and AnzahlKinderEdit gives 3 employees.
  for (const char* line : {"Betriebsort:  Hafenstraße|", "              4020 Linz|",
                           "GemeindeKennzahl:  40101|", "Kommunalsteuernr: KS-700|",
                           "Geschäftsführer:  Maria Huber|", "Anzahl der Beschäftigten: 3|"}) {
    // Each expected string, including its trailing "|", must equal one whole line of the report.
    EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
  }
}

}  // namespace
