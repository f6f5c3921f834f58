// PrintWageSalaryList: "LOHN-GEHALTSLISTE", one continuous list of every
// employee's social status, salary or hourly wage, overtime rate, other
// pay, benefits in kind and remark.
#ifndef VODRIX_REPORTS_LISTS_WAGE_SALARY_LIST_H_
#define VODRIX_REPORTS_LISTS_WAGE_SALARY_LIST_H_

#include "platform/files/file_system.h"
#include "reports/lists/employee_list_frame.h"

namespace reports {

// Rewrites the report text file as RunEmployeeList does; the title stands
// before the first employee, so a file without employees gives an empty
// report.
ReportOutcome PrintWageSalaryList(platform::FileSystem& fs, const EmployeeListRequest& request);

}  // namespace reports

#endif  // VODRIX_REPORTS_LISTS_WAGE_SALARY_LIST_H_
