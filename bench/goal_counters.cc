#include "goal_counters.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <map>

namespace bench_support {
namespace {

std::size_t ReadWhole(const std::filesystem::path& path, std::string& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return 0;
  std::size_t total = 0;
  for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += n;
  ::close(fd);
  return total;
}

}  // namespace

double PlainReadSeconds(const std::vector<std::filesystem::path>& files) {
  std::uintmax_t largest = 0;
  for (const auto& file : files) largest = std::max(largest, std::filesystem::file_size(file));
  std::string buffer(largest, '\0');
  double best = 0;
  for (int round = 0; round < 6; ++round) {
    const auto start = std::chrono::steady_clock::now();
    std::size_t total = 0;
    for (const auto& file : files) total += ReadWhole(file, buffer);
    benchmark::DoNotOptimize(total);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (round > 0 && (best == 0 || seconds < best)) best = seconds;  // round 0 warms
  }
  return best;
}

void GoalClock::Finish(benchmark::State& state, const std::string& name, double read_seconds,
                       int employees, double goal_x_read) const {
  if (state.iterations() == 0 || read_seconds <= 0) return;
  const double per_run = PerRun(state);
  state.counters["x_read"] = per_run / read_seconds;
  state.counters["goal_x_read"] = goal_x_read;
  // The cost per employee at 1,000, kept for the run at 10,000.
  static std::map<std::string, double> per_employee_at_1000;
  const double per_employee = per_run / employees;
  if (employees == 1000) per_employee_at_1000[name] = per_employee;
  if (employees == 10000) {
    if (auto it = per_employee_at_1000.find(name); it != per_employee_at_1000.end()) {
      state.counters["x_lin"] = per_employee / it->second;
      state.counters["goal_x_lin"] = 1.3;
    }
  }
}

double GoalClock::PerRun(const benchmark::State& state) const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() /
         static_cast<double>(state.iterations());
}

void GoalClock::FinishFlat(benchmark::State& state, const std::string& name, int employees,
                           double goal_seconds) const {
  if (state.iterations() == 0) return;
  const double per_run = PerRun(state);
  static std::map<std::string, double> at_100;
  if (employees == 100) at_100[name] = per_run;
  if (employees == 10000) {
    if (auto it = at_100.find(name); it != at_100.end()) {
      state.counters["x_flat"] = per_run / it->second;
      state.counters["goal_x_flat"] = 2;
    }
  }
  if (goal_seconds > 0) {
    state.counters["s_per_save"] = per_run;
    state.counters["goal_s_per_save"] = goal_seconds;
  }
}

}  // namespace bench_support
