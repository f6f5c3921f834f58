// The monthly payslips ("Lohn- / Gehaltsabrechnung") of one employer: a
// page per employee for the main payroll of the month, followed on the
// same page by the partial payrolls, each block from gross pay to payout,
// in the print layout or the spreadsheet layout. Written into the report
// text file.
#ifndef VODRIX_REPORTS_PAY_PRINT_PAYSLIPS_H_
#define VODRIX_REPORTS_PAY_PRINT_PAYSLIPS_H_

#include <string_view>

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"
#include "store/data_folder/employer_strings.h"

namespace reports {

// "Monats-Lohnzettel werden jeweils nur für einen Abrechnungsmonat erstellt!"
extern const char kOneMonthOnlyText[];

inline constexpr int kMaxBlankLines = 50;

struct PayslipOptions {
  ReportRequest request;
  bool excel = false;   // ExcelExportFlag: the spreadsheet layout
  int blank_lines = 6;  // ZeilenEdit: before and after the address, 0 to 50
  store::EmployerStrings employer;
};

// The number of blank lines from the text of ZeilenEdit: its digits, none
// giving 0, limited to 0 to kMaxBlankLines.
int BlankLinesFromText(std::string_view text);

// Rewrites the report text file with the payslips of the request's
// from-month (a different to-month is set to it, with kOneMonthOnlyText),
// for every employee or the one asked for. Each pay period counts once: of
// several records with one key the last counts; blocks follow by partial
// number. blank_lines outside 0 to 50 is taken as the nearer limit.
// A record file in use: kInUse with its in-use message and an empty report
// file; a damaged file, a wage-type slot that holds no number or a failed
// write: kFailed with the reason (the report file keeps what was written).
ReportOutcome PrintPayslips(platform::FileSystem& fs, const PayslipOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_PRINT_PAYSLIPS_H_
