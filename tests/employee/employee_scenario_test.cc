// The employee window driven by the scripts beside this file: new
// employees, browsing, the social-insurance check and the deletion of an
// employee with its pay periods, checked in the files afterwards.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/employee_file.h"
#include "store/employee_record.h"
#include "store/payroll_record.h"
#include "store/record_sizes.h"
#include "store/settings.h"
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

}  // namespace
