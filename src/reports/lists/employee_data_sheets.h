// PrintEmployeeDataSheets: "DIENSTNEHMER-DATEN", a page of master data per
// employee - address, telephone, insurance data, social status, pay,
// remark, bank, family status, occupation, entry and leave entitlement.
#ifndef VODRIX_REPORTS_LISTS_EMPLOYEE_DATA_SHEETS_H_
#define VODRIX_REPORTS_LISTS_EMPLOYEE_DATA_SHEETS_H_

#include "platform/files/file_system.h"
#include "reports/lists/employee_list_frame.h"

namespace reports {

// Rewrites the report text file as RunEmployeeList does.
ReportOutcome PrintEmployeeDataSheets(platform::FileSystem& fs, const EmployeeListRequest& request);

}  // namespace reports

#endif  // VODRIX_REPORTS_LISTS_EMPLOYEE_DATA_SHEETS_H_
