// The setting of the holiday-compensation calculator: the divisor days of
// an employer, kept in EmployerBaseName + "UrlErsatzTage.dat" as their
// decimal text without line end.
#ifndef VODRIX_PAYROLL_FIELDS_HOLIDAY_DAYS_FILE_H_
#define VODRIX_PAYROLL_FIELDS_HOLIDAY_DAYS_FILE_H_

#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace payroll {

// The file's name: base + "UrlErsatzTage.dat", cut to 30 characters.
std::string HolidayDaysFileName(const std::string& employer_base_name);

// The text up to the first ";" or the end; nothing when the file does not
// exist or is empty. A file that cannot be read gives its error.
platform::Result<std::optional<std::string>> ReadHolidayDays(const platform::FileSystem& fs,
                                                             const std::string& base);

// Writes `days` as the file's whole content.
platform::Status WriteHolidayDays(platform::FileSystem& fs, const std::string& base,
                                  const std::string& days);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_HOLIDAY_DAYS_FILE_H_
