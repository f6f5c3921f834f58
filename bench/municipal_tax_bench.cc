// The municipal-tax return of a synthetic employer with 100, 1,000 and
// 10,000 employees: both files read once, a year of periods summed, the
// listing and the XML file written. Compare with BM_PlainReadOfBothFiles
// (record_files_bench.cc): the goal is at most three times a plain read
// (x_read); since the XML file and the package counter it draws a number
// from have to be on the disk when the run ends, x_disk compares the run
// with that read plus plain durable writes of files of their sizes.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "calc/tax_year.h"
#include "elda/municipal_tax_xml.h"
#include "elda/submission_file.h"
#include "elda/xml_package_counter.h"
#include "goal_counters.h"
#include "reports/output/report_text_writer.h"
#include "reports/submissions/municipal_tax_return.h"
#include "store/sharing/session_files.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

namespace {

reports::MunicipalTaxReturnOptions Options() {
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
  return options;
}

std::string XmlFile(const reports::MunicipalTaxReturnOptions& options) {
  return std::string(elda::kXmlFolder) + "/" +
         elda::MunicipalTaxXmlFileName(options.base, options.year, options.location);
}

void BM_MunicipalTaxReturn(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const reports::MunicipalTaxReturnOptions options = Options();
  // Warm-up: the heap grows to the files' size once (see record_files_bench.cc).
  (void)reports::WriteMunicipalTaxReturn(dir.fs(), options);
  const double read_seconds =
      bench_support::PlainReadSeconds({dir.path() / "ACME.PER", dir.path() / "ACME.ABR"});
  const double write_seconds = bench_support::PlainDurableWriteSeconds(
      dir.path() / elda::kXmlFolder,
      {static_cast<std::uint64_t>(dir.Size(XmlFile(options))),
       static_cast<std::uint64_t>(dir.Size(elda::kPackageCounterFile))});
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    store::ForgetSessionFiles();  // as the first report of a session
    auto outcome = reports::WriteMunicipalTaxReturn(dir.fs(), options);
    if (!outcome.xml_written) state.SkipWithError("no XML file");
  }
  clock.Finish(state, __func__, read_seconds, static_cast<int>(state.range(0)));
  clock.FinishDisk(state, read_seconds, write_seconds);
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}
BENCHMARK(BM_MunicipalTaxReturn)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Peak memory of one run at 10,000 (x_mem, see goal_counters.h) next to
// both files, the listing and the XML file; the goal of the whole path to
// the viewer's copies, 1.2, holds for the return alone.
void BM_MunicipalTaxReturnMemory(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const reports::MunicipalTaxReturnOptions options = Options();
  store::ForgetSessionFiles();  // the run reads them as at their first use
  bench_support::MeasurePeakMemory(
      state, __func__,
      [&] { return reports::WriteMunicipalTaxReturn(dir.fs(), options).xml_written; },
      dir.Size("ACME.PER") + dir.Size("ACME.ABR"),
      [&] { return dir.Size(XmlFile(options)) + dir.Size(reports::kReportFileName); }, 1.2);
}
BENCHMARK(BM_MunicipalTaxReturnMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// At 100,000 employees, on request (goal_counters.h).
const bool kHundredThousand = [] {
  bench_support::RegisterAtHundredThousand("BM_MunicipalTaxReturn", BM_MunicipalTaxReturn,
                                           "BM_MunicipalTaxReturnMemory",
                                           BM_MunicipalTaxReturnMemory);
  return true;
}();

}  // namespace
