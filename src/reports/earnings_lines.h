// The earnings lines of a pay period, from the salary line through the
// hours, overtime and wage-type lines, as the payslip (print and
// spreadsheet layout) and the wage-type details print them; one formatter,
// so that the reports cannot drift apart. Amounts are fixed notation with
// two decimals and a point, right-aligned in their cells.
#ifndef VODRIX_REPORTS_EARNINGS_LINES_H_
#define VODRIX_REPORTS_EARNINGS_LINES_H_

#include <string>

#include "platform/result.h"
#include "reports/report_text_writer.h"
#include "store/payroll_record.h"

namespace reports {

enum class PayLineLayout {
  kPrint,        // the payslip's fixed-width layout
  kSpreadsheet,  // the payslip with ';' between the columns
  kDetails,      // the wage-type details: print lines, the remark on its own
};

// 56 minus signs and 56 equals signs.
extern const char kDashLine[];
extern const char kDoubleLine[];

// The column head: 56 minus signs, the column titles, 56 minus signs; in
// the spreadsheet layout a line holding one blank and the titles with ';'.
void WriteColumnHead(ReportTextWriter& out, PayLineLayout layout);

// The salary, single-payment, hour, overtime (with their breakdowns),
// night-work, remark and wage-type lines of `pay`, each under its
// condition. Fails with the platform's conversion error when a used
// wage-type slot holds a quantity or rate that is no number; the lines
// before it stay written.
platform::Status WriteEarningsLines(ReportTextWriter& out, const store::PayrollRecord& pay,
                                    PayLineLayout layout);

// The current gross pay that closes the earnings: 56 minus signs and
// "Brutto lfd. Bezüge:"; in the spreadsheet layout a line holding one
// blank and "Brutto lfd. Bezüge; ;;;".
void WriteCurrentGross(ReportTextWriter& out, const store::PayrollRecord& pay,
                       PayLineLayout layout);

}  // namespace reports

#endif  // VODRIX_REPORTS_EARNINGS_LINES_H_
