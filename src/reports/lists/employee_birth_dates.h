// PrintEmployeeBirthDates: "DIENSTNEHMER-GEBURTSDATEN", one continuous
// list of every employee's social-insurance number with the date of birth
// it holds.
#ifndef VODRIX_REPORTS_LISTS_EMPLOYEE_BIRTH_DATES_H_
#define VODRIX_REPORTS_LISTS_EMPLOYEE_BIRTH_DATES_H_

#include <string>

#include "platform/files/file_system.h"
#include "reports/lists/employee_list_frame.h"

namespace reports {

// "1234 / 01.01.80 " for "1234010180": the serial number, the day, month
// and year digits and whatever follows the tenth character. Positions
// beyond the stored characters are empty.
std::string SvNumberWithBirthDate(const std::string& sv_nr);

// Rewrites the report text file as RunEmployeeList does; the title stands
// before the first employee, and one empty line ends the report in every
// case.
ReportOutcome PrintEmployeeBirthDates(platform::FileSystem& fs, const EmployeeListRequest& request);

}  // namespace reports

#endif  // VODRIX_REPORTS_LISTS_EMPLOYEE_BIRTH_DATES_H_
