#include "reports/payroll_accounts.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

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

void WriteAccounts(ReportTextWriter& out, const store::EmployerFiles& files,
                   const PayrollAccountsOptions& o) {
  const ReportRequest& r = o.request;
  const AccountSheetFrame frame{o.employer, r.from_month, r.to_month, r.year, o.excel};
  const bool totals = o.sheet == AccountSheet::kCompanyTotals;
  CompanyTotals company;
  std::vector<std::size_t> positions;
  std::vector<store::PayrollRecord> read;
  for (const std::size_t i : files.employees.LastPositions()) {
    const std::int32_t key = files.employees.KeyAt(i);
    if (r.pers_nr != 0 && key != r.pers_nr) continue;
    ReadPeriods(files.payrolls, key, r, positions, read);
    const std::span<const store::PayrollRecord> periods(read.data(), positions.size());
    if (totals) {
      for (const store::PayrollRecord& pay : periods) company.Add(pay);
    } else {
      WritePayrollAccountPage(out, frame, files.employees.EmployeeAt(i), periods);
    }
  }
  if (totals) company.Write(out, frame, o.db_rate, o.dz_rate);
}

}  // namespace

ReportOutcome PrintPayrollAccounts(platform::FileSystem& fs,
                                   const PayrollAccountsOptions& options) {
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  ReportTextWriter out;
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
