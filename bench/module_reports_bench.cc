// The lists of the two data modules over their files: the children list
// ("Daten-Liste") of two children for each of 100, 1,000 and 10,000
// parents, and the locations list of as many locations. Each line prints
// x_read, a run over a plain read of its file in the same run (goal: at
// most 3), and at 10,000 x_lin, the cost per record over that at 1,000
// (goal: at most 1.3). The ...Memory benchmarks run a list once at 10,000
// in a fresh start of this program and print x_mem (goal_counters.h).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "goal_counters.h"
#include "reports/lists/children_text_report.h"
#include "reports/lists/locations_text_report.h"
#include "reports/output/report_text_writer.h"
#include "store/sharing/session_files.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

namespace {

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

// `name` tells the benchmarks apart for x_lin (pass __func__).
void Run(benchmark::State& state, const char* name, const std::string& file,
         const std::string& bytes,
         const std::function<reports::ReportOutcome(platform::FileSystem&)>& report) {
  testing_support::TempDataDir dir;
  dir.Write(file, bytes);
  const int count = static_cast<int>(state.range(0));
  (void)report(dir.fs());  // warm-up: the heap grows once
  const double read_seconds = bench_support::PlainReadSeconds({dir.path() / file});
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    store::ForgetSessionFiles();  // as the first list of a session
    if (!report(dir.fs()).done()) state.SkipWithError("failed");
  }
  clock.Finish(state, name, read_seconds, count);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// Peak memory of one list at 10,000 (x_mem, see goal_counters.h) next to
// its file and its text; the goal of the whole path to the viewer's
// copies, 1.2, holds for the list alone.
void Memory(benchmark::State& state, const char* name, const std::string& file,
            const std::string& bytes,
            const std::function<reports::ReportOutcome(platform::FileSystem&)>& report) {
  testing_support::TempDataDir dir;
  dir.Write(file, bytes);
  store::ForgetSessionFiles();  // the run reads it as at its first use
  bench_support::MeasurePeakMemory(
      state, name, [&] { return report(dir.fs()).done(); }, static_cast<std::int64_t>(bytes.size()),
      [&] { return dir.Size(reports::kReportFileName); }, 1.2);
}

void MemorySizes(benchmark::internal::Benchmark* b) {
  b->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);
}

reports::ReportOutcome Children(platform::FileSystem& fs) {
  return reports::ChildrenTextReport(fs, "ACME", 0);
}
reports::ReportOutcome Locations(platform::FileSystem& fs) {
  return reports::LocationsTextReport(fs, "ACME", 0);
}

void BM_ChildrenList(benchmark::State& state) {
  Run(state, __func__, "ACME.KIN",
      bench_support::SyntheticChildrenFile(static_cast<int>(state.range(0))), Children);
}
BENCHMARK(BM_ChildrenList)->Apply(Sizes);

void BM_LocationsList(benchmark::State& state) {
  Run(state, __func__, "ACME.STO",
      bench_support::SyntheticLocationsFile(static_cast<int>(state.range(0))), Locations);
}
BENCHMARK(BM_LocationsList)->Apply(Sizes);

void BM_ChildrenListMemory(benchmark::State& state) {
  Memory(state, __func__, "ACME.KIN",
         bench_support::SyntheticChildrenFile(static_cast<int>(state.range(0))), Children);
}
BENCHMARK(BM_ChildrenListMemory)->Apply(MemorySizes);

void BM_LocationsListMemory(benchmark::State& state) {
  Memory(state, __func__, "ACME.STO",
         bench_support::SyntheticLocationsFile(static_cast<int>(state.range(0))), Locations);
}
BENCHMARK(BM_LocationsListMemory)->Apply(MemorySizes);

// At 100,000 parents, on request (goal_counters.h): the slower of the two
// lists.
const bool kHundredThousand = [] {
  bench_support::RegisterAtHundredThousand("BM_ChildrenList", BM_ChildrenList,
                                           "BM_ChildrenListMemory", BM_ChildrenListMemory);
  return true;
}();

}  // namespace
