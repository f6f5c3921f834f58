// What the four employee master-data lists share: the employee file read
// on its own, the walk over its employees, and the remark and social-status
// lines of the data sheet and the wage list.
#ifndef VODRIX_REPORTS_LISTS_EMPLOYEE_LIST_FRAME_H_
#define VODRIX_REPORTS_LISTS_EMPLOYEE_LIST_FRAME_H_

#include <functional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"
#include "reports/output/report_text_writer.h"
#include "reports/output/streamed_runs.h"
#include "store/record_files/store_reply.h"
#include "store/records/employee_file.h"
#include "store/records/employee_record.h"

namespace reports {

struct EmployeeListRequest {
  std::string base;               // EmployerBaseName, also in the titles
  std::string extension = "PER";  // of the employee file base + "." + extension
};

// The employee file alone, without the payroll file: kInUse when the
// availability test fails, with kEmployeeFileInUseText when another
// program holds the file, else with what is wrong (UnavailableText);
// kFailed with the reason for a damaged file.
store::StoreReply<store::EmployeeFile> ReadListedEmployees(platform::FileSystem& fs,
                                                           const EmployeeListRequest& request);

// Writes one employee's block. `first` is set for the list's first
// employee, whose block opens the report (with its title): blocks are
// written into texts of their own runs of employees, so `out` does not
// tell.
using EmployeeBlockWriter =
    std::function<void(ReportTextWriter& out, const store::EmployeeRecord& employee, bool first)>;

// Rewrites the report text file: `block` for each employee once (the last
// record of a personnel number, deregistered ones included) in file order,
// then `closing`, if given, also when the file could not be read. Of each
// employee only the members `reader` names are read; the others are not
// set. A file in use or damaged gives its message and no blocks. Long
// lists write runs of employees on several threads (`block` must only read
// what it shares; `join` as streamed_runs.h says) and the report file gets
// them in order as they are done.
ReportOutcome RunEmployeeList(platform::FileSystem& fs, const EmployeeListRequest& request,
                              const store::EmployeeFieldReader& reader, RunJoin join,
                              const EmployeeBlockWriter& block,
                              const std::function<void(ReportTextWriter&)>& closing = {});

// The label and the remark; a remark of more than 50 characters gives its
// first 50 and "-", and the rest on a line of its own behind 22 blanks.
void WriteListRemark(ReportTextWriter& out, std::string_view label, const std::string& remark);

// The label, the number and " = " with "Lehrling", "Arbeiter" or
// "Angestellter" (nothing for another number).
void WriteSocialStatus(ReportTextWriter& out, std::string_view label, int status);

}  // namespace reports

#endif  // VODRIX_REPORTS_LISTS_EMPLOYEE_LIST_FRAME_H_
