/*
 * Reads an employer's employee file and payroll file into one EmployerFiles, after first checking
 * that each can be opened. The payroll file is checked first, so when both are held the reply
 * names only the payroll file. Reading starts only after both checks pass, and every failure
 * returns an empty EmployerFiles.
 */
#include "store/data_folder/employer_files.h"

#include <utility>

#include "store/record_files/record_store.h"

namespace store {

const char kPayrollFileInUseText[] = "Abrechnungsdatei wird gerade verwendet";
const char kEmployeeFileInUseText[] = "Personaldatei wird gerade verwendet";

StoreReply<EmployerFiles> ReadEmployerFiles(platform::FileSystem& fs, const std::string& base,
                                            const std::string& payroll_ext) {
  const std::string payroll_name = RecordFileName(base, payroll_ext);
  const std::string employee_name = RecordFileName(base, "PER");
  if (!fs.CanOpen(payroll_name)) {
    return Reply(StoreStatus::kInUse, EmployerFiles{},
                 {UnavailableText(fs, payroll_name, kPayrollFileInUseText)});
  }
  if (!fs.CanOpen(employee_name)) {
    return Reply(StoreStatus::kInUse, EmployerFiles{},
                 {UnavailableText(fs, employee_name, kEmployeeFileInUseText)});
  }
  // Payrolls are read before employees; only the first failing read's message is returned.
  auto payrolls = PayrollFile::Read(fs, payroll_name);
  if (!payrolls) return Reply(StoreStatus::kFailed, EmployerFiles{}, {payrolls.message()});
  auto employees = EmployeeFile::Read(fs, employee_name);
  if (!employees) return Reply(StoreStatus::kFailed, EmployerFiles{}, {employees.message()});
  return Reply(StoreStatus::kDone, EmployerFiles{std::move(*employees), std::move(*payrolls)});
}

}  // namespace store
