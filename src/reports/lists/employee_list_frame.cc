/*
 * Implements the frame shared by the employee lists. ReadListedEmployees opens the employee file
 * alone and turns an in-use reply into one readable message. RunEmployeeList takes the record
 * positions from LastPositions and fills each employee through the caller's field reader. It hands
 * each employee to the caller's block writer in runs, then writes the optional closing and saves
 * the report. The remark and social-status helpers each write one field in the column layout the
 * lists share.
 */
#include "reports/lists/employee_list_frame.h"

#include <utility>

#include "platform/text/cp1252.h"
#include "store/data_folder/employer_files.h"
#include "store/record_files/record_store.h"

namespace reports {

constexpr std::size_t kRemarkLineLength = 50;

store::StoreReply<store::EmployeeFile> ReadListedEmployees(platform::FileSystem& fs,
                                                           const EmployeeListRequest& request) {
  auto file =
      store::OpenRecordFile<store::EmployeeFile>(fs, request.base, request.extension, false);
  // Only an in-use reply gets its messages replaced; any other status keeps the messages it came
  // with.
  if (file.status == store::StoreStatus::kInUse) {
    file.messages = {store::UnavailableText(
        fs, store::RecordFileName(request.base, request.extension), store::kEmployeeFileInUseText)};
  }
  return file;
}

ReportOutcome RunEmployeeList(platform::FileSystem& fs, const EmployeeListRequest& request,
                              const store::EmployeeFieldReader& reader, RunJoin join,
                              const EmployeeBlockWriter& block,
                              const std::function<void(ReportTextWriter&)>& closing) {
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  // The writer exists before the file is read, so the closing and the save below also run when
  // reading fails.
  ReportTextWriter out = ReportTextWriter::Streaming(fs);
  auto employees = ReadListedEmployees(fs, request);
  if (employees.done()) {
    const store::EmployeeFile& file = employees.value;
    const std::vector<std::size_t> positions = file.LastPositions();
    WriteInRuns(out, positions.size(), {}, join,
                [&](ReportTextWriter& run, std::size_t first, std::size_t last) {
                  store::EmployeeRecord employee;  // reused: its texts keep their storage
                  for (std::size_t i = first; i < last; ++i) {
                    reader.Read(file.RecordAt(positions[i]), employee);
                    // i == 0 marks only the list's first employee, not the first of each run, so
                    // the title is written once even though runs fill separate texts.
                    block(run, employee, i == 0);
                  }
                });
  } else {
    // No blocks are written; the reply's status and messages go into the outcome.
    outcome.AddNotDone(employees);
  }
  if (closing) closing(out);
  // The report is saved on every path, so a failed read still rewrites the file, with at most the
  // closing in it.
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

void WriteListRemark(ReportTextWriter& out, std::string_view label, const std::string& remark) {
  out.Text(label);
  // Length is counted in characters, not bytes, so fifty two-byte umlauts still fit on one line.
  if (platform::CharCount(remark) <= kRemarkLineLength) {
    out.Line(remark);
    return;
  }
  // Example: a 100-character remark gives its first 50 characters and "-", then the other 50 on
  // the next line behind 22 blanks.
  out.Line(platform::CharPrefix(remark, kRemarkLineLength) + "-");
  out.Line(std::string(22, ' ') +
           platform::CharSubstr(remark, kRemarkLineLength, platform::CharCount(remark)));
}

void WriteSocialStatus(ReportTextWriter& out, std::string_view label, int status) {
  // Integer(status, 1) does not cut wider numbers: 12 prints as "12". An unnamed number leaves the
  // line ending in " = ".
  out.Text(label).Integer(status, 1).Text(" = ");
  switch (status) {
    case 1:
      out.Text("Lehrling");
      break;
    case 2:
      out.Text("Arbeiter");
      break;
    case 3:
      out.Text("Angestellter");
      break;
    default:
      break;
  }
  out.EndLine();
}

}  // namespace reports
