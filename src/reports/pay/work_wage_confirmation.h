// The parts of the confirmation of work and wages ("ARBEITS- UND
// LOHNBESTÄTIGUNG") that differ from the transfer list: the employee
// block of each main payroll and the closing month totals with the line
// for the employer's date, stamp and signature.
#ifndef VODRIX_REPORTS_PAY_WORK_WAGE_CONFIRMATION_H_
#define VODRIX_REPORTS_PAY_WORK_WAGE_CONFIRMATION_H_

#include "reports/output/report_text_writer.h"
#include "reports/pay/booking_sums.h"
#include "store/records/employee_record.h"

namespace reports {

// Name, address, numbers, employment group, occupation and the entry and
// exit text of the employee, closed by the double rule and an empty line.
void WriteConfirmationEmployee(ReportTextWriter& out, const store::EmployeeRecord& employee);

// The month line, the ten month totals and the signature lines.
void WriteConfirmationClosing(ReportTextWriter& out, int month, int year, const MainSums& totals);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_WORK_WAGE_CONFIRMATION_H_
