// The employee window in window tests: opening it as the main window does,
// choosing an employee and a period as the user does, and the pay periods
// it stored.
#ifndef VODRIX_TESTING_EMPLOYEE_WINDOW_H_
#define VODRIX_TESTING_EMPLOYEE_WINDOW_H_

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "payroll/window/pers_form.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_record.h"
#include "testing/program_fixture.h"

namespace testing_support {

// Shows the employee window modally, runs `steps` as the user and closes
// it with its close button.
void RunEmployeeWindow(ProgramFixture& f, const std::function<void(payroll::TPersForm&)>& steps);

// Shows the employee window modally, runs `steps` as the user and closes
// it by code, so that the field that has the focus is not left once more.
void RunEmployeeWindowThenClose(ProgramFixture& f,
                                const std::function<void(payroll::TPersForm&)>& steps);

// A salaried clerk of group B001 with MV, whose numbers raise no warning.
store::EmployeeRecord Clerk(std::int32_t pers_nr, long double salary);

// Picks the employee in the chooser; fails the test when it is not listed.
void ChooseEmployee(payroll::TPersForm& w, std::int32_t pers_nr);
// Picks year and month in their selectors (year first).
void ChoosePeriod(payroll::TPersForm& w, int month, int year);

// Employee `pers_nr` chosen, `month` of 2020 with the salary `salary`
// typed, and "Berechnen" clicked.
void CalculateWithSalary(payroll::TPersForm& w, std::int32_t pers_nr, int month,
                         const char* salary);

// The employee of "DEMO.PER"; std::logic_error when it is missing.
store::EmployeeRecord StoredEmployee(ProgramFixture& f, std::int32_t pers_nr);

// The records of "DEMO.ABR" in file order, and the last one of a key.
std::vector<store::PayrollRecord> StoredPeriods(ProgramFixture& f);
std::optional<store::PayrollRecord> StoredPeriod(ProgramFixture& f, const store::PayrollKey& key);

}  // namespace testing_support

#endif  // VODRIX_TESTING_EMPLOYEE_WINDOW_H_
