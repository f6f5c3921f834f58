// PrintEmployeeTimes: the working-hours report ("DIENSTNEHMER-ZEITEN"), a
// page per employee with the hours of each pay period of a range of
// months - normal, extra, overtime at 50, 75, 100 and 200 per cent, paid
// holiday and absence hours - and the employee's sums.
#ifndef VODRIX_REPORTS_PAY_EMPLOYEE_TIMES_H_
#define VODRIX_REPORTS_PAY_EMPLOYEE_TIMES_H_

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"

namespace reports {

// Rewrites the report text file with a page for every employee (each once,
// the last record of a personnel number, in file order; request.pers_nr
// is not used) and a row for each pay period of the months and year (each
// once, the last record of a key, in file order).
// A record file in use: kInUse with its in-use message, a damaged file:
// kFailed with its reason; the report file is then left empty. A failed
// write: kFailed with the reason.
ReportOutcome PrintEmployeeTimes(platform::FileSystem& fs, const ReportRequest& request);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_EMPLOYEE_TIMES_H_
