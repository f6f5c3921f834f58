/*
 * Writes an employer with five personnel numbers and a payroll file, then checks the count over
 * month ranges, years, and the personnel-number and cost-centre filters. It also checks the reply
 * when one of the two files is held or both are missing.
 */
#include "store/records/count_employees_with_payroll.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::SampleEmployee;
using testing_support::SamplePayroll;
using testing_support::TempDataDir;
using Messages = std::vector<std::string>;

EmployeeRecord Employee(std::int32_t pers_nr, std::int32_t cost_centre, bool deregistered = false) {
  EmployeeRecord e = SampleEmployee(pers_nr);
  e.kostenstelle = cost_centre;
  e.dn_abgemeldet = deregistered;
  return e;
}

void WriteEmployer(TempDataDir& dir) {
  const std::vector<EmployeeRecord> employees = {
      Employee(1, 1), Employee(2, 2),       Employee(3, 1, true),
      Employee(4, 1), Employee(5, 2, true), Employee(5, 2)};  // the last record of 5 counts
  const std::vector<PayrollRecord> payrolls = {
      SamplePayroll(1, 3, 2020), SamplePayroll(1, 4, 2020), SamplePayroll(2, 6, 2020, 1),
      SamplePayroll(3, 3, 2020), SamplePayroll(4, 3, 2019), SamplePayroll(5, 12, 2020),
      SamplePayroll(9, 3, 2020)};  // no such employee
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", employees);
  testing_support::WritePayrollFile(dir.fs(), "ACME", payrolls);
}

TEST(CountEmployeesWithPayrollTest, CountsEachMatchingEmployeeOnce) {
  TempDataDir dir;
  WriteEmployer(dir);
  struct Case {
    std::int32_t from, to, year, pers_nr, cost_centre;
    int count;
  };
  // Worked cases: months 4 to 6 of 2020 give 2 (employee 1 in April, employee 2 in June). Cost
  // centre 2 gives 2 (employees 2 and 5). Cost centre 1 gives 1, since 3 is deregistered and 4 has
  // only 2019. Number 2 with cost centre 1 gives 0. Months 7 to 11 give 0, since employee 5 has
  // December only.
  const Case cases[] = {
      {1, 12, 2020, 0, 0, 3},  // 1, 2, 5; 3 is deregistered, 4 has 2019 only
      {3, 3, 2020, 0, 0, 1},  {4, 6, 2020, 0, 0, 2},  {1, 12, 2019, 0, 0, 1},
      {1, 12, 2020, 0, 2, 2}, {1, 12, 2020, 0, 1, 1}, {1, 12, 2020, 2, 0, 1},
      {1, 12, 2020, 2, 1, 0}, {1, 12, 2020, 3, 0, 0}, {7, 11, 2020, 0, 0, 0},
  };
  for (const Case& c : cases) {
    auto reply = CountEmployeesWithPayroll(dir.fs(), "ACME", "ABR", c.from, c.to, c.year, c.pers_nr,
                                           c.cost_centre);
    EXPECT_TRUE(reply.done());
    EXPECT_EQ(reply.value, c.count) << c.from << "-" << c.to << "/" << c.year << " pers "
                                    << c.pers_nr << " kst " << c.cost_centre;
  }
}

TEST(CountEmployeesWithPayrollTest, FileInUseCountsNothingWithItsMessage) {
  struct Case {
    const char* held;
    const char* message;
  };
  const Case cases[] = {{"ACME.ABR", kPayrollFileInUseText}, {"ACME.PER", kEmployeeFileInUseText}};
  for (const Case& c : cases) {
    TempDataDir dir;
    WriteEmployer(dir);
    // Whichever file is held, the reply is kInUse with count 0 and that file's message alone.
    testing_support::HeldFile held(dir.fs(), c.held);
    auto reply = CountEmployeesWithPayroll(dir.fs(), "ACME", "ABR", 1, 12, 2020, 0, 0);
    EXPECT_EQ(reply.status, StoreStatus::kInUse);
    EXPECT_EQ(reply.value, 0);
    EXPECT_EQ(reply.messages, Messages{c.message});
  }
  // Missing files are not "in use": the message says what is wrong.
  TempDataDir dir;
  // With both files missing, the only message names the payroll file.
  auto neither = CountEmployeesWithPayroll(dir.fs(), "ACME", "ABR", 1, 12, 2020, 0, 0);
  EXPECT_EQ(neither.messages, Messages{"Die Datei \"ACME.ABR\" fehlt."});
}

}  // namespace
}  // namespace store
