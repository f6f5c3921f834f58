// The automatic backup at the end of a session, of a synthetic employer
// with 100, 1,000 and 10,000 employees: both files copied durably into
// the backup folder. The goals: within 1.5 times a plain durable copy of
// the same files (x_copy), and a peak of memory that does not grow with
// the files (MB_peak of BM_AutoBackupMemory at 100 and at 10,000 next to
// MB_files).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "goal_counters.h"
#include "platform/clock.h"
#include "store/data_folder/auto_backup.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

namespace {

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

// One time for every run: each backup replaces the copies of the one
// before in the same folder, as the plain copy does.
const platform::DateTime kNow{2020, 3, 5, 8, 4, 9, 7, 4};

void BM_AutoBackup(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const platform::FixedClock clock(kNow);
  if (!store::AutoBackup(dir.fs(), clock, "ACME")) state.SkipWithError("no backup");  // warms
  std::filesystem::create_directory(dir.path() / "plain");
  const double copy_seconds = bench_support::PlainDurableCopySeconds(
      {dir.path() / "ACME.PER", dir.path() / "ACME.ABR"}, dir.path() / "plain");
  const bench_support::GoalClock goal;
  for (auto _ : state) {
    if (!store::AutoBackup(dir.fs(), clock, "ACME")) state.SkipWithError("no backup");
  }
  goal.FinishCopy(state, copy_seconds);
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}
BENCHMARK(BM_AutoBackup)->Apply(Sizes);

// Peak memory of one backup (see goal_counters.h): the same at 100 and at
// 10,000 employees, whatever the files' size.
void BM_AutoBackupMemory(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const platform::FixedClock clock(kNow);
  const std::int64_t files = dir.Size("ACME.PER") + dir.Size("ACME.ABR");
  bench_support::MeasurePeakMemory(
      state, __func__, [&] { return store::AutoBackup(dir.fs(), clock, "ACME").ok(); }, files,
      [files] { return files; });
}
BENCHMARK(BM_AutoBackupMemory)->Arg(100)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
