// The employee window driven by the scripts beside this file: new
// employees, browsing, the social-insurance check and the deletion of an
// employee with its pay periods, checked in the files afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/text/decimal.h"
#include "store/data_folder/settings.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_file.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_record.h"
#include "testing/employee_window.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::TempDataDir;
using testing_support::UidriveSession;

// A day without update notices of the main window.
constexpr char kToday[] = "2020-06-15";

std::string Script(const std::string& name) {
  std::ifstream in(std::string(VODRIX_EMPLOYEE_SCRIPTS) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// DEMO is the current employer, so the program starts without messages.
void PrepareDemo(TempDataDir& dir) {
  ASSERT_TRUE(store::CreateEmployer(dir.fs(), "DEMO").ok());
  auto start = store::LoadProgramSettings(dir.fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(dir.fs(), start->settings, "DEMO").ok());
}

std::string Two(long double v) { return platform::FormatFixed(v, 2); }

std::vector<store::EmployeeRecord> Employees(TempDataDir& dir) {
  auto file = store::EmployeeFile::Read(dir.fs(), "DEMO.PER");
  EXPECT_TRUE(file.ok());
  std::vector<store::EmployeeRecord> out;
  for (std::size_t i = 0; file.ok() && i < file->size(); ++i) out.push_back(file->EmployeeAt(i));
  return out;
}

std::vector<std::int32_t> PayrollOwners(TempDataDir& dir) {
  const std::string bytes = dir.Read("DEMO.ABR");
  std::vector<std::int32_t> owners;
  for (std::size_t at = 0; at + store::kPayrollRecordSize <= bytes.size();
       at += store::kPayrollRecordSize) {
    owners.push_back(
        store::DecodePayrollRecord(bytes.substr(at, store::kPayrollRecordSize)).pers_nr);
  }
  return owners;
}

TEST(EmployeeScenarioTest, TwoNewEmployeesBrowsedAndChosen) {
  UidriveSession s;
  PrepareDemo(s.data());
  const auto r = s.Run({"--today", kToday}, Script("two_employees.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto employees = Employees(s.data());
  ASSERT_EQ(employees.size(), 2u);
  EXPECT_EQ(employees[0].pers_nr, 1);
  EXPECT_EQ(employees[0].fam_name, "Huber");
  EXPECT_EQ(employees[0].m_bsgr, "B002");
  EXPECT_EQ(employees[1].pers_nr, 2);
  EXPECT_EQ(employees[1].sv_nr, "1234010180");  // wrong, but saved with the warning
  EXPECT_EQ(employees[1].geburtsdaten, "2");
  EXPECT_FALSE(s.data().Exists("DEMO.SPE"));
}

TEST(EmployeeScenarioTest, DeletionAsksTwiceAndTakesThePayPeriods) {
  UidriveSession s;
  PrepareDemo(s.data());
  store::EmployeeRecord huber = testing_support::SampleEmployee(1);
  huber.fam_name = "Huber";
  store::EmployeeRecord maier = testing_support::SampleEmployee(2);
  maier.fam_name = "Maier";
  testing_support::WriteEmployeeFile(s.data().fs(), "DEMO", std::vector{huber, maier});
  testing_support::WritePayrollFile(s.data().fs(), "DEMO",
                                    std::vector{testing_support::SamplePayroll(1, 1, 2020),
                                                testing_support::SamplePayroll(2, 1, 2020),
                                                testing_support::SamplePayroll(1, 2, 2020),
                                                testing_support::SamplePayroll(1, 3, 2020)});
  const auto r = s.Run({"--today", kToday}, Script("delete_with_pay_periods.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto employees = Employees(s.data());
  ASSERT_EQ(employees.size(), 1u);
  EXPECT_EQ(employees[0].fam_name, "Maier");
  EXPECT_EQ(PayrollOwners(s.data()), std::vector<std::int32_t>{2});
  EXPECT_FALSE(s.data().Exists("DEMO.SPE"));
  EXPECT_FALSE(s.data().Exists("DEMO.SAB"));
}

// A street saved while the save's journal cannot be removed: the clerk is
// told the change was not stored, and the file keeps the old street.
TEST(EmployeeScenarioTest, AStreetWhoseJournalCannotBeRemovedIsToldAsNotStored) {
  UidriveSession s;
  PrepareDemo(s.data());
  store::EmployeeRecord huber = testing_support::SampleEmployee(1);
  huber.fam_name = "Huber";
  testing_support::WriteEmployeeFile(s.data().fs(), "DEMO", std::vector{huber});
  const auto r =
      s.Run({"--today", kToday, "--fail-removal", "DEMO.PER.JNL"}, Script("street_not_stored.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto employees = Employees(s.data());
  ASSERT_EQ(employees.size(), 1u);
  EXPECT_EQ(employees[0].strasse, "Hauptstraße 2");
  EXPECT_FALSE(s.data().Exists("DEMO.PER.JNL"));
}

// Huber's insurance-registration data not read as he is chosen: his street
// is stored, the data stay as they were (his nationality "DEU", not the
// panel's "AUT"), and the dialog says both. Chosen again, he saves as
// usual.
TEST(EmployeeScenarioTest, AStreetSavedAfterTheInsuranceDataWereNotReadLeavesThemAsTheyWere) {
  UidriveSession s;
  PrepareDemo(s.data());
  store::EmployeeRecord huber = testing_support::Clerk(1, 3000);
  huber.fam_name = "Huber";
  testing_support::WriteEmployeeFile(s.data().fs(), "DEMO", std::vector{huber});
  const std::string stored = "0;01.02.2020;;;;DEU;;;;;;;;;;0;;0;0;;;0;;A;;;;;;;;;;;;0;;;;;;0;";
  s.data().Write("DEMO_EldaVM_1.DAT", stored);
  const auto r = s.Run({"--today", kToday, "--fail-read", "DEMO_EldaVM_1.DAT"},
                       Script("insurance_data_unread.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto employees = Employees(s.data());
  ASSERT_EQ(employees.size(), 1u);
  EXPECT_EQ(employees[0].strasse, "Gartengasse 7");
  EXPECT_EQ(s.data().Read("DEMO_EldaVM_1.DAT"), stored);
}

// The protocol's entry after a saved street fails: the clerk is told the
// entry was not written and his change stays, as the files show.
TEST(EmployeeScenarioTest, AProtocolEntryFailingAfterASaveIsToldAsTheEntrysOnly) {
  UidriveSession s;
  PrepareDemo(s.data());
  store::EmployeeRecord huber = testing_support::Clerk(1, 3000);
  huber.fam_name = "Huber";
  testing_support::WriteEmployeeFile(s.data().fs(), "DEMO", std::vector{huber});
  s.data().Write("DEMO.DSP", "");
  const auto r = s.Run({"--today", kToday, "--fail-removal", "DEMO.DSP.JNL"},
                       Script("protocol_entry_not_written.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const auto employees = Employees(s.data());
  ASSERT_EQ(employees.size(), 1u);
  EXPECT_EQ(employees[0].strasse, "Gartengasse 7");
  EXPECT_EQ(s.data().Read("DEMO.DSP"), "");
}

// The steps of a new user: a new employee with name, insurance number,
// employment group and salary, March 2020 and "Berechnen", nothing else.
std::string FirstPayroll(const std::string& salary) {
  const std::string before_salary =
      "menu Hauptmenue.DienstnehmerundAbrechnung1\n"
      "expect-dialog Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an*\n"
      "answer ok\n"
      "type PersForm.FamNameEdit Huber\n"
      "type PersForm.VornameEdit Anna\n"
      "type PersForm.SVNrEdit 1237010180\n"
      "type PersForm.mBSGRedit B002\n";
  const std::string after_salary =
      "choose PersForm.JahrComboBox 2020\n"
      "choose PersForm.MonatComboBox 3\n"
      "click PersForm.BerechnenButon\n"
      "expect-dialog Datensatz wurde hinzugefügt!\n"
      "answer ok\n"
      "click PersForm.Button3\n"
      "close Hauptmenue\n";
  return before_salary + "type PersForm.GehaltEdit " + salary + "\n" + after_salary;
}

// A new user's first payroll, no box touched. Group B002 (employee
// 18,12 %), the reduced unemployment insurance of 2020 (3 % up to 1733,
// 2 % up to 1891, 1 % up to 2049) and the 2020 tariff after the lump sums
// of 60 and 132 and the credit of 400, worked out by hand:
//   1500: SV 271,80 - 45,00;  (1273,20 x 12 - 192 - 11000) x 20 %         - 400 = 417,28 / 12
//   1800: SV 326,16 - 36,00;  (1509,84 x 12 - 192 - 11000) x 20 %         - 400 = 985,216 / 12
//   2000: SV 362,40 - 20,00;  (1657,60 x 12 - 192 - 18000) x 35 % + 1400 - 400 = 1594,72 / 12
//   2500: SV 453,00;          (2047,00 x 12 - 192 - 18000) x 35 % + 1400 - 400 = 3230,20 / 12
TEST(EmployeeScenarioTest, NewEmployeeGetsTheReducedUnemploymentInsuranceOfItsBand) {
  struct Case {
    const char* salary;
    const char* group;
    const char* refund;
    const char* sv;
    const char* tax;
    const char* net;
  };
  const Case cases[] = {
      {"1500", "N25a", "-45,00", "226,80", "34,77", "1238,43"},
      {"1800", "N25b", "-36,00", "290,16", "82,10", "1427,74"},
      {"2000", "N25c", "-20,00", "342,40", "132,89", "1524,71"},
      {"2500", "", "0,00", "453,00", "269,18", "1777,82"},
  };
  for (const Case& c : cases) {
    UidriveSession s;
    PrepareDemo(s.data());
    const auto r = s.Run({"--today", kToday}, FirstPayroll(c.salary));
    ASSERT_EQ(r.exit_code, 0) << c.salary << "\n" << r.output;
    const std::string bytes = s.data().Read("DEMO.ABR");
    ASSERT_EQ(bytes.size(), store::kPayrollRecordSize) << c.salary;
    const store::PayrollRecord p = store::DecodePayrollRecord(bytes);
    EXPECT_EQ(p.key(), (store::PayrollKey{1, 2020, 3, 0})) << c.salary;
    EXPECT_EQ(p.m_bsgr, "B002") << c.salary;
    EXPECT_EQ(p.ampfg_rueck_verr_gruppe, c.group) << c.salary;
    EXPECT_EQ(Two(p.ampfg_rueck_verr_betrag), c.refund) << c.salary;
    EXPECT_EQ(Two(p.sv_dn_gesamt), c.sv) << c.salary;
    EXPECT_EQ(Two(p.lohnsteuer_betrag), c.tax) << c.salary;
    EXPECT_EQ(Two(p.lst_gesamt), c.tax) << c.salary;
    EXPECT_EQ(Two(p.netto_betrag), c.net) << c.salary;
  }
}

// The options window opened over the modal employee window outlives it on
// the real renderer too: the program ends normally and writes its
// settings.
TEST(EmployeeScenarioTest, ReportOptionsFromTheEmployeeWindowEndNormallyOnQt) {
  UidriveSession s;
  PrepareDemo(s.data());
  const auto r =
      s.Run({"--qt", "--today", kToday}, Script("report_options_closed_before_quit.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Fenster: DruOptForm")) << r.output;
  EXPECT_TRUE(s.data().Exists("Dezuvir.LOA"));
}

}  // namespace
