// PrintPayrollAccounts: the payroll account sheet ("Lohnkonten", one page
// per employee with the pay periods of a range of months) or the company
// totals sheet ("Betriebssummenblatt", the sums of all employees by month
// with DB and DZ), written into the report text file.
#ifndef VODRIX_REPORTS_PAY_PAYROLL_ACCOUNTS_H_
#define VODRIX_REPORTS_PAY_PAYROLL_ACCOUNTS_H_

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"
#include "store/data_folder/employer_strings.h"

namespace reports {

enum class AccountSheet {
  kPayrollAccounts = 0,  // "Lohnkonten"
  kCompanyTotals = 1,    // "Betriebssummenblatt"
};

struct PayrollAccountsOptions {
  ReportRequest request;
  AccountSheet sheet = AccountSheet::kPayrollAccounts;
  bool excel = false;  // ExcelExportFlag: the spreadsheet layout
  store::EmployerStrings employer;
  long double db_rate = 0;  // DBedit, percent (company totals)
  long double dz_rate = 0;  // DZedit, percent (company totals)
};

// Rewrites the report text file. Takes every employee once (the last
// record of a personnel number), or only request.pers_nr, in file order,
// and each of its pay periods of the months and year once (the last
// record of a key), in file order. The account sheet writes a page per
// employee taken (none when there is none); the totals sheet writes one
// sheet after all of them, also when there is none.
// A record file in use: kInUse with its in-use message, a damaged file:
// kFailed with its reason; the report file is then left empty. A failed
// write: kFailed with the reason.
ReportOutcome PrintPayrollAccounts(platform::FileSystem& fs, const PayrollAccountsOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_PAYROLL_ACCOUNTS_H_
