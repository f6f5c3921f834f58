// The mBGM report from the main window: uidrive runs the payroll program
// on 3 March 2020 (9:00) in a data directory that holds the files of the
// two-employee baseline; the ELDA file and the listing must equal the
// baseline's, and the question, the messages and the files left behind
// follow each kind of run.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "store/data_folder/employer_files.h"
#include "store/data_folder/settings.h"
#include "store/records/address_record.h"
#include "testing/record_fixtures.h"
#include "testing/report_baseline.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::BaselineRun;
using testing_support::ReportBaseline;
using testing_support::UidriveSession;

constexpr char kToday[] = "2020-03-03";
constexpr char kQuestion[] =
    "Dialog: tarvello hat mBGM-Daten für ELDA erstellt. Wollen Sie den Ordner jetzt öffnen um "
    "die Daten mit \"ELDA Software\" zu übermitteln?  Prüfen Sie dann bitte die "
    "Meldebestätigung von ELDA!";
constexpr char kMarchFile[] = "ELDA/DEMO-20200303.mBGM";
// The notice of the first days of a month when the main window shows.
constexpr char kUpdateNotice[] =
    "Prüfen Sie bitte Ihre Software auf laufende Aktualisierungen und Korrekturen!";

ReportBaseline Baseline() {
  auto baseline = testing_support::ReadReportBaseline(std::string(VODRIX_REPORT_BASELINES) +
                                                      "/mbgm_two_employees.base");
  if (!baseline) ADD_FAILURE() << baseline.message();
  return baseline ? *baseline : ReportBaseline{};
}

// "DEMO" is the employer last worked on, with the baseline's employer data
// and record files.
void PrepareDemo(UidriveSession& s, const ReportBaseline& baseline) {
  platform::FileSystem& fs = s.data().fs();
  ASSERT_TRUE(store::CreateEmployer(fs, "DEMO").ok());
  auto start = store::LoadProgramSettings(fs, store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(fs, start->settings, "DEMO").ok());
  const auto value = [&](const char* key) { return baseline.employer.at(key); };
  store::AddressRecord employer = store::ResetAddressTemplate();
  employer.number = 1;
  employer.name = value("name");
  employer.street = value("street");
  employer.postcode = std::stoi(value("postcode"));
  employer.town = value("town");
  employer.phone = value("phone");
  employer.email = value("email");
  employer.sv_account_no = value("svaccount");
  employer.dvr_no = value("dvr");
  employer.sv_carrier_code = value("carrier");
  ASSERT_TRUE(store::SaveEmployerAddress(fs, "DEMO", employer).ok());
  testing_support::WriteBaselineFiles(fs, baseline);
}

// The pre-check's question when Berger (in May everyone) has no pay
// period of the month.
std::string Precheck(const std::string& numbers, int month) {
  return "HINWEIS: Für die Dienstnehmer mit Personal Nr.: " + numbers + "  wurde im Zeitraum " +
         std::to_string(month) + "/2020 keine Abrechnung erfasst! DETAILS ANZEIGEN ?";
}

// The month, the inputs and the folder box of the run, then OK and, with
// `precheck`, "no" to the pre-check's question; what follows is the
// caller's.
std::string Request(const std::string& month, const std::string& inputs, bool precheck = true,
                    bool offer_folder = true) {
  return "expect-dialog " + std::string(kUpdateNotice) +
         "\n"
         "answer ok\n"
         "menu Hauptmenue.Beitragsnachweisung1\n"
         "expect DruOptForm.DruckErgebnis mBGM - Monatliche Beitragsgrundlagenmeldung\n"
         "type DruOptForm.AbfrageMonatVonEdit " +
         month + "\n" + inputs + (offer_folder ? "check" : "uncheck") +
         " DruOptForm.ELDADateiCheckBox\n"
         "click DruOptForm.druckOK\n" +
         (precheck ? "expect-dialog HINWEIS: Für die Dienstnehmer mit Personal Nr.*\n"
                     "answer no\n"
                   : "");
}

constexpr char kEnd[] =
    "close DruckShowForm\n"
    "close Hauptmenue\n";

// The lines the baseline's run expects in the file `name`; none when it
// names no such file.
std::vector<std::string> Expected(const BaselineRun& run, const std::string& name) {
  for (const testing_support::ExpectedFile& file : run.expected) {
    if (file.name == name) return file.lines;
  }
  ADD_FAILURE() << "the baseline expects no " << name;
  return {};
}

std::vector<std::string> Notated(UidriveSession& s, const std::string& name) {
  return testing_support::NotateReport(s.data().Read(name));
}

TEST(MbgmScenarioTest, FileAndListingOfMarchEqualTheBaselineAndNoFolderIsOpened) {
  const ReportBaseline baseline = Baseline();
  ASSERT_EQ(baseline.runs.size(), 4u);
  const BaselineRun& march = baseline.runs[0];
  UidriveSession s;
  PrepareDemo(s, baseline);
  const auto r = s.Run({"--today", kToday}, Request("3", "") +
                                                "expect-dialog tarvello hat mBGM-Daten für ELDA*\n"
                                                "answer no\n" +
                                                kEnd);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(Notated(s, kMarchFile), Expected(march, kMarchFile));
  EXPECT_EQ(Notated(s, "tarv.doc"), Expected(march, "tarv.doc"));
  EXPECT_TRUE(r.HasLine(kQuestion)) << r.output;
  EXPECT_EQ(r.output.find("Shell öffnet"), std::string::npos) << r.output;
}

TEST(MbgmScenarioTest, CancellationOfOneEmployeeOpensTheFolderOnYes) {
  const ReportBaseline baseline = Baseline();
  ASSERT_EQ(baseline.runs.size(), 4u);
  const BaselineRun& cancellation = baseline.runs[1];
  UidriveSession s;
  PrepareDemo(s, baseline);
  const auto r =
      s.Run({"--today", kToday}, Request("3",
                                         "type DruOptForm.nurEinePersNrEdit 1\n"
                                         "choose DruOptForm.ELDASatzartComboBox Storno mBGM\n",
                                         false) +
                                     "expect-dialog tarvello hat mBGM-Daten für ELDA*\n"
                                     "answer yes\n" +
                                     kEnd);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string name = "ELDA/DEMO_DN1-20200303_STO.mBGM";
  EXPECT_EQ(Notated(s, name), Expected(cancellation, name));
  EXPECT_EQ(Notated(s, "tarv.doc"), Expected(cancellation, "tarv.doc"));
  EXPECT_TRUE(r.HasLine("Shell öffnet: " + (s.data().path() / "ELDA").string())) << r.output;
  EXPECT_FALSE(s.data().Exists(kMarchFile));
}

// "ELDA-Datenträger erstellen" only offers to open the folder; the file is
// written all the same.
TEST(MbgmScenarioTest, WithoutTheFolderBoxTheFileIsWrittenAndNothingAsked) {
  const ReportBaseline baseline = Baseline();
  ASSERT_EQ(baseline.runs.size(), 4u);
  UidriveSession s;
  PrepareDemo(s, baseline);
  const auto r = s.Run({"--today", kToday}, Request("3", "", true, false) + kEnd);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(Notated(s, kMarchFile), Expected(baseline.runs[0], kMarchFile));
  EXPECT_FALSE(r.HasLine(kQuestion)) << r.output;
}

// Runs that must not replace a submission: an old file stays as it was.
TEST(MbgmScenarioTest, CostCentreEmptyMonthAndHeldPayrollFileWriteNoFileAndAskNothing) {
  const ReportBaseline baseline = Baseline();
  ASSERT_EQ(baseline.runs.size(), 4u);
  struct Case {
    const char* what;
    std::string script;
    bool hold_payroll_file;
    std::vector<std::string> dialogs;
    const BaselineRun* listing;  // null: the listing stays empty
  };
  const std::vector<Case> cases = {
      {"cost centre",
       Request("3", "type DruOptForm.KostenstelleEdit 2\n") + kEnd,
       false,
       {"Dialog: " + Precheck("4,", 3)},
       &baseline.runs[2]},
      {"empty month",
       Request("5", "") +
           "expect-dialog Im gewählten Monat ist kein Dienstnehmer zu melden: es wurde keine "
           "mBGM-Datei für ELDA erstellt.\n"
           "answer ok\n" +
           kEnd,
       false,
       {"Dialog: " + Precheck("1, 2, 3, 4,", 5),
        "Dialog: Im gewählten Monat ist kein Dienstnehmer zu melden: es wurde keine "
        "mBGM-Datei für ELDA erstellt."},
       &baseline.runs[3]},
      {"payroll file held",
       Request("3", "", false) +
           "expect-dialog Abrechnungsdatei wird gerade verwendet\n"
           "answer ok\n" +
           kEnd,
       true,
       {"Dialog: Abrechnungsdatei wird gerade verwendet"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UidriveSession s;
    PrepareDemo(s, baseline);
    ASSERT_TRUE(s.data().fs().MakeDirectories("ELDA"));
    s.data().Write(kMarchFile, "an earlier submission");
    std::optional<testing_support::HeldFile> held;
    if (c.hold_payroll_file) held.emplace(s.data().fs(), "DEMO.ABR");
    const auto r = s.Run({"--today", kToday}, c.script);
    held.reset();
    ASSERT_EQ(r.exit_code, 0) << r.output;
    std::vector<std::string> dialogs;
    std::istringstream lines(r.output);
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("Dialog: ", 0) == 0 && line.find(kUpdateNotice) == std::string::npos) {
        dialogs.push_back(line);
      }
    }
    EXPECT_EQ(dialogs, c.dialogs) << r.output;
    EXPECT_EQ(s.data().Read(kMarchFile), "an earlier submission");
    EXPECT_EQ(Notated(s, "tarv.doc"),
              c.listing != nullptr ? Expected(*c.listing, "tarv.doc") : std::vector<std::string>{});
  }
}

}  // namespace
