#include "reports/pay/payroll_accounts.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

#include "platform/ordered_chunks.h"
#include "reports/output/report_text_writer.h"
#include "reports/pay/account_sheet_lines.h"
#include "reports/pay/company_totals_sheet.h"
#include "reports/pay/employee_pages.h"
#include "reports/pay/payroll_account_page.h"
#include "reports/submissions/levy_bases.h"
#include "store/data_folder/employer_files.h"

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

// Below this many employees a thread is not worth starting (a page of a
// year is about 10 KB of text, the totals of a year are a few
// microseconds an employee).
constexpr std::size_t kMinThreadEmployees = 64;
// A run of pages is about this much text, written out while later runs
// are still being worked on (larger runs mean fewer hand-overs between
// threads). A page is about the first plus the second per month.
constexpr std::size_t kRunTextBytes = std::size_t{1} << 20;
constexpr std::size_t kPageBytesBase = 3000;
constexpr std::size_t kPageBytesPerMonth = 600;
// The totals of a run of employees are added while later runs are read.
// A year's shares are about 7 KB an employee, held until added. Runs of
// 32 held less (8 MB instead of 20 at 10,000 employees) but left the
// workers waiting for the calling thread: the totals took half again as
// long.
constexpr std::size_t kMostTotalsRunEmployees = 128;
constexpr std::size_t kMinTotalsRuns = 16;

// Reads the periods at `positions` into `periods`, whose records are
// reused from one employee to the next.
void ReadPeriods(const store::PayrollFile& payrolls, const std::vector<std::uint32_t>& positions,
                 std::vector<store::PayrollRecord>& periods) {
  if (periods.size() < positions.size()) periods.resize(positions.size());
  for (const std::uint32_t position : positions) {
    store::PrefetchPayrollRecord(payrolls.RecordAt(position));
  }
  for (std::size_t n = 0; n < positions.size(); ++n) {
    SheetReader().Read(payrolls.RecordAt(positions[n]), periods[n]);
  }
}

// The company totals: each run of employees' shares are worked out on the
// kept workers and added here in the order of one pass.
void WriteCompanyTotals(ReportTextWriter& out, const store::EmployerFiles& files,
                        const PayrollAccountsOptions& o, const AccountSheetFrame& frame,
                        const std::vector<std::size_t>& chosen,
                        const store::PayrollFile::EmployeePeriods& periods) {
  CompanyTotals company;
  platform::StreamInOrderedChunks<CompanyTotals::Shares>(
      chosen.size(), kMinThreadEmployees,
      platform::StreamChunkItems(chosen.size(), kMinTotalsRuns, kMostTotalsRunEmployees),
      [&](std::size_t first, std::size_t last) {
        // Reused from one employee to the next.
        std::vector<std::uint32_t> positions;
        std::vector<store::PayrollRecord> read;
        CompanyTotals::Shares shares;
        for (std::size_t i = first; i < last; ++i) {
          periods.InFileOrder(files.employees.KeyAt(chosen[i]), positions);
          ReadPeriods(files.payrolls, positions, read);
          for (std::size_t n = 0; n < positions.size(); ++n) shares.Add(read[n]);
        }
        return shares;
      },
      [&](CompanyTotals::Shares&& shares) {
        company.Add(shares);
        return true;
      });
  company.Write(out, frame, o.db_rate, o.dz_rate);
}

void WriteAccounts(ReportTextWriter& out, const store::EmployerFiles& files,
                   const PayrollAccountsOptions& o) {
  const ReportRequest& r = o.request;
  const AccountSheetFrame frame{o.employer, r.from_month, r.to_month, r.year, o.excel};
  const std::vector<std::size_t> chosen = files.employees.LastPositionsOf(r.pers_nr);
  const store::PayrollFile::EmployeePeriods periods =
      files.payrolls.PeriodsOfEmployees(r.pers_nr, r.year, r.from_month, r.to_month);
  (void)SheetReader();  // built before the threads
  if (o.sheet == AccountSheet::kCompanyTotals) {
    WriteCompanyTotals(out, files, o, frame, chosen, periods);
    return;
  }
  const auto months = static_cast<std::size_t>(MonthCount(r));
  const RunSizes sizes{kMinThreadEmployees,
                       kRunTextBytes / (kPageBytesBase + kPageBytesPerMonth * months),
                       platform::CallingThread::kTakes};
  WriteEmployeePages<std::vector<store::PayrollRecord>>(
      out, {files, chosen, periods, AccountPageEmployeeReader()}, sizes,
      [&](ReportTextWriter& run, const store::EmployeeRecord& employee,
          const std::vector<std::uint32_t>& positions, std::vector<store::PayrollRecord>& read) {
        ReadPeriods(files.payrolls, positions, read);
        WritePayrollAccountPage(
            run, frame, employee,
            std::span<const store::PayrollRecord>(read.data(), positions.size()));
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
