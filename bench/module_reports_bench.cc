// The lists of the two data modules over their files: the children list
// ("Daten-Liste") of two children for each of 100, 1,000 and 10,000
// parents, and the locations list of as many locations. Each line prints
// x_read, a run over a plain read of its file in the same run (goal: at
// most 3), and at 10,000 x_lin, the cost per record over that at 1,000
// (goal: at most 1.3).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <string>

#include "goal_counters.h"
#include "reports/children_text_report.h"
#include "reports/locations_text_report.h"
#include "store/child_record.h"
#include "store/location_record.h"
#include "store/session_files.h"
#include "testing/temp_data_dir.h"

namespace {

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

std::string ChildrenFile(int parents) {
  std::string bytes;
  for (int parent = 1; parent <= parents; ++parent) {
    for (int n = 0; n < 2; ++n) {
      store::ChildRecord child;
      child.id = parent * 2 + n;
      child.parent_pers_nr = parent;
      child.vorname = n == 0 ? "Jürgen" : "Bärbel";
      child.fam_name = "Müller-" + std::to_string(parent);
      child.sv_nr = std::to_string(1000 + parent % 9000) + "010115";
      child.geburtsdatum = "0101201" + std::to_string(n);
      child.full_bonus_begin = "1";
      bytes += store::EncodeChildRecord(child);
    }
  }
  return bytes;
}

std::string LocationsFile(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) {
    store::LocationRecord location;
    location.number = n;
    location.name = "Filiale Währinger Straße " + std::to_string(n);
    location.geschaeftsfuehrer = "Grete Öller";
    location.strasse = "Hauptstraße";
    location.haus_nr = std::to_string(n % 200 + 1);
    location.plz = 1010 + n % 90 * 10;
    location.ort = "Wien";
    location.komm_st_nr = std::to_string(900000 + n);
    location.gemeinde_nr = "90001";
    location.beschaeftigte = n % 40 + 1;
    bytes += store::EncodeLocationRecord(location);
  }
  return bytes;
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

void BM_ChildrenList(benchmark::State& state) {
  Run(state, __func__, "ACME.KIN", ChildrenFile(static_cast<int>(state.range(0))),
      [](platform::FileSystem& fs) { return reports::ChildrenTextReport(fs, "ACME", 0); });
}
BENCHMARK(BM_ChildrenList)->Apply(Sizes);

void BM_LocationsList(benchmark::State& state) {
  Run(state, __func__, "ACME.STO", LocationsFile(static_cast<int>(state.range(0))),
      [](platform::FileSystem& fs) { return reports::LocationsTextReport(fs, "ACME", 0); });
}
BENCHMARK(BM_LocationsList)->Apply(Sizes);

}  // namespace
