// PrintEmployeeAddresses: an address page per employee, placed for a
// window envelope (no title).
#ifndef VODRIX_REPORTS_LISTS_EMPLOYEE_ADDRESSES_H_
#define VODRIX_REPORTS_LISTS_EMPLOYEE_ADDRESSES_H_

#include "platform/files/file_system.h"
#include "reports/lists/employee_list_frame.h"

namespace reports {

// Rewrites the report text file as RunEmployeeList does.
ReportOutcome PrintEmployeeAddresses(platform::FileSystem& fs, const EmployeeListRequest& request);

}  // namespace reports

#endif  // VODRIX_REPORTS_LISTS_EMPLOYEE_ADDRESSES_H_
