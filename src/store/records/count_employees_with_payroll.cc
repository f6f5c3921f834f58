/*
 * Counts employees who have a payroll period in a range of months. The count works either on
 * employer files already read, or reads them afresh and hands any read failure back unchanged. The
 * walk takes each personnel number once, looks at its last record, applies the filters, and asks
 * the payroll file for a period in the range.
 */
#include "store/records/count_employees_with_payroll.h"

#include <utility>

namespace store {

int CountEmployeesWithPayroll(const EmployerFiles& files, std::int32_t from_month,
                              std::int32_t to_month, std::int32_t year, std::int32_t pers_nr,
                              std::int32_t cost_centre) {
  int count = 0;
  // Keys gives each number once, so an employee with several records is counted at most once.
  for (const std::int32_t key : files.employees.Keys()) {
    if (pers_nr != 0 && key != pers_nr) continue;
    // Find returns the last record of the number. For example, a number whose last record is
    // active counts even if an earlier record of it is deregistered.
    const EmployeeRecord e = *files.employees.Find(key);
    if (cost_centre != 0 && e.kostenstelle != cost_centre) continue;
    // A deregistered employee is left out even if payroll periods exist.
    if (e.dn_abgemeldet) continue;
    if (files.payrolls.HasPeriodIn(key, year, from_month, to_month)) ++count;
  }
  return count;
}

StoreReply<int> CountEmployeesWithPayroll(platform::FileSystem& fs, const std::string& base,
                                          const std::string& ext, std::int32_t from_month,
                                          std::int32_t to_month, std::int32_t year,
                                          std::int32_t pers_nr, std::int32_t cost_centre) {
  auto files = ReadEmployerFiles(fs, base, ext);
  // If the read fails, the count is 0 and the reply carries the read's status and messages.
  if (!files.done()) return Reply(files.status, 0, std::move(files.messages));
  return Reply(StoreStatus::kDone, CountEmployeesWithPayroll(files.value, from_month, to_month,
                                                             year, pers_nr, cost_centre));
}

}  // namespace store
