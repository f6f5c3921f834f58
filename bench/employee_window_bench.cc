// The employee window of a synthetic employer with 100 and 10,000
// employees, as the user works in it: choosing a period or an employee,
// and "Berechnen" of a stored period, which replaces it (with its basis,
// or without one), or of a new one, which is added.
// None may read the employee or the payroll file again while no one else
// changed them: x_file_read is what one operation reads from the disk over
// the size of both files (goal: well below one whole read), x_flat the
// time at 10,000 over that at 100 (goal: at most 2).
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "goal_counters.h"
#include "payroll/window/pers_form.h"
#include "store/sharing/session_files.h"
#include "synthetic_employer.h"
#include "testing/employee_window.h"
#include "testing/program_fixture.h"

namespace {

using bench_support::kSyntheticYear;

// Bytes this process has read through system calls so far.
double BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  double value = 0;
  while (io >> key >> value) {
    if (key == "rchar:") return value;
  }
  return 0;
}

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
}

// Runs `operation` in the employee window of `count` employees, with the
// employee in the middle and March chosen and the files read once, as
// after the window's first showing; every question is answered "Ja".
template <typename Operation>
void InEmployeeWindow(benchmark::State& state, const char* name, Operation operation) {
  store::ForgetSessionFiles();
  testing_support::ProgramFixture f;
  const int count = static_cast<int>(state.range(0));
  bench_support::WriteSyntheticEmployer(f.dir().fs(), "DEMO", count);
  const double file_bytes =
      static_cast<double>(f.dir().Size("DEMO.PER") + f.dir().Size("DEMO.ABR"));
  f.dialogs().SetAnswerSource([&f] { f.dialogs().Queue("yes"); });
  testing_support::RunEmployeeWindowThenClose(f, [&](payroll::TPersForm& w) {
    testing_support::ChooseEmployee(w, count / 2);
    testing_support::ChoosePeriod(w, 3, kSyntheticYear);
    operation(w, 0);
    const double read_before = BytesReadSoFar();
    const bench_support::GoalClock clock;
    int round = 1;
    for (auto _ : state) operation(w, round++);
    clock.FinishFlat(state, name, count);
    state.counters["x_file_read"] =
        (BytesReadSoFar() - read_before) / static_cast<double>(state.iterations()) / file_bytes;
    state.counters["goal_x_file_read"] = 0.01;
  });
}

void BM_ChoosePeriod(benchmark::State& state) {
  InEmployeeWindow(state, __func__, [](payroll::TPersForm& w, int round) {
    testing_support::ChoosePeriod(w, round % 12 + 1, kSyntheticYear);
  });
}
BENCHMARK(BM_ChoosePeriod)->Apply(Sizes);

// Another employee chosen in the chooser, with March shown: each round
// the neighbour of the one before, whose March is loaded (without a basis:
// its own values are told from its result) and whose latest month gives
// a new month's window values.
void BM_ChooseEmployee(benchmark::State& state) {
  InEmployeeWindow(state, __func__, [&state](payroll::TPersForm& w, int round) {
    testing_support::ChooseEmployee(w, static_cast<int>(state.range(0)) / 2 + round % 2);
  });
}
BENCHMARK(BM_ChooseEmployee)->Apply(Sizes);

void BM_Berechnen(benchmark::State& state) {
  InEmployeeWindow(state, __func__, [](payroll::TPersForm& w, int) {
    // The synthetic periods carry a group no longer in use.
    w.Combo("BeitragsgruppeComboBox").SetText("D1");
    w.Ctl("BerechnenButon").UserClick();
  });
}
BENCHMARK(BM_Berechnen)->Apply(Sizes);

// "Berechnen" of a stored period without a basis, as every month stored
// before the basis was kept: each round another month of the synthetic
// year, chosen first, so that each is redone once from its stored result.
// Choosing it is part of the round (BM_ChoosePeriod alone).
void BM_BerechnenWithoutBasis(benchmark::State& state) {
  InEmployeeWindow(state, __func__, [](payroll::TPersForm& w, int round) {
    // March first, then April to February.
    testing_support::ChoosePeriod(w, (round + 2) % 12 + 1, kSyntheticYear);
    w.Combo("BeitragsgruppeComboBox").SetText("D1");
    w.Ctl("BerechnenButon").UserClick();
  });
}
BENCHMARK(BM_BerechnenWithoutBasis)->Apply(Sizes)->Iterations(11);

// "Berechnen" of a period not stored yet, which adds it to the payroll
// file: each round the next month of the years after the synthetic one,
// chosen first (the window offers years up to 2100, so the rounds are
// counted).
void BM_BerechnenNewPeriod(benchmark::State& state) {
  InEmployeeWindow(state, __func__, [](payroll::TPersForm& w, int round) {
    testing_support::ChoosePeriod(w, round % 12 + 1, kSyntheticYear + 1 + round / 12);
    w.Combo("BeitragsgruppeComboBox").SetText("D1");
    w.Ctl("BerechnenButon").UserClick();
  });
}
BENCHMARK(BM_BerechnenNewPeriod)->Apply(Sizes)->Iterations(60);

}  // namespace
