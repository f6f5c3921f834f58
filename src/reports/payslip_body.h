// The body of one payroll block of the payslip, below its page or
// partial-payroll head: the employee's data and accounts, the earnings
// (earnings_lines.h), the special payments, the deductions down to the
// payout and the employer's provisions, in the print or the spreadsheet
// layout.
#ifndef VODRIX_REPORTS_PAYSLIP_BODY_H_
#define VODRIX_REPORTS_PAYSLIP_BODY_H_

#include <optional>
#include <string>

#include "platform/result.h"
#include "reports/report_text_writer.h"
#include "store/employee_record.h"
#include "store/payroll_record.h"

namespace reports {

// The vacation and time accounts of the payslip month (main and partial
// payrolls of the month) and their totals over every period up to and
// including it.
struct AccountSums {
  long double leave_month = 0;
  long double leave_total = 0;
  long double time_month = 0;
  long double time_total = 0;
};

// The texts of the employee's expense and advance note files; nothing for
// a file that could not be opened (the fixed label is written instead).
struct PayslipNotes {
  std::optional<std::string> expense;
  std::optional<std::string> advance;
};

// Writes the body of `pay` for `employee`. Fails with the platform's
// conversion error for a wage-type slot that holds no number; what came
// before stays written.
platform::Status WritePayslipBody(ReportTextWriter& out, const store::EmployeeRecord& employee,
                                  const store::PayrollRecord& pay, const AccountSums& sums,
                                  const PayslipNotes& notes, bool spreadsheet);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAYSLIP_BODY_H_
