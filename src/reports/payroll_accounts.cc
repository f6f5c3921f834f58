#include "reports/payroll_accounts.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "platform/ordered_chunks.h"
#include "reports/account_sheet_lines.h"
#include "reports/company_totals_sheet.h"
#include "reports/levy_bases.h"
#include "reports/payroll_account_page.h"
#include "reports/report_text_writer.h"
#include "store/employer_files.h"

namespace reports {
namespace {

// Reads what both sheets print (account_sheet_lines.h, levy_bases.h).
const store::PayrollFieldReader& SheetReader() {
  static const store::PayrollFieldReader reader = [] {
    std::vector<store::PayrollFieldReader::Member> members(std::begin(kAccountSheetMembers),
                                                           std::end(kAccountSheetMembers));
    members.insert(members.end(), std::begin(kLevyBaseMembers), std::end(kLevyBaseMembers));
    return store::PayrollFieldReader(members);
  }();
  return reader;
}

// The employee's periods of the request, each key once, in file order,
// into `periods`, whose records are reused from employee to employee.
void ReadPeriods(const store::PayrollFile& payrolls, std::int32_t pers_nr, const ReportRequest& r,
                 std::vector<std::size_t>& positions, std::vector<store::PayrollRecord>& periods) {
  positions = payrolls.PeriodPositions(pers_nr, r.year, r.from_month, r.to_month);
  std::sort(positions.begin(), positions.end());
  if (periods.size() < positions.size()) periods.resize(positions.size());
  for (const std::size_t position : positions) {
    store::PrefetchPayrollRecord(payrolls.RecordAt(position));
  }
  for (std::size_t n = 0; n < positions.size(); ++n) {
    SheetReader().Read(payrolls.RecordAt(positions[n]), periods[n]);
  }
}

// Below this many employees a chunk is not worth a thread of its own (a
// page of a year is about 10 KB of text).
constexpr std::size_t kMinChunkEmployees = 64;
// A chunk of pages is about this much text, written out while later chunks
// are still being worked on (larger chunks mean fewer hand-overs between
// threads); a short run still gets enough of them that writing starts
// early. A page is about the first plus the second per month.
constexpr std::size_t kChunkTextBytes = std::size_t{1} << 20;
constexpr std::size_t kMinChunksPerRun = 16;
constexpr std::size_t kPageBytesBase = 3000;
constexpr std::size_t kPageBytesPerMonth = 600;

// The pages of a run of employees, each page as the first of the report
// (without a form feed).
ReportTextWriter WritePages(const store::EmployerFiles& files, const ReportRequest& r,
                            const AccountSheetFrame& frame,
                            std::span<const std::size_t> employee_positions) {
  ReportTextWriter pages;
  std::vector<std::size_t> positions;
  std::vector<store::PayrollRecord> read;
  for (const std::size_t i : employee_positions) {
    const store::EmployeeRecord employee = files.employees.EmployeeAt(i);
    ReadPeriods(files.payrolls, employee.pers_nr, r, positions, read);
    WritePayrollAccountPage(pages, frame, employee,
                            std::span<const store::PayrollRecord>(read.data(), positions.size()));
  }
  return pages;
}

void WriteAccounts(ReportTextWriter& out, const store::EmployerFiles& files,
                   const PayrollAccountsOptions& o) {
  const ReportRequest& r = o.request;
  const AccountSheetFrame frame{o.employer, r.from_month, r.to_month, r.year, o.excel};
  const std::vector<std::size_t> chosen = files.employees.LastPositionsOf(r.pers_nr);
  if (o.sheet == AccountSheet::kCompanyTotals) {
    CompanyTotals company;
    std::vector<std::size_t> positions;
    std::vector<store::PayrollRecord> read;
    for (const std::size_t i : chosen) {
      ReadPeriods(files.payrolls, files.employees.KeyAt(i), r, positions, read);
      for (std::size_t n = 0; n < positions.size(); ++n) company.Add(read[n]);
    }
    company.Write(out, frame, o.db_rate, o.dz_rate);
    return;
  }
  // The employees' pages are written in chunks on several threads and
  // joined in file order; a chunk's first page gets its form feed here.
  (void)SheetReader();  // built before the threads
  const auto months = static_cast<std::size_t>(MonthCount(r));
  platform::StreamInOrderedChunks<ReportTextWriter>(
      chosen.size(), kMinChunkEmployees,
      platform::StreamChunkItems(chosen.size(), kMinChunksPerRun,
                                 kChunkTextBytes / (kPageBytesBase + kPageBytesPerMonth * months)),
      [&](std::size_t first, std::size_t last) {
        return WritePages(files, r, frame,
                          std::span<const std::size_t>(chosen).subspan(first, last - first));
      },
      [&](ReportTextWriter&& pages) {
        if (!pages.empty()) {
          out.NewPage();
          out.Append(std::move(pages));
        }
        return true;
      });
}

}  // namespace

ReportOutcome PrintPayrollAccounts(platform::FileSystem& fs,
                                   const PayrollAccountsOptions& options) {
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  ReportTextWriter out = ReportTextWriter::Streaming(fs);
  auto files = store::ReadEmployerFiles(fs, options.request.base, options.request.extension);
  if (files.done()) {
    WriteAccounts(out, files.value, options);
  } else {
    outcome.AddNotDone(files);
  }
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
