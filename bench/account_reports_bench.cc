// The payroll account sheets and the company totals sheet of a synthetic
// employer with 100, 1,000 and 10,000 employees and twelve months, to be
// read next to BM_PlainReadOfBothFiles: each should stay within three times
// a plain read of both files and grow linearly.
#include <benchmark/benchmark.h>

#include "reports/payroll_accounts.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

namespace {

void RunSheet(benchmark::State& state, reports::AccountSheet sheet) {
  testing_support::TempDataDir dir;
  const int count = static_cast<int>(state.range(0));
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", count);
  reports::PayrollAccountsOptions options;
  options.request = {"ACME", "ABR", 1, 12, bench_support::kSyntheticYear, 0};
  options.sheet = sheet;
  options.employer.name = "ACME";
  options.db_rate = 3.9L;
  options.dz_rate = 0.4L;
  (void)reports::PrintPayrollAccounts(dir.fs(), options);  // warm-up: the heap grows once
  for (auto _ : state) {
    if (!reports::PrintPayrollAccounts(dir.fs(), options).done()) state.SkipWithError("failed");
  }
  state.SetComplexityN(count);
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}

void BM_PayrollAccountSheets(benchmark::State& state) {
  RunSheet(state, reports::AccountSheet::kPayrollAccounts);
}
BENCHMARK(BM_PayrollAccountSheets)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_CompanyTotalsSheet(benchmark::State& state) {
  RunSheet(state, reports::AccountSheet::kCompanyTotals);
}
BENCHMARK(BM_CompanyTotalsSheet)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
