// A report request from the main window to the viewer, with the option
// files it leaves, and the DZ rates window of both tax years: the running
// payroll program driven by uidrive scripts.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "store/data_folder/employer_files.h"
#include "store/data_folder/settings.h"
#include "store/records/address_record.h"
#include "testing/record_fixtures.h"
#include "testing/report_baseline.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::UidriveSession;

// Every run passes this date as "--today", so the options window opens on June 2020: month 6 and
// year 2020, as the payslip test expects, which matches the June payroll record written below.
constexpr char kToday[] = "2020-06-15";

// "DEMO" exists and is the employer last worked on.
void PrepareDemo(UidriveSession& s) {
  // Each step asserts, but an ASSERT in this void helper only returns from the helper, so the
  // calling test goes on and fails on its own later checks.
  ASSERT_TRUE(store::CreateEmployer(s.data().fs(), "DEMO").ok());
  // The settings are loaded with the factory password only so that "DEMO" can be saved into them
  // as the last employer, which makes the main window open on it.
  auto start = store::LoadProgramSettings(s.data().fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(s.data().fs(), start->settings, "DEMO").ok());
}

// "DEMO" with employee 1 and his June 2020.
void PrepareDemoWithJune(UidriveSession& s) {
  PrepareDemo(s);
  // One employee, number 1, and one payroll record for month 6 of 2020; both files are written
  // from a pointer and a count of one.
  const store::EmployeeRecord employee = testing_support::SampleEmployee(1);
  const store::PayrollRecord june = testing_support::SamplePayroll(1, 6, 2020);
  testing_support::WriteEmployeeFile(s.data().fs(), "DEMO", {&employee, 1});
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", {&june, 1});
}

// The options window must show the payslip's defaults (today's month and year, the lines field
// shown, the DB rate hidden). After OK it must hide, and the viewer must open at font size 10.
TEST(ReportOptionsScenarioTest, PayslipFromTheMenuToTheViewer) {
  UidriveSession s;
  PrepareDemoWithJune(s);
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.Lohnzettel1\n"
                       "expect DruOptForm.DruckErgebnis Lohn- / Gehaltsabrechnung\n"
                       "expect DruOptForm.AbfrageMonatVonEdit 6\n"
                       "expect DruOptForm.AbfrageJahrEdit 2020\n"
                       "expect DruOptForm.ZeilenEdit.visible 1\n"
                       "expect DruOptForm.DBedit.visible 0\n"
                       "click DruOptForm.druckOK\n"
                       "expect DruOptForm.visible 0\n"
                       "expect DruckShowForm.SchriftgradComboBox 10\n"
                       "close DruckShowForm\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Fenster: DruckShowForm")) << r.output;
  // The options file written on OK has 14 semicolon-separated fields with decimal commas. Its
  // thirteenth, 6 here, is the payslip's lines field; the "Lohnzettel" case below shows 10 changed
  // to 8 in that place.
  EXPECT_EQ(s.data().Read("DEMODruOpt.dat"), "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0");
  // The report itself is checked only by its letter-spaced title inside tarv.doc.
  EXPECT_NE(s.data().Read("tarv.doc").find("L O H N - / G E H A L T S A B R E C H N U N G"),
            std::string::npos);
}

// An entry writes back only the stored options it read and shows. The L16
// file's entry reads none and shows none, so its "OK" leaves the options
// byte for byte, for every later report; so do the payroll accounts,
// which read them and show none, where another program wrote 13 fields.
// The payslips, which show the address lines, store the lines typed and
// leave every other field as it was.
TEST(ReportOptionsScenarioTest, AnEntryWritesBackOnlyTheStoredOptionsItShows) {
  // Fourteen fields, each different from the defaults written in the payslip test, so any field
  // rewritten by an entry shows up in the comparison.
  const std::string stored = "2,5;4,5;0,5;3;5;1;3;2;9,50;1;8,00;4,00;10;6";
  // Thirteen fields, as another program leaves them; the l16 and payroll-account entries must not
  // add the fourteenth.
  const std::string thirteen = "2,5;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;10";
  // The trailing "*" lets the dialog be matched by its start; answering "no" ends the L16 run
  // without going further.
  const std::string l16 =
      "menu Hauptmenue.Lohnzettel2\n"
      "expect DruOptForm.DruckErgebnis elektronische Übermittlung Lohnzettel\n"
      "type DruOptForm.AbfrageJahrEdit 2020\n"
      "click DruOptForm.druckOK\n"
      "expect-dialog tarvello hat ELDA-Daten erstellt*\n"
      "answer no\n";
  // `stored` is written into the data folder before the run, and `expected` is what the file must
  // hold after it.
  struct Case {
    const char* entry;
    std::string stored;
    std::string steps;
    std::string expected;
  };
  // Only the last case changes the file: its thirteenth field goes from 10 to 8, the value typed
  // into the lines field, and every other field stays as stored.
  const Case cases[] = {
      {"Jahreslohnzettel ELDA-Datenträger", stored, l16, stored},
      {"Jahreslohnzettel ELDA-Datenträger, 13 Felder", thirteen, l16, thirteen},
      {"Lohnkonten, 13 Felder", thirteen,
       "menu Hauptmenue.Lohnkonten1\n"
       "click DruOptForm.druckOK\n"
       "expect-dialog HINWEIS: Für diesen Bericht wird die Druckereinrichtung*\n"
       "answer ok\n"
       "close DruckShowForm\n",
       thirteen},
      {"Lohnzettel", stored,
       "menu Hauptmenue.Lohnzettel1\n"
       "expect DruOptForm.ZeilenEdit 10\n"
       "type DruOptForm.ZeilenEdit 8\n"
       "click DruOptForm.druckOK\n"
       "close DruckShowForm\n",
       "2,5;4,5;0,5;3;5;1;3;2;9,50;1;8,00;4,00;8;6"},
  };
  for (const Case& c : cases) {
    // A fresh session per case, so no file written by one entry is read by the next.
    UidriveSession s;
    PrepareDemoWithJune(s);
    s.data().Write("DEMODruOpt.dat", c.stored);
    // Each script ends by closing the main window, so the program exits and its exit code can be
    // checked.
    const auto r = s.Run({"--today", kToday}, c.steps + "close Hauptmenue\n");
    EXPECT_EQ(r.exit_code, 0) << c.entry << "\n" << r.output;
    EXPECT_EQ(s.data().Read("DEMODruOpt.dat"), c.expected) << c.entry;
  }
}

// The refund-bases window, though no user can open it, lists its twelve
// base fields: the two of the group C14 shown, the other ten hidden.
TEST(ReportOptionsScenarioTest, RefundBasesWindowListsTwelveFieldsTwoShown) {
  UidriveSession s;
  PrepareDemo(s);
  // "show" opens the window straight from the script, with no menu, and the run's output then
  // lists each of its controls with kind, text and visibility.
  const auto r = s.Run({"--today", kToday},
                       "expect RueckVerrAV56Form.caption Rückverrechnung geringf. DN C14\n"
                       "show RueckVerrAV56Form\n"
                       "close Hauptmenue\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::vector<std::string> shown, hidden;
  std::istringstream lines(r.output);
  // Only output lines that start with the window's name and describe an Edit are counted, and each
  // must show "0".
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("RueckVerrAV56Form.", 0) != 0 ||
        line.find(" kind=\"Edit\"") == std::string::npos) {
      continue;
    }
    EXPECT_NE(line.find(" text=\"0\""), std::string::npos) << line;
    // 18 is the length of "RueckVerrAV56Form.", so the name runs from there to the first blank;
    // "RueckVerrAV56Form.N15gLfdEdit kind=..." gives "N15gLfdEdit".
    const std::string name = line.substr(18, line.find(' ') - 18);
    (line.find(" visible=\"1\"") != std::string::npos ? shown : hidden).push_back(name);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"N15gLfdEdit", "N15gSZEdit"}));
  EXPECT_EQ(hidden, (std::vector<std::string>{
                        "N25gLfdEdit", "N25gSZEdit", "N15mLfdEdit", "N15mSZEdit", "N25mLfdEdit",
                        "N25mSZEdit", "N15nLfdEdit", "N15nSZEdit", "N25nLfdEdit", "N25nSZEdit"}));
}

// The payroll accounts need the printer-setup hint answered, and open the viewer at font size 7
// instead of 10.
TEST(ReportOptionsScenarioTest, PayrollAccountsFromTheMenuToTheViewer) {
  UidriveSession s;
  PrepareDemoWithJune(s);
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.Lohnkonten1\n"
                       "expect DruOptForm.DruckErgebnis Lohnkonten\n"
                       "click DruOptForm.druckOK\n"
                       "expect-dialog HINWEIS: Für diesen Bericht wird die Druckereinrichtung*\n"
                       "answer ok\n"
                       "expect DruckShowForm.SchriftgradComboBox 7\n"
                       "expect DruckShowForm.ListBox1 LOHN / GEHALTS-KONTO\n"
                       "close DruckShowForm\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // That phrase in the output would mean the report is not built; it must not appear anywhere.
  EXPECT_EQ(r.output.find("noch nicht verfügbar"), std::string::npos) << r.output;
  // rfind with position 0 tests that tarv.doc starts with the heading line, CRLF included.
  EXPECT_EQ(s.data().Read("tarv.doc").rfind("LOHN / GEHALTS-KONTO\r\n", 0), 0u);
}

// The hours, leave and list reports from their menu items, each on the
// records of its baseline: the report file is the baseline's.
TEST(ReportOptionsScenarioTest, HoursLeaveAndListsFromTheMenuEqualTheirBaselines) {
  // One baseline file holds a run for each of the six routines below.
  const auto baseline = testing_support::ReadReportBaseline(std::string(VODRIX_REPORT_BASELINES) +
                                                            "/hours_leave_lists.base");
  ASSERT_TRUE(baseline) << baseline.message();
  struct Case {
    const char* routine;
    const char* steps;  // from the menu to "&OK"
  };
  const Case cases[] = {
      {"times",
       "menu Hauptmenue.MitarbeiterZeiten1\n"
       "type DruOptForm.AbfrageMonatVonEdit 1\n"
       "type DruOptForm.AbfrageMonatBisEdit 3\n"
       "type DruOptForm.AbfrageJahrEdit 2020\n"},
      {"leave", "menu Hauptmenue.UrlaubsundZeitkonto1\n"},
      {"datasheets", "menu Hauptmenue.PersonalListe1\n"},
      {"wagelist", "menu Hauptmenue.MitarbeiterLohnGehaltsliste1\n"},
      {"addresses", "menu Hauptmenue.MitarbeiterAdressen1\n"},
      {"birthdates", "menu Hauptmenue.MitarbeiterGeburtstagsliste1\n"},
  };
  for (const Case& c : cases) {
    // The run used is the one for this routine that has no "persnr" value; a run whose "persnr" is
    // set does not match.
    const auto run = std::find_if(baseline->runs.begin(), baseline->runs.end(), [&](const auto& b) {
      return b.Value("routine") == c.routine && b.Value("persnr").empty();
    });
    ASSERT_NE(run, baseline->runs.end()) << c.routine;
    UidriveSession s;
    PrepareDemo(s);
    // The baseline's record files are written after PrepareDemo has created the employer folder,
    // so they land in "DEMO".
    testing_support::WriteBaselineFiles(s.data().fs(), *baseline);
    const auto r = s.Run({"--today", kToday}, std::string(c.steps) +
                                                  "click DruOptForm.druckOK\n"
                                                  "expect DruckShowForm.SchriftgradComboBox 10\n"
                                                  "close DruckShowForm\n"
                                                  "close Hauptmenue\n");
    EXPECT_EQ(r.exit_code, 0) << c.routine << "\n" << r.output;
    EXPECT_EQ(r.output.find("noch nicht verfügbar"), std::string::npos) << r.output;
    // Each chosen run must hold exactly one expected report, compared line by line after
    // NotateReport.
    ASSERT_EQ(run->expected.size(), 1u);
    EXPECT_EQ(testing_support::NotateReport(s.data().Read("tarv.doc")), run->expected[0].lines)
        << c.routine;
  }
}

// Typing "03" into the first month also sets the last month to "03". The staff count chosen, 5,
// lands in the fourth field of the main options file. The rate typed as "2,5x" is stored as "2,5".
TEST(ReportOptionsScenarioTest, MonthlyTaxOptionsAreStoredForTheLevyWindow) {
  UidriveSession s;
  PrepareDemo(s);
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.D1\n"
                       "expect-dialog Hinweis: Prüfen Sie bitte den für Ihr Bundesland*\n"
                       "answer ok\n"
                       "type DruOptForm.AbfrageMonatVonEdit 03\n"
                       "expect DruOptForm.AbfrageMonatBisEdit 03\n"
                       "choose DruOptForm.DGAAnzMitarbCBox 5\n"
                       "type DruOptForm.KommunalstEdit 2,5x\n"
                       "click DruOptForm.druckOK\n"
                       "close DruckShowForm\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("DEMODruOpt.dat"), "2,5;4,5;0,42;5;4;0;2;0;0,00;0;0,00;0,00;6;0");
  // The per-month file is named with the month unpadded ("20203"), even though "03" was typed. Its
  // five fields equal fields four to eight of the main file.
  EXPECT_EQ(s.data().Read("DEMO20203DGADruOpt.dat"), "5;4;0;2;0");
  // The file name with the zero-padded month must not be written.
  EXPECT_FALSE(s.data().Exists("DEMO202003DGADruOpt.dat"));
}

// The failure is recorded with the file's message before std::nullopt is returned, so the caller's
// ASSERT_TRUE stops the case with the reason already logged.
std::optional<testing_support::ReportBaseline> ReadBaseline(const std::string& name) {
  auto baseline =
      testing_support::ReadReportBaseline(std::string(VODRIX_REPORT_BASELINES) + "/" + name);
  if (!baseline) {
    ADD_FAILURE() << name << ": " << baseline.message();
    return std::nullopt;
  }
  return *baseline;
}

// The monthly levy report from the menu of both programs, on the records
// and employer of a baseline's first run: two months typed give the hint
// and the first month's report; rates and levy inputs typed, accounts
// ticked; the report file is the baseline's. The accounts of the set
// apply only while "Grendak" stands in the program folder.
TEST(ReportOptionsScenarioTest, MonthlyTaxFromTheMenuEqualsItsBaseline) {
  // `grendak` puts the marker file into the program folder. `allowance_switch_visible` is the
  // visibility the script expects for the allowance check box: "1" for the 2020 program and "0"
  // for 2019.
  struct Case {
    const char* program;
    const char* baseline;
    bool grendak;
    const char* year;
    const char* staff;
    const char* deduction;
    const char* allowance_switch_visible;
  };
  const Case cases[] = {
      {"Vodrix2020", "monthly_tax_vienna_levy.base", false, "2020", "100", "2", "1"},
      {"Vodrix2020", "monthly_tax_configured_accounts.base", true, "2020", "5", "0", "1"},
      {"Vodrix2019", "monthly_tax_previous_year.base", false, "2019", "86", "0", "0"},
  };
  for (const Case& c : cases) {
    const auto baseline = ReadBaseline(c.baseline);
    ASSERT_TRUE(baseline);
    UidriveSession s;
    // A separate program folder is passed by "--program-folder"; only the file's presence matters,
    // so it is written empty.
    testing_support::TempDataDir program_folder;
    if (c.grendak) program_folder.Write("Grendak", "");
    platform::FileSystem& fs = s.data().fs();
    // This test uses "ACME" rather than PrepareDemo's "DEMO", set up the same way, and made the
    // last employer.
    ASSERT_TRUE(store::CreateEmployer(fs, "ACME").ok());
    auto start = store::LoadProgramSettings(fs, store::FactoryPassword());
    ASSERT_TRUE(start.ok());
    ASSERT_TRUE(store::SaveLastEmployerSettings(fs, start->settings, "ACME").ok());
    const auto employer = [&](const char* key) { return baseline->employer.at(key); };
    // The address starts from the reset template, and only the fields the report prints are taken
    // from the baseline's employer entries.
    store::AddressRecord address = store::ResetAddressTemplate();
    address.number = 1;
    address.salutation = employer("salutation");
    address.name = employer("name");
    // The postcode is stored as a number; std::stoi throws if the baseline's value does not start
    // with digits.
    address.postcode = std::stoi(employer("postcode"));
    address.town = employer("town");
    address.street = employer("street");
    address.tax_no = employer("taxno");
    ASSERT_TRUE(store::SaveEmployerAddress(fs, "ACME", address).ok());
    testing_support::WriteBaselineFiles(fs, *baseline);
    // The first literal is wrapped in std::string so that the later `+` joins the Case's C
    // strings. Months 3 to 4 bring the "monthly" dialog, and only the first month's report reaches
    // the viewer.
    const std::string script =
        std::string(
            "menu Hauptmenue.D1\n"
            "expect-dialog Hinweis: Prüfen Sie bitte den für Ihr Bundesland*\n"
            "answer ok\n"
            "expect DruOptForm.DruckErgebnis Lohnsteuer DB DZ Kommunalsteuer\n"
            "expect DruOptForm.ohneFreibetragCB.visible ") +
        c.allowance_switch_visible + "\n" +
        "type DruOptForm.AbfrageMonatVonEdit 3\n"
        "type DruOptForm.AbfrageMonatBisEdit 4\n"
        "type DruOptForm.AbfrageJahrEdit " +
        c.year + "\n" +
        "type DruOptForm.DBedit 3,9\n"
        "type DruOptForm.DZedit 0,4\n"
        "type DruOptForm.KommunalstEdit 3\n"
        "type DruOptForm.Wochen 4\n"
        "choose DruOptForm.DGAAnzMitarbCBox " +
        c.staff + "\n" +
        "type DruOptForm.DGABeitrag 2\n"
        "type DruOptForm.DGAabzugEdit " +
        c.deduction + "\n" +
        "check DruOptForm.DGACheckBox\n"
        "check DruOptForm.KontierungCheckBox\n"
        "expect DruOptForm.KontierungCheckBox.checked 1\n"
        "click DruOptForm.druckOK\n"
        "expect-dialog Dieser Bericht ist monatlich zu erstellen!\n"
        "answer ok\n"
        "expect DruOptForm.visible 0\n"
        "expect DruckShowForm.ListBox1 LOHNSTEUER, DB, DZ, KOMMUNALSTEUER\n"
        "expect DruckShowForm.SchriftgradComboBox 10\n"
        "close DruckShowForm\n"
        "close Hauptmenue\n";
    // "--program" picks the program's year, which decides the rate tables and whether the
    // allowance box is shown.
    const auto r = s.Run({"--program", c.program, "--program-folder",
                          program_folder.path().string(), "--today", kToday},
                         script);
    EXPECT_EQ(r.exit_code, 0) << c.baseline << "\n" << r.output;
    // Only the baseline's first run is compared, the one whose employer and records were written
    // above.
    const testing_support::BaselineRun& run = baseline->runs.at(0);
    ASSERT_EQ(run.expected.size(), 1u);
    EXPECT_EQ(testing_support::NotateReport(s.data().Read("tarv.doc")), run.expected[0].lines)
        << c.baseline;
  }
}

// A DZ rate that is no number is refused where the monthly report shows
// it; one stored earlier never stops the payslips, which do not read it.
TEST(ReportOptionsScenarioTest, RateThatIsNoNumberIsRefusedAndAStoredOneBlocksNoPayslip) {
  UidriveSession s;
  PrepareDemoWithJune(s);
  // The third field, "0,4,2", is no number, though every field is still split cleanly by the
  // semicolons.
  const std::string stored = "3;4,5;0,4,2;1;4;0;2;0;0,00;0;0,00;0,00;6;0";
  s.data().Write("DEMODruOpt.dat", stored);
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.D1\n"
                       "expect-dialog Hinweis: Prüfen Sie bitte den für Ihr Bundesland*\n"
                       "answer ok\n"
                       "expect DruOptForm.DZedit 0,4,2\n"
                       "click DruOptForm.druckOK\n"
                       "expect-dialog '0,4,2' ist kein gültiger Gleitkommawert\n"
                       "answer ok\n"
                       "expect DruOptForm.visible 1\n"
                       "close DruOptForm\n"
                       "menu Hauptmenue.Lohnzettel1\n"
                       "click DruOptForm.druckOK\n"
                       "expect DruckShowForm.SchriftgradComboBox 10\n"
                       "close DruckShowForm\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  // The refused monthly entry writes nothing. The payslip writes back only its lines field, still
  // 6, so the file stays byte for byte.
  EXPECT_EQ(s.data().Read("DEMODruOpt.dat"), stored);
  EXPECT_NE(s.data().Read("tarv.doc").find("L O H N - / G E H A L T S A B R E C H N U N G"),
            std::string::npos);
}

// The DZ window shows a state and its rate for the program's year: 0,39 % in 2020 and 0,40 % in
// 2019. Clicking the state label closes the window and copies the rate, without "%", into the
// options window.
TEST(ReportOptionsScenarioTest, StateOfTheDzWindowGivesTheRateOfTheProgramsYear) {
  struct Case {
    const char* program;
    const char* rate;
  };
  for (const Case& c : {Case{"Vodrix2020", "0,39"}, Case{"Vodrix2019", "0,40"}}) {
    UidriveSession s;
    PrepareDemo(s);
    // "answer ok" with no "expect-dialog" before it dismisses the regional hint without checking
    // its text.
    const auto r = s.Run({"--program", c.program, "--today", kToday},
                         "menu Hauptmenue.D1\n"
                         "answer ok\n"
                         "click DruOptForm.DZButton\n"
                         "expect DZForm.Label11 Salzburg\n"
                         "expect DZForm.Label12 " +
                             std::string(c.rate) + " %\n" +
                             "click DZForm.Label11\n"
                             "expect DZForm.visible 0\n"
                             "expect DruOptForm.DZedit " +
                             c.rate + "\n" + "close Hauptmenue\n");
    EXPECT_EQ(r.exit_code, 0) << c.program << "\n" << r.output;
  }
}

}  // namespace
