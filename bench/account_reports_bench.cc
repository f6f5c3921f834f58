// The reports of a synthetic employer with 100, 1,000 and 10,000 employees
// and twelve months. Each line prints x_read, the time of one report over
// a plain read of the files it needs measured in the same run (goal: at
// most 3), and at 10,000 x_lin, the cost per employee over that at 1,000
// (goal: at most 1.3). The ...Memory benchmarks run a report once at
// 10,000 in a fresh start of this program and print x_mem, its peak
// memory growth over the size of its files and its text (goal: at most 1).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "goal_counters.h"
#include "reports/dispatch/check_missing_payroll.h"
#include "reports/lists/employee_addresses.h"
#include "reports/lists/employee_birth_dates.h"
#include "reports/lists/employee_data_sheets.h"
#include "reports/lists/wage_salary_list.h"
#include "reports/output/report_text_writer.h"
#include "reports/pay/employee_times.h"
#include "reports/pay/leave_accounts.h"
#include "reports/pay/payroll_accounts.h"
#include "reports/pay/print_payslips.h"
#include "reports/pay/print_wage_type_details.h"
#include "reports/pay/transfer_list.h"
#include "reports/submissions/monthly_tax_report.h"
#include "store/sharing/session_files.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

namespace {

using bench_support::kSyntheticYear;
using Report = std::function<reports::ReportOutcome(platform::FileSystem&)>;

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

constexpr const char* kBothFiles[] = {"ACME.PER", "ACME.ABR"};

// `name` tells the benchmarks apart for x_lin (pass __func__).
void Run(benchmark::State& state, const char* name, const Report& report,
         std::span<const char* const> files = kBothFiles) {
  testing_support::TempDataDir dir;
  const int count = static_cast<int>(state.range(0));
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", count);
  (void)report(dir.fs());  // warm-up: the heap grows once
  std::vector<std::filesystem::path> paths;
  std::int64_t bytes = 0;
  for (const char* file : files) {
    paths.push_back(dir.path() / file);
    bytes += dir.Size(file);
  }
  const double read_seconds = bench_support::PlainReadSeconds(paths);
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    // As the first report of a session: its files are read.
    store::ForgetSessionFiles();
    if (!report(dir.fs()).done()) state.SkipWithError("failed");
  }
  clock.Finish(state, name, read_seconds, count);
  state.SetComplexityN(count);
  state.SetBytesProcessed(state.iterations() * bytes);
}

// A report whose whole path, from OK to the viewer's copies, is to peak
// within 1.2 times its files and output: the report alone keeps within it.
constexpr double kWholePathMemoryGoal = 1.2;

// Peak memory of one run of the report (x_mem, see goal_counters.h).
// `name` is the benchmark's (pass __func__).
void Memory(benchmark::State& state, const char* name, const Report& report,
            std::span<const char* const> files = kBothFiles, double goal = 1.0) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  std::int64_t bytes = 0;
  for (const char* file : files) bytes += dir.Size(file);
  store::ForgetSessionFiles();  // the run reads them as at their first use
  bench_support::MeasurePeakMemory(
      state, name, [&] { return report(dir.fs()).done(); }, bytes,
      [&] { return dir.Size(reports::kReportFileName); }, goal);
}

void MemorySizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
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
  Run(state, __func__, Accounts(reports::AccountSheet::kPayrollAccounts));
}
BENCHMARK(BM_PayrollAccountSheets)->Apply(Sizes);

void BM_CompanyTotalsSheet(benchmark::State& state) {
  Run(state, __func__, Accounts(reports::AccountSheet::kCompanyTotals));
}
BENCHMARK(BM_CompanyTotalsSheet)->Apply(Sizes);

Report EmployeeTimes() {
  return [](platform::FileSystem& fs) {
    return reports::PrintEmployeeTimes(fs, {"ACME", "ABR", 1, 12, kSyntheticYear, 0});
  };
}

void BM_EmployeeTimes(benchmark::State& state) { Run(state, __func__, EmployeeTimes()); }
BENCHMARK(BM_EmployeeTimes)->Apply(Sizes);

Report LeaveAndTimeAccounts() {
  return [](platform::FileSystem& fs) {
    return reports::PrintLeaveAndTimeAccounts(fs, {{"ACME", "ABR", 1, 12, 0, 0}, kSyntheticYear});
  };
}

void BM_LeaveAndTimeAccounts(benchmark::State& state) {
  Run(state, __func__, LeaveAndTimeAccounts());
}
BENCHMARK(BM_LeaveAndTimeAccounts)->Apply(Sizes);

// One month of the twelve, with the levy, booking proposals and the
// built-in account list.
Report MonthlyTax() {
  return [](platform::FileSystem& fs) {
    reports::MonthlyTaxOptions options;
    options.request = {"ACME", "ABR", 3, 3, kSyntheticYear, 0};
    options.rates = {3.9L, 0.4L, 3, 4, 100, 2, 0};
    options.vienna_levy = true;
    options.booking_accounts = true;
    options.employer.name = "ACME";
    options.vienna_levy_threshold = 690.99L;
    options.program_dir = fs.Root();
    return reports::PrintMonthlyTaxReport(fs, options);
  };
}

void BM_MonthlyTaxReport(benchmark::State& state) { Run(state, __func__, MonthlyTax()); }
BENCHMARK(BM_MonthlyTaxReport)->Apply(Sizes);

// Each of the four lists, as the first report of a session, reads the
// employee file alone.
using EmployeeList = reports::ReportOutcome (*)(platform::FileSystem&,
                                                const reports::EmployeeListRequest&);

void BM_EmployeeLists(benchmark::State& state, const char* name, EmployeeList list) {
  static constexpr const char* kEmployeeFile[] = {"ACME.PER"};
  Run(
      state, name,
      [list](platform::FileSystem& fs) {
        return list(fs, {"ACME", "PER"});
      },
      kEmployeeFile);
}
BENCHMARK_CAPTURE(BM_EmployeeLists, DataSheets, "DataSheets", reports::PrintEmployeeDataSheets)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EmployeeLists, WageSalaryList, "WageSalaryList", reports::PrintWageSalaryList)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EmployeeLists, Addresses, "Addresses", reports::PrintEmployeeAddresses)
    ->Apply(Sizes);
BENCHMARK_CAPTURE(BM_EmployeeLists, BirthDates, "BirthDates", reports::PrintEmployeeBirthDates)
    ->Apply(Sizes);

// The payslips of March for every employee.
Report Payslips() {
  return [](platform::FileSystem& fs) {
    reports::PayslipOptions options;
    options.request = {"ACME", "ABR", 3, 3, kSyntheticYear, 0};
    options.employer.name = "ACME";
    return reports::PrintPayslips(fs, options);
  };
}

void BM_Payslips(benchmark::State& state) { Run(state, __func__, Payslips()); }
BENCHMARK(BM_Payslips)->Apply(Sizes);

// The transfer list of March, and (`booking`) the booking list with the
// wage-type details and the accounts.
Report TransferList(bool booking) {
  return [booking](platform::FileSystem& fs) {
    reports::TransferListOptions options;
    options.request = {"ACME", "ABR", 3, 3, kSyntheticYear, 0};
    options.wage_type_details = booking;
    options.booking_accounts = booking;
    options.employer.name = "ACME";
    options.program_dir = fs.Root();
    return reports::PrintTransferList(fs, options);
  };
}

void BM_TransferList(benchmark::State& state) { Run(state, __func__, TransferList(false)); }
BENCHMARK(BM_TransferList)->Apply(Sizes);

void BM_BookingList(benchmark::State& state) { Run(state, __func__, TransferList(true)); }
BENCHMARK(BM_BookingList)->Apply(Sizes);

Report WageTypeDetails(int from_month, int to_month) {
  return [from_month, to_month](platform::FileSystem& fs) {
    reports::WageTypeDetailsOptions options;
    options.request = {"ACME", "ABR", from_month, to_month, kSyntheticYear, 0};
    options.employer.name = "ACME";
    return reports::PrintWageTypeDetails(fs, options);
  };
}

void BM_WageTypeDetailsMonth(benchmark::State& state) {
  Run(state, __func__, WageTypeDetails(3, 3));
}
BENCHMARK(BM_WageTypeDetailsMonth)->Apply(Sizes);

void BM_WageTypeDetailsYear(benchmark::State& state) {
  Run(state, __func__, WageTypeDetails(1, 12));
}
BENCHMARK(BM_WageTypeDetailsYear)->Apply(Sizes);

// The check of the whole year for employees without payroll records.
Report MissingPayrollCheck() {
  return [](platform::FileSystem& fs) {
    reports::ReportOutcome outcome;
    auto check = reports::CheckMissingPayroll(fs, {"ACME", "ABR", 1, 12, kSyntheticYear, 0},
                                              reports::MissingPayrollMode::kStandAlone);
    outcome.status = check.status;
    return outcome;
  };
}

void BM_MissingPayrollCheck(benchmark::State& state) {
  Run(state, __func__, MissingPayrollCheck());
}
BENCHMARK(BM_MissingPayrollCheck)->Apply(Sizes);

void BM_PayslipsMemory(benchmark::State& state) { Memory(state, __func__, Payslips()); }
BENCHMARK(BM_PayslipsMemory)->Apply(MemorySizes);

void BM_TransferListMemory(benchmark::State& state) {
  Memory(state, __func__, TransferList(false));
}
BENCHMARK(BM_TransferListMemory)->Apply(MemorySizes);

void BM_BookingListMemory(benchmark::State& state) { Memory(state, __func__, TransferList(true)); }
BENCHMARK(BM_BookingListMemory)->Apply(MemorySizes);

void BM_WageTypeDetailsMonthMemory(benchmark::State& state) {
  Memory(state, __func__, WageTypeDetails(3, 3));
}
BENCHMARK(BM_WageTypeDetailsMonthMemory)->Apply(MemorySizes);

void BM_WageTypeDetailsYearMemory(benchmark::State& state) {
  Memory(state, __func__, WageTypeDetails(1, 12));
}
BENCHMARK(BM_WageTypeDetailsYearMemory)->Apply(MemorySizes);

void BM_MissingPayrollCheckMemory(benchmark::State& state) {
  Memory(state, __func__, MissingPayrollCheck());
}
BENCHMARK(BM_MissingPayrollCheckMemory)->Apply(MemorySizes);

void BM_PayrollAccountSheetsMemory(benchmark::State& state) {
  Memory(state, __func__, Accounts(reports::AccountSheet::kPayrollAccounts), kBothFiles,
         kWholePathMemoryGoal);
}
BENCHMARK(BM_PayrollAccountSheetsMemory)->Apply(MemorySizes);

void BM_CompanyTotalsSheetMemory(benchmark::State& state) {
  Memory(state, __func__, Accounts(reports::AccountSheet::kCompanyTotals), kBothFiles,
         kWholePathMemoryGoal);
}
BENCHMARK(BM_CompanyTotalsSheetMemory)->Apply(MemorySizes);

void BM_EmployeeTimesMemory(benchmark::State& state) {
  Memory(state, __func__, EmployeeTimes(), kBothFiles, kWholePathMemoryGoal);
}
BENCHMARK(BM_EmployeeTimesMemory)->Apply(MemorySizes);

void BM_LeaveAndTimeAccountsMemory(benchmark::State& state) {
  Memory(state, __func__, LeaveAndTimeAccounts(), kBothFiles, kWholePathMemoryGoal);
}
BENCHMARK(BM_LeaveAndTimeAccountsMemory)->Apply(MemorySizes);

// The data sheets, the longest of the four lists.
void BM_EmployeeDataSheetsMemory(benchmark::State& state) {
  static constexpr const char* kEmployeeFile[] = {"ACME.PER"};
  Memory(
      state, __func__,
      [](platform::FileSystem& fs) {
        return reports::PrintEmployeeDataSheets(fs, {"ACME", "PER"});
      },
      kEmployeeFile, kWholePathMemoryGoal);
}
BENCHMARK(BM_EmployeeDataSheetsMemory)->Apply(MemorySizes);

void BM_MonthlyTaxReportMemory(benchmark::State& state) { Memory(state, __func__, MonthlyTax()); }
BENCHMARK(BM_MonthlyTaxReportMemory)->Apply(MemorySizes);

// At 100,000 employees, on request (goal_counters.h): the slowest report
// of these, the monthly levy report, and the one with the longest text of
// those held to the whole path's goals, the account sheets.
const bool kHundredThousand = [] {
  bench_support::RegisterAtHundredThousand("BM_MonthlyTaxReport", BM_MonthlyTaxReport,
                                           "BM_MonthlyTaxReportMemory", BM_MonthlyTaxReportMemory);
  bench_support::RegisterAtHundredThousand("BM_PayrollAccountSheets", BM_PayrollAccountSheets,
                                           "BM_PayrollAccountSheetsMemory",
                                           BM_PayrollAccountSheetsMemory);
  return true;
}();

}  // namespace
