// The deletion of an employee of a synthetic employer with 100, 1,000 and
// 10,000 employees of twelve months each, as the employee window runs it
// after its questions: the markers taken, his periods and his record
// removed as one change (both files rewritten durably), then what follows
// him, and the markers given back. BM_DeleteEmployee has nothing beside
// the records; BM_DeleteEmployeeWithChildren has a children file with
// two children of every employee and each employee's four files and
// folder, of which his go with him. x_copy compares a run with a plain
// durable copy of the files it rewrites (both record files, and the
// children file where it has one): the deletion cannot cost less than
// writing them anew once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "goal_counters.h"
#include "store/data_folder/note_files.h"
#include "store/records/employee_store.h"
#include "store/sharing/session_files.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

namespace {

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
}

// The files beside their records of employees `from` to `to`, as a
// year's work leaves them.
void WriteEmployeesFiles(testing_support::TempDataDir& dir, int from, int to) {
  for (int n = from; n <= to; ++n) {
    dir.Write(store::EmployeeEldaFileName("ACME", n), "AUT;");
    dir.Write(store::EmployeeNotesFileName("ACME", n), "Notizen");
    dir.Write(store::ExpenseNoteFileName("ACME", n), "Spesen");
    dir.Write(store::AdvanceNoteFileName("ACME", n), "Vorschuss");
    std::filesystem::create_directories(dir.path() / store::EmployeeFolderName("ACME", n));
  }
}

void Delete(benchmark::State& state, bool beside_the_records) {
  testing_support::TempDataDir dir;
  const int count = static_cast<int>(state.range(0));
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", count);
  std::vector<std::string> rewritten = {"ACME.PER", "ACME.ABR"};
  if (beside_the_records) {
    dir.Write("ACME.KIN", bench_support::SyntheticChildrenFile(count));
    WriteEmployeesFiles(dir, 1, count);
    rewritten.push_back("ACME.KIN");
  }
  std::vector<std::filesystem::path> paths;
  std::vector<std::string> before;
  for (const std::string& name : rewritten) {
    paths.push_back(dir.path() / name);
    before.push_back(dir.Read(name));
  }
  std::filesystem::create_directory(dir.path() / "plain");
  const double copy_seconds = bench_support::PlainDurableCopySeconds(paths, dir.path() / "plain");
  std::filesystem::remove_all(dir.path() / "plain");
  // The same employee from the same files every run, his files put back
  // between the runs.
  const int pers_nr = count / 2;
  const bench_support::GoalClock goal;
  for (auto _ : state) {
    state.PauseTiming();
    for (std::size_t i = 0; i < rewritten.size(); ++i) dir.Write(rewritten[i], before[i]);
    if (beside_the_records) WriteEmployeesFiles(dir, pers_nr, pers_nr);
    store::ForgetSessionFiles();
    state.ResumeTiming();
    auto markers = store::TakeEmployeeDeletionMarkers(dir.fs(), "ACME");
    if (!markers) {
      state.SkipWithError(markers.message().c_str());
      break;
    }
    std::vector<std::string> left;
    const auto deleted = store::DeleteEmployeeWithPayroll(dir.fs(), "ACME", pers_nr, &left);
    if (!deleted.done() || deleted.value < 12 || !left.empty()) state.SkipWithError("not deleted");
    if (!markers->Release().empty()) state.SkipWithError("a marker stays");
  }
  goal.FinishCopy(state, copy_seconds);
}

void BM_DeleteEmployee(benchmark::State& state) { Delete(state, false); }
BENCHMARK(BM_DeleteEmployee)->Apply(Sizes);

void BM_DeleteEmployeeWithChildren(benchmark::State& state) { Delete(state, true); }
BENCHMARK(BM_DeleteEmployeeWithChildren)->Apply(Sizes);

}  // namespace
