// The adapters of the payroll accounts and summary reports.
#include "reports/payroll_accounts.h"
#include "shell/program.h"
#include "shell/report_entries_routines.h"

namespace shell {

using reports::ReportOptions;
using Text = const std::string&;

// Installs the payroll accounts routine on r. The lambda captures program by reference, so the
// program must outlive every call made through r. Each call turns the dispatcher's arguments into
// PayrollAccountsOptions and shows the outcome.
void ConnectAccountReports(Program& program, reports::ReportRoutines& r) {
  r.PrintPayrollAccounts = [&program](const ReportOptions& o, Text base, Text ext, int from, int to,
                                      int year, int pers_nr, int sheet) {
    reports::PayrollAccountsOptions options;
    options.request = Request(base, ext, from, to, year, pers_nr);
    options.sheet = static_cast<reports::AccountSheet>(sheet);
    options.excel = o.excel_export;
    // The employer strings are copied at each call, so a report uses the employer current at print
    // time.
    options.employer = program.state().employer_strings;
    options.db_rate = o.db_rate;
    options.dz_rate = o.dz_rate;
    ShowOutcome(program, reports::PrintPayrollAccounts(program.fs(), options));
  };
}

}  // namespace shell
