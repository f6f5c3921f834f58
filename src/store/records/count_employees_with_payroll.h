// How many employees have a pay period in a range of months of a year: the
// pre-check of the electronic submissions. Deregistered employees are not
// counted.
#ifndef VODRIX_STORE_RECORDS_COUNT_EMPLOYEES_WITH_PAYROLL_H_
#define VODRIX_STORE_RECORDS_COUNT_EMPLOYEES_WITH_PAYROLL_H_

#include <cstdint>
#include <string>

#include "platform/files/file_system.h"
#include "store/data_folder/employer_files.h"
#include "store/record_files/store_reply.h"

namespace store {

// Counts each personnel number of the employee file once (its last record
// counts) that has at least one payroll record of `year` with a month from
// `from_month` to `to_month`; skipped are employees whose number differs
// from `pers_nr` or whose cost centre differs from `cost_centre` (each
// when not 0), and deregistered ones.
int CountEmployeesWithPayroll(const EmployerFiles& files, std::int32_t from_month,
                              std::int32_t to_month, std::int32_t year, std::int32_t pers_nr,
                              std::int32_t cost_centre);

// As above on base + ".PER" and base + "." + ext read afresh; a file in
// use gives 0 with the message of ReadEmployerFiles.
StoreReply<int> CountEmployeesWithPayroll(platform::FileSystem& fs, const std::string& base,
                                          const std::string& ext, std::int32_t from_month,
                                          std::int32_t to_month, std::int32_t year,
                                          std::int32_t pers_nr, std::int32_t cost_centre);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_COUNT_EMPLOYEES_WITH_PAYROLL_H_
