// The reports with a page per employee and a row per pay period (the
// hours, the leave accounts, the account sheets): each chosen employee's
// members the page prints and its periods in file order, handed to the
// page writer in runs of employees on several threads, and the pages
// streamed into the report in the order of the employees.
#ifndef VODRIX_REPORTS_PAY_EMPLOYEE_PAGES_H_
#define VODRIX_REPORTS_PAY_EMPLOYEE_PAGES_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "reports/output/report_text_writer.h"
#include "reports/output/streamed_runs.h"
#include "store/data_folder/employer_files.h"

namespace reports {

struct EmployeePages {
  const store::EmployerFiles& files;
  // The employees, by their positions in the employee file, in order.
  std::span<const std::size_t> chosen;
  // Their periods; each page gets its employee's in file order.
  const store::PayrollFile::EmployeePeriods& periods;
  // What a page prints of an employee; its other members are not set.
  const store::EmployeeFieldReader& reader;
};

// Calls page(run, employee, positions, storage) for each chosen employee
// with its periods' positions in the payroll file, in file order; each
// page starts with NewPage. `storage`, a Storage of the run's own, is what
// a page reuses from one employee to the next (a record, rows). Runs are
// written on several threads at once: `page` must only read what they
// share.
template <typename Storage, typename Page>
void WriteEmployeePages(ReportTextWriter& out, const EmployeePages& in, const RunSizes& sizes,
                        Page&& page) {
  WriteInRuns(out, in.chosen.size(), sizes, RunJoin::kNewPage,
              [&](ReportTextWriter& run, std::size_t first, std::size_t last) {
                // Reused from one employee to the next.
                store::EmployeeRecord employee;
                std::vector<std::uint32_t> positions;
                Storage storage;
                for (std::size_t i = first; i < last; ++i) {
                  const std::string_view record = in.files.employees.RecordAt(in.chosen[i]);
                  in.reader.Read(record, employee);
                  in.periods.InFileOrder(store::EmployeeKeyOf(record), positions);
                  page(run, employee, positions, storage);
                }
              });
}

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_EMPLOYEE_PAGES_H_
