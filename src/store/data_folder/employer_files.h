// The employee file and the payroll file of one employer, read once and
// indexed, as every report and submission writer needs them: load them at
// the start of the run, then look up employees and their periods in
// memory (EmployeeFile, PayrollFile).
#ifndef VODRIX_STORE_DATA_FOLDER_EMPLOYER_FILES_H_
#define VODRIX_STORE_DATA_FOLDER_EMPLOYER_FILES_H_

#include <string>

#include "platform/files/file_system.h"
#include "store/record_files/store_reply.h"
#include "store/records/employee_file.h"
#include "store/records/payroll_file.h"

namespace store {

extern const char kPayrollFileInUseText[];   // "Abrechnungsdatei wird gerade verwendet"
extern const char kEmployeeFileInUseText[];  // "Personaldatei wird gerade verwendet"

struct EmployerFiles {
  EmployeeFile employees;  // base + ".PER"
  PayrollFile payrolls;    // base + "." + payroll extension
};

// Tests the payroll file and then the employee file for availability
// (kInUse for the first that fails, with kPayrollFileInUseText or
// kEmployeeFileInUseText when another program holds it, as the reports
// show it, else with what is wrong: UnavailableText) and reads both; a
// damaged file gives kFailed with its reason.
StoreReply<EmployerFiles> ReadEmployerFiles(platform::FileSystem& fs, const std::string& base,
                                            const std::string& payroll_ext = "ABR");

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_EMPLOYER_FILES_H_
