// One employee's page of the payroll account sheet ("LOHN / GEHALTS-KONTO"):
// the header with employer and employee, then three tables of the pay
// periods - pay and deductions; staff provision, § 16 amounts, DB/DZ base
// and tax-free pay; payout - each with its totals line, and four notes.
#ifndef VODRIX_REPORTS_PAY_PAYROLL_ACCOUNT_PAGE_H_
#define VODRIX_REPORTS_PAY_PAYROLL_ACCOUNT_PAGE_H_

#include <span>

#include "reports/output/report_text_writer.h"
#include "reports/pay/account_sheet_lines.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_record.h"

namespace reports {

// What the page prints of the employee (store::EmployeeFieldReader), so
// that no more of each record is read.
const store::EmployeeFieldReader& AccountPageEmployeeReader();

// Writes the page, starting a new page unless it is the report's first;
// the periods give one row each in the order given (partial payrolls
// marked "*").
void WritePayrollAccountPage(ReportTextWriter& out, const AccountSheetFrame& frame,
                             const store::EmployeeRecord& employee,
                             std::span<const store::PayrollRecord> periods);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_PAYROLL_ACCOUNT_PAGE_H_
