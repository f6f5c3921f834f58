// PrintLeaveAndTimeAccounts: the leave and time-credit account ("URLAUBS-
// UND ZEITKONTO"), a page per employee with the balance brought forward
// from earlier years, the changes of the tax year's pay periods and the
// resulting balance of the leave account (days or hours) and of the time
// account.
#ifndef VODRIX_REPORTS_PAY_LEAVE_ACCOUNTS_H_
#define VODRIX_REPORTS_PAY_LEAVE_ACCOUNTS_H_

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"

namespace reports {

struct LeaveAccountsOptions {
  // base, extension and pers_nr (0 = all employees); the months and the
  // year of the request are not used.
  ReportRequest request;
  int tax_year = 0;  // of the program: the year of the rows and the balances
};

// Rewrites the report text file with a page for every employee or the one
// asked for (each once, the last record of a personnel number, in file
// order). Each pay period counts once (the last record of its key): those
// of years before the tax year make the opening balance, those of the tax
// year's months 1 to 12 are the rows (in file order), and the closing
// balance adds both. A personnel number that no employee has gives an
// empty report.
// A record file in use: kInUse with its in-use message, a damaged file:
// kFailed with its reason; the report file is then left empty. A failed
// write: kFailed with the reason.
ReportOutcome PrintLeaveAndTimeAccounts(platform::FileSystem& fs,
                                        const LeaveAccountsOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_LEAVE_ACCOUNTS_H_
