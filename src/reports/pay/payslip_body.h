// The body of one payroll block of the payslip, below its page or
// partial-payroll head: the employee's data and accounts, the earnings
// (earnings_lines.h), the special payments, the deductions down to the
// payout and the employer's provisions, in the print or the spreadsheet
// layout.
#ifndef VODRIX_REPORTS_PAY_PAYSLIP_BODY_H_
#define VODRIX_REPORTS_PAY_PAYSLIP_BODY_H_

#include <functional>
#include <optional>
#include <string>

#include "platform/result.h"
#include "reports/output/report_text_writer.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_record.h"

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

// The two notes a payslip may print before an amount, each from a file
// of the employee's (store/note_files.h).
enum class PayslipNote { kExpense, kAdvance };

// Writes what stands before a note's amount: the text of the note file
// on its own line and the amount's indent, or, with no `text` (the file
// could not be opened), the fixed label.
void WriteNoteLead(ReportTextWriter& out, PayslipNote note, const std::optional<std::string>& text,
                   bool spreadsheet);

// Called by the body where a note's lead belongs; it writes the lead into
// `out` (WriteNoteLead) or leaves that to later, so that the caller
// decides when the note file is read.
using NoteLeadWriter = std::function<void(ReportTextWriter& out, PayslipNote note)>;

// Reads what the payslip prints of a pay period (its body, heads and
// totals, with the key), so that no more of each record is decoded.
const store::PayrollFieldReader& PayslipFieldReader();
// The same for the employee: the page head's salutation, name and address
// and what the body prints.
const store::EmployeeFieldReader& PayslipEmployeeReader();

// Writes the body of `pay` for `employee`. Fails with the platform's
// conversion error for a wage-type slot that holds no number; what came
// before stays written.
platform::Status WritePayslipBody(ReportTextWriter& out, const store::EmployeeRecord& employee,
                                  const store::PayrollRecord& pay, const AccountSums& sums,
                                  const NoteLeadWriter& note_lead, bool spreadsheet);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_PAYSLIP_BODY_H_
