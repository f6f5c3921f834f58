// The adapters of the payroll accounts and summary reports.
#include "calc/tax_year.h"
#include "reports/dispatch/report_entries_routines.h"
#include "reports/lists/employee_addresses.h"
#include "reports/lists/employee_birth_dates.h"
#include "reports/lists/employee_data_sheets.h"
#include "reports/lists/wage_salary_list.h"
#include "reports/pay/employee_times.h"
#include "reports/pay/leave_accounts.h"
#include "reports/pay/payroll_accounts.h"
#include "reports/submissions/monthly_tax_report.h"

namespace reports {
namespace {

using Text = const std::string&;

// The slot of one of the four employee lists, which read the employee
// file only.
template <auto kList>
auto EmployeeList(app::ProgramContext& program) {
  // The slot captures program by reference, so the program context must outlive the routines
  // table; each kList gets its own instantiation with the same wrapping.
  return [&program](const ReportOptions& o, Text base, Text ext) {
    // RunRoutine is given the report title and the list call, and ShowOutcome reports whatever it
    // returns.
    ShowOutcome(program, RunRoutine(program.app(), o.title, [&] {
                  return kList(program.fs(), EmployeeListRequest{base, ext});
                }));
  };
}

}  // namespace

void ConnectAccountReports(app::ProgramContext& program, ReportRoutines& r) {
  r.PrintPayrollAccounts = [&program](const ReportOptions& o, Text base, Text ext, int from, int to,
                                      int year, int pers_nr, int sheet) {
    PayrollAccountsOptions options;
    options.request = Request(base, ext, from, to, year, pers_nr);
    // The dispatcher passes 0 for the per-employee sheet and 1 for company totals, cast straight
    // to AccountSheet.
    options.sheet = static_cast<AccountSheet>(sheet);
    options.excel = o.excel_export;
    options.employer = program.state().employer_strings;
    options.db_rate = o.db_rate;
    options.dz_rate = o.dz_rate;
    ShowOutcome(program, RunRoutine(program.app(), o.title,
                                    [&] { return PrintPayrollAccounts(program.fs(), options); }));
  };
  r.PrintEmployeeTimes = [&program](const ReportOptions& o, Text base, Text ext, int from, int to,
                                    int year) {
    // Employee times take no employee number, so the request carries 0.
    const ReportRequest request = Request(base, ext, from, to, year, 0);
    ShowOutcome(program, RunRoutine(program.app(), o.title,
                                    [&] { return PrintEmployeeTimes(program.fs(), request); }));
  };
  // The hidden year field may still hold an earlier report's year; the
  // account runs for the program's tax year, which its heading names.
  r.PrintLeaveAndTimeAccounts = [&program](const ReportOptions& o, Text base, Text ext, int from,
                                           int to, int year, int pers_nr) {
    // The request keeps the passed year, but the account itself is given the program's tax year
    // separately.
    const LeaveAccountsOptions options{Request(base, ext, from, to, year, pers_nr),
                                       program.tax_year().year};
    ShowOutcome(program, RunRoutine(program.app(), o.title, [&] {
                  return PrintLeaveAndTimeAccounts(program.fs(), options);
                }));
  };
  r.PrintMonthlyTaxReport = [&program](const ReportOptions& o, Text base, Text ext, int from,
                                       int to, int year, const MonthlyTaxRates& rates,
                                       bool vienna_levy) {
    const calc::TaxYear& tax_year = program.tax_year();
    MonthlyTaxOptions options;
    // The monthly tax report is never limited to one employee, so the request carries 0.
    options.request = Request(base, ext, from, to, year, 0);
    options.cost_centre_text = o.cost_centre_text;
    options.cost_centre = o.cost_centre;
    options.rates = rates;
    options.vienna_levy = vienna_levy;
    options.without_allowance = o.without_municipal_allowance;
    options.booking_accounts = o.booking_accounts;
    options.employer = program.state().employer_strings;
    // Chosen by the program's tax year, not the requested year: 2019 or earlier selects
    // kPreviousYear, 2020 onward kCurrent.
    options.layout =
        tax_year.year <= 2019 ? MonthlyTaxLayout::kPreviousYear : MonthlyTaxLayout::kCurrent;
    options.vienna_levy_threshold = tax_year.vienna_levy_threshold;
    options.program_dir = program.ProgramFolder();
    ShowOutcome(program, RunRoutine(program.app(), o.title,
                                    [&] { return PrintMonthlyTaxReport(program.fs(), options); }));
  };
  // All four employee lists share the EmployeeList wrapper and take only the base name and
  // extension.
  r.PrintEmployeeDataSheets = EmployeeList<PrintEmployeeDataSheets>(program);
  r.PrintWageSalaryList = EmployeeList<PrintWageSalaryList>(program);
  r.PrintEmployeeAddresses = EmployeeList<PrintEmployeeAddresses>(program);
  r.PrintEmployeeBirthDates = EmployeeList<PrintEmployeeBirthDates>(program);
}

}  // namespace reports
