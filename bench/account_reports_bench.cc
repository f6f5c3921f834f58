// The payroll accounts and summary reports of a synthetic employer with
// 100, 1,000 and 10,000 employees and twelve months, to be read next to
// BM_PlainReadOfBothFiles: the goal is at most three times a plain read of
// both files, growing linearly.
#include <benchmark/benchmark.h>

#include <functional>

#include "reports/employee_addresses.h"
#include "reports/employee_birth_dates.h"
#include "reports/employee_data_sheets.h"
#include "reports/employee_times.h"
#include "reports/leave_accounts.h"
#include "reports/monthly_tax_report.h"
#include "reports/payroll_accounts.h"
#include "reports/wage_salary_list.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

namespace {

using bench_support::kSyntheticYear;
using Report = std::function<reports::ReportOutcome(platform::FileSystem&)>;

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

void Run(benchmark::State& state, const Report& report) {
  testing_support::TempDataDir dir;
  const int count = static_cast<int>(state.range(0));
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", count);
  (void)report(dir.fs());  // warm-up: the heap grows once
  for (auto _ : state) {
    if (!report(dir.fs()).done()) state.SkipWithError("failed");
  }
  state.SetComplexityN(count);
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}

Report Accounts(reports::AccountSheet sheet) {
  return [sheet](platform::FileSystem& fs) {
    reports::PayrollAccountsOptions options;
    options.request = {"ACME", "ABR", 1, 12, kSyntheticYear, 0};
    options.sheet = sheet;
    options.employer.name = "ACME";
    options.db_rate = 3.9L;
    options.dz_rate = 0.4L;
    return reports::PrintPayrollAccounts(fs, options);
  };
}

void BM_PayrollAccountSheets(benchmark::State& state) {
  Run(state, Accounts(reports::AccountSheet::kPayrollAccounts));
}
BENCHMARK(BM_PayrollAccountSheets)->Apply(Sizes);

void BM_CompanyTotalsSheet(benchmark::State& state) {
  Run(state, Accounts(reports::AccountSheet::kCompanyTotals));
}
BENCHMARK(BM_CompanyTotalsSheet)->Apply(Sizes);

void BM_EmployeeTimes(benchmark::State& state) {
  Run(state, [](platform::FileSystem& fs) {
    return reports::PrintEmployeeTimes(fs, {"ACME", "ABR", 1, 12, kSyntheticYear, 0});
  });
}
BENCHMARK(BM_EmployeeTimes)->Apply(Sizes);

void BM_LeaveAndTimeAccounts(benchmark::State& state) {
  Run(state, [](platform::FileSystem& fs) {
    return reports::PrintLeaveAndTimeAccounts(fs, {{"ACME", "ABR", 1, 12, 0, 0}, kSyntheticYear});
  });
}
BENCHMARK(BM_LeaveAndTimeAccounts)->Apply(Sizes);

// One month of the twelve, with the levy, booking proposals and the
// built-in account list.
void BM_MonthlyTaxReport(benchmark::State& state) {
  Run(state, [](platform::FileSystem& fs) {
    reports::MonthlyTaxOptions options;
    options.request = {"ACME", "ABR", 3, 3, kSyntheticYear, 0};
    options.rates = {3.9L, 0.4L, 3, 4, 100, 2, 0};
    options.vienna_levy = true;
    options.booking_accounts = true;
    options.employer.name = "ACME";
    options.vienna_levy_threshold = 690.99L;
    options.program_dir = fs.Root();
    return reports::PrintMonthlyTaxReport(fs, options);
  });
}
BENCHMARK(BM_MonthlyTaxReport)->Apply(Sizes);

// The four lists read the employee file only.
void BM_EmployeeLists(benchmark::State& state) {
  Run(state, [](platform::FileSystem& fs) {
    const reports::EmployeeListRequest request{"ACME", "PER"};
    reports::ReportOutcome last = reports::PrintEmployeeDataSheets(fs, request);
    for (auto list : {reports::PrintWageSalaryList, reports::PrintEmployeeAddresses,
                      reports::PrintEmployeeBirthDates}) {
      if (last.done()) last = list(fs, request);
    }
    return last;
  });
}
BENCHMARK(BM_EmployeeLists)->Apply(Sizes);

}  // namespace
