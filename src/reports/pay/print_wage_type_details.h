// The report "Lohnkonten-Details": for every employee (or one) and every
// pay period of a range of months, the earnings part of the payslip from
// the salary line to the current gross pay. Written into the report text
// file; one fixed-width layout.
#ifndef VODRIX_REPORTS_PAY_PRINT_WAGE_TYPE_DETAILS_H_
#define VODRIX_REPORTS_PAY_PRINT_WAGE_TYPE_DETAILS_H_

#include <string>

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"
#include "store/data_folder/employer_strings.h"

namespace reports {

struct WageTypeDetailsOptions {
  ReportRequest request;
  store::EmployerStrings employer;
};

// "Für den Zeitraum von: 1. 1. bis 31.12.2020" when the to-month is 12,
// else "Für den Zeitraum von:  3 bis  5/2020".
std::string DetailsPeriodLine(int from_month, int to_month, int year);

// Rewrites the report text file with the head and a block per pay period
// of the request (each period once: the last record of a key counts), by
// employee in file order, then month and partial number. A record file in
// use: kInUse with its in-use message, the report holds the head; a
// damaged file, a wage-type slot that holds no number or a failed write:
// kFailed with the reason (the report file keeps what was written).
ReportOutcome PrintWageTypeDetails(platform::FileSystem& fs, const WageTypeDetailsOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_PRINT_WAGE_TYPE_DETAILS_H_
