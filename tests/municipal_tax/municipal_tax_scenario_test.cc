// The municipal-tax return from the main window to the XML file for the
// tax office's portal: the running payroll program driven by uidrive, with
// an employer of two locations, on a fixed day.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/data_folder/settings.h"
#include "store/data_folder/switch_file.h"
#include "store/records/address_record.h"
#include "store/records/location_record.h"
#include "testing/record_fixtures.h"
#include "testing/run_tool.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::UidriveResult;
using testing_support::UidriveSession;

constexpr char kToday[] = "2021-01-20";
constexpr char kXmlName[] = "XML/DEMO_KommSt20202.XML";

std::string Golden() {
  std::ifstream in(std::string(VODRIX_TEST_SOURCE_DIR) + "/tests/fixtures/xml/DEMO_KommSt20202.XML",
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

store::LocationRecord Location(std::int32_t number, const std::string& town,
                               const std::string& code) {
  store::LocationRecord l;
  l.number = number;
  l.name = "Filiale " + town;
  l.strasse = "Bahnstraße 4";
  l.plz = 2230;
  l.ort = town;
  l.gemeinde_nr = code;
  return l;
}

// A pay period whose only pay liable to municipal tax is `gross`.
store::PayrollRecord Period(std::int32_t pers_nr, int month, long double gross, int location) {
  store::PayrollRecord p = testing_support::SamplePayroll(pers_nr, month, 2020);
  p.brutto = gross;
  p.sonderzahlung = p.sz_sv_frei = p.sachbezuege_abre = 0;
  p.db_dz_komm_st_freier_betrag = p.komm_plus = 0;
  p.gehoert_zu_standort = location;
  return p;
}

// "DEMO" is the employer last worked on, with its tax numbers, three
// locations and two employees. Employee 1 earns 2000.00 a month at
// location 2 from January to November and 1000.00 in December (below
// the allowance limit, so no base); employee 2 works at location 1.
// Location 2 therefore has the year's base 11 x 2000.00 = 22000.00 and at
// 3 % the tax 660.00.
void PrepareDemo(UidriveSession& s) {
  platform::FileSystem& fs = s.data().fs();
  ASSERT_TRUE(store::CreateEmployer(fs, "DEMO").ok());
  auto start = store::LoadProgramSettings(fs, store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(fs, start->settings, "DEMO").ok());
  s.data().Write(store::NoStartWizardSwitch(2020), "x");

  store::AddressRecord employer = store::ResetAddressTemplate();
  employer.number = 1;
  employer.name = "Gärtnerei Huber GmbH";
  employer.street = "Hauptstraße 1";
  employer.postcode = 1100;
  employer.town = "Wien";
  employer.municipality_code = "90001";
  employer.tax_office_no = "12";
  employer.tax_no = "3456789";
  ASSERT_TRUE(store::SaveEmployerAddress(fs, "DEMO", employer).ok());

  s.data().Write("DEMO.STO",
                 store::EncodeLocationRecord(Location(2, "Gänserndorf", "30812")) +
                     store::EncodeLocationRecord(Location(3, "Bad Aussee & Co", "61201")) +
                     store::EncodeLocationRecord(Location(4, "Liezen", "")));

  const std::vector<store::EmployeeRecord> employees = {testing_support::SampleEmployee(1),
                                                        testing_support::SampleEmployee(2)};
  testing_support::WriteEmployeeFile(fs, "DEMO", employees);
  std::vector<store::PayrollRecord> periods;
  for (int month = 1; month <= 12; ++month) {
    periods.push_back(Period(1, month, month < 12 ? 2000 : 1000, 2));
    periods.push_back(Period(2, month, 3000, 1));
  }
  testing_support::WritePayrollFile(fs, "DEMO", periods);
}

// The return for 2020 at 3 % for `location` without the levy columns,
// "XML-Datei erstellen" ticked unless `xml_box` is false; the dialogs that
// follow answered by `answer_lines`.
std::string ReturnScript(int location, const std::string& answer_lines, bool xml_box = true) {
  const std::string xml_step = xml_box ? "check" : "uncheck";
  return "expect-dialog HINWEIS: Aufgrund gesetzlicher Bestimmungen*\n"
         "answer no\n"
         "menu Hauptmenue.KommunalsteuerJahresbericht1\n"
         "expect DruOptForm.DruckErgebnis Kommunalsteuererklaerung\n"
         "type DruOptForm.AbfrageJahrEdit 2020\n"
         "type DruOptForm.KommunalstEdit 3\n"
         "type DruOptForm.nurStandortEdit " +
         std::to_string(location) + "\nuncheck DruOptForm.DGACheckBox\n" + xml_step +
         " DruOptForm.ELDADateiCheckBox\n"
         "click DruOptForm.druckOK\n" +
         answer_lines +
         "expect DruOptForm.visible 0\n"
         "close DruckShowForm\n"
         "close Hauptmenue\n";
}

const char kFolderQuestion[] =
    "expect-dialog tarvello hat eine XML-Datei zur elektronischen Übermittlung an FinanzOnline "
    "erstellt. Wollen Sie jetzt den Ordner mit der XML-Datei zusätzlich zum Bericht öffnen?\n"
    "answer yes\n";

UidriveResult RunOnToday(UidriveSession& s, const std::string& script) {
  return s.Run({"--today", kToday}, script);
}

int CountLines(const UidriveResult& r, const std::string& line) {
  std::istringstream in(r.output);
  int count = 0;
  for (std::string l; std::getline(in, l);) count += l == line ? 1 : 0;
  return count;
}

TEST(MunicipalTaxScenarioTest, ReturnOfALocationWritesTheXmlFileAndCountsThePackages) {
  UidriveSession s;
  PrepareDemo(s);
  auto r = RunOnToday(s, ReturnScript(2, kFolderQuestion));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read(kXmlName), Golden());
  EXPECT_EQ(s.data().Read("PaketNr.dat"), "1");
  EXPECT_TRUE(r.HasLine("Shell öffnet: " + (s.data().path() / "XML").string())) << r.output;
  const auto lint =
      testing_support::RunTool({"xmllint", "--noout", (s.data().path() / kXmlName).string()});
  EXPECT_EQ(lint.exit_code, 0) << lint.err;
  const std::string sums = "Summen:" + std::string(31, ' ') + "22000.00      660.00";
  EXPECT_NE(s.data().Read("tarv.doc").find(sums), std::string::npos);

  // Without the box the file is written all the same; only the question
  // is not asked.
  r = RunOnToday(s, ReturnScript(2, "", false));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::string second = Golden();
  second.replace(second.find("<PAKET_NR>31<"), 13, "<PAKET_NR>32<");
  EXPECT_EQ(s.data().Read(kXmlName), second);
  EXPECT_EQ(s.data().Read("PaketNr.dat"), "2");
}

TEST(MunicipalTaxScenarioTest, PayrollFileInUseWritesNoXmlAndKeepsTheCounter) {
  UidriveSession s;
  PrepareDemo(s);
  s.data().Write("PaketNr.dat", "7");
  testing_support::HeldFile held(s.data().fs(), "DEMO.ABR");
  const auto r = RunOnToday(s, ReturnScript(2, "answer ok\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // One message, not one per month.
  EXPECT_EQ(CountLines(r, "Dialog: Abrechnungsdatei wird gerade verwendet"), 1) << r.output;
  EXPECT_FALSE(s.data().fs().DirectoryExists("XML"));
  EXPECT_EQ(s.data().Read("PaketNr.dat"), "7");
}

TEST(MunicipalTaxScenarioTest, ValueThePortalWouldRefuseIsNamedAndNoXmlIsWritten) {
  const struct {
    int location;
    const char* message;
  } cases[] = {
      {3,
       "Dialog: Keine XML-Datei erstellt (Standort Nr. 3): Der Ort (GEM) muss 1 bis 40 Zeichen "
       "lang sein und darf nur Buchstaben, Leerzeichen und . - / , ( ) = ' * ´ ` enthalten."},
      {4,
       "Dialog: Keine XML-Datei erstellt (Standort Nr. 4): Die Gemeindekennziffer (GD) fehlt "
       "oder hat nicht genau 5 Ziffern."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location);
    UidriveSession s;
    PrepareDemo(s);
    const auto r = RunOnToday(s, ReturnScript(c.location, "answer ok\n"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    EXPECT_TRUE(r.HasLine(c.message)) << r.output;
    EXPECT_FALSE(s.data().fs().DirectoryExists("XML"));
    EXPECT_FALSE(s.data().Exists("PaketNr.dat"));
    // The listing is printed all the same.
    EXPECT_NE(s.data().Read("tarv.doc").find("KOMMUNALSTEUER-ERKL"), std::string::npos);
  }
}

}  // namespace
