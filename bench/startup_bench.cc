// The start of the payroll program up to its painted main window, with a
// synthetic employer of 100 and 10,000 employees as the last one used,
// next to the start of a bare Qt window: both run as their own processes
// on Qt's offscreen platform, each ended by the start probe right after
// its window was first painted. x_start is the median start of the
// program over the median start of the bare window (goal_x_start: 2).
// The program runs on the machine's clock: in the months whose first
// showing asks or tells about updates (December to April), the main
// window is painted behind that message, which the start then includes.
#if defined(VODRIX_START_PROGRAM)

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/data_folder/settings.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

extern char** environ;

namespace {

// A start of the program spreads over 63-90 ms on this machine (its
// threads meet in varying order); nine starts let the median jump by a
// tenth between runs, 25 hold it within a few per cent.
constexpr int kStarts = 25;
constexpr char kMainWindowTitle[] = "tarvello Lohnverrechnung - Version";
constexpr char kBareWindowTitle[] = "Leer";

// A data directory whose last employer "ACME" has `employees` employees
// with twelve calculated months, made once per size.
testing_support::TempDataDir& DataDirectory(int employees) {
  static std::map<int, std::unique_ptr<testing_support::TempDataDir>> made;
  auto& dir = made[employees];
  if (dir != nullptr) return *dir;
  dir = std::make_unique<testing_support::TempDataDir>();
  bench_support::WriteSyntheticEmployer(dir->fs(), "ACME", employees);
  dir->Write("ACME.ADR", store::EmptyAddressRecord());
  dir->Write("keinStartAssistent2020.opt", "");
  auto settings = store::DefaultProgramSettings(store::FactoryPassword());
  if (!settings || !store::SaveLastEmployerSettings(dir->fs(), *settings, "ACME")) std::abort();
  if (!dir->fs().MakeDirectories("runtime")) std::abort();
  std::filesystem::permissions(dir->path() / "runtime", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  return *dir;
}

// Starts `argv` in `dir` until the probe ends it at the window titled
// `title`: the wall time of the process in seconds, or a negative value
// when it did not end there.
double TimedStart(const std::vector<std::string>& argv, const std::filesystem::path& dir,
                  const char* title) {
  std::vector<std::string> env_strings;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("LD_PRELOAD=", 0) != 0 &&
        entry.rfind("XDG_RUNTIME_DIR=", 0) != 0) {
      env_strings.push_back(entry);
    }
  }
  env_strings.push_back("QT_QPA_PLATFORM=offscreen");
  env_strings.push_back(std::string("LD_PRELOAD=") + VODRIX_START_PROBE);
  env_strings.push_back(std::string("VODRIX_PROBE_TITLE=") + title);
  env_strings.push_back("XDG_RUNTIME_DIR=" + (dir / "runtime").string());
  std::vector<char*> env;
  for (auto& s : env_strings) env.push_back(s.data());
  env.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> arg_ptrs;
  for (auto& a : args) arg_ptrs.push_back(a.data());
  arg_ptrs.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, arg_ptrs[0], &actions, nullptr, arg_ptrs.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_StartToMainWindow(benchmark::State& state) {
  const int employees = static_cast<int>(state.range(0));
  auto& dir = DataDirectory(employees);
  const std::vector<std::string> program = {VODRIX_START_PROGRAM};
  const std::vector<std::string> bare = {VODRIX_BARE_WINDOW, kBareWindowTitle};
  // Warm-up: both executables, their libraries and the data in the cache.
  if (TimedStart(program, dir.path(), kMainWindowTitle) < 0 ||
      TimedStart(bare, dir.path(), kBareWindowTitle) < 0) {
    state.SkipWithError("a start did not reach its window");
    return;
  }
  std::vector<double> program_times, bare_times;
  for (auto _ : state) {
    const double p = TimedStart(program, dir.path(), kMainWindowTitle);
    const double b = TimedStart(bare, dir.path(), kBareWindowTitle);
    if (p < 0 || b < 0) {
      state.SkipWithError("a start did not reach its window");
      return;
    }
    program_times.push_back(p);
    bare_times.push_back(b);
    state.SetIterationTime(p);
  }
  const double program_median = Median(program_times);
  const double bare_median = Median(bare_times);
  state.counters["start_ms"] = program_median * 1e3;
  state.counters["bare_ms"] = bare_median * 1e3;
  state.counters["x_start"] = program_median / bare_median;
  state.counters["goal_x_start"] = 2;
}
BENCHMARK(BM_StartToMainWindow)
    ->Arg(100)
    ->Arg(10000)
    ->Iterations(kStarts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // VODRIX_START_PROGRAM
