// The municipal-tax return of a synthetic employer with 100, 1,000 and
// 10,000 employees: both files read once, a year of periods summed, the
// listing and the XML file written. Compare with BM_PlainReadOfBothFiles
// (record_files_bench.cc): the goal is at most three times a plain read.
#include <benchmark/benchmark.h>

#include "goal_counters.h"
#include "payroll/calc/tax_year.h"
#include "reports/municipal_tax_return.h"
#include "store/session_files.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

namespace {

void BM_MunicipalTaxReturn(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  reports::MunicipalTaxReturnOptions options;
  options.base = "ACME";
  options.year = bench_support::kSyntheticYear;
  options.rate = 3;
  options.employer.tax_office_no = "12";
  options.employer.tax_no = "3456789";
  options.employer.municipality_code = "90001";
  options.employer.postcode = "1100";
  options.employer.town = "Wien";
  options.tax_year = &calc::TaxYear2020();
  // Warm-up: the heap grows to the files' size once (see record_files_bench.cc).
  (void)reports::WriteMunicipalTaxReturn(dir.fs(), options);
  const double read_seconds =
      bench_support::PlainReadSeconds({dir.path() / "ACME.PER", dir.path() / "ACME.ABR"});
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    store::ForgetSessionFiles();  // as the first report of a session
    auto outcome = reports::WriteMunicipalTaxReturn(dir.fs(), options);
    if (!outcome.xml_written) state.SkipWithError("no XML file");
  }
  clock.Finish(state, __func__, read_seconds, static_cast<int>(state.range(0)));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}
BENCHMARK(BM_MunicipalTaxReturn)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
