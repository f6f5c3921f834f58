#include "goal_counters.h"

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>

#include "store/sharing/session_files.h"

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

std::int64_t ResidentBytes() {
  long pages_total = 0;
  long pages_resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages_total >> pages_resident;
  return static_cast<std::int64_t>(pages_resident) * ::sysconf(_SC_PAGESIZE);
}

// The process's own peak resident size (VmHWM; getrusage's maximum would
// also carry the peak of the process it was started from), -1 when not
// known.
std::int64_t PeakResidentBytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  }
  return -1;
}

// In the measuring process: the growth of resident memory that `work` causes,
// or -1 when it fails.
std::int64_t GrowthOf(const std::function<bool()>& work) {
  // The benchmarks keep freed memory for reuse; the program does not.
  if (mallopt(M_MMAP_MAX, 65536) != 1 || mallopt(M_MMAP_THRESHOLD, 128 * 1024) != 1 ||
      mallopt(M_TRIM_THRESHOLD, 128 * 1024) != 1) {
    return -1;
  }
  // A first run loads the program's code and makes the threads' stacks,
  // as the first report of a session does; they are the program's, not a
  // report's. The run after it reads its files again.
  bool warmed = false;
  std::thread([&] { warmed = work(); }).join();
  if (!warmed) return -1;
  store::ForgetSessionFiles();
  malloc_trim(0);
  // The peak starts again from what is resident now ("5": reset the peak).
  {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    if (!clear.flush()) return -1;
  }
  const std::int64_t before = ResidentBytes();
  if (PeakResidentBytes() > before + (1 << 20)) return -1;  // the peak was not reset
  // A thread of its own gets a heap (arena) of its own.
  bool done = false;
  std::thread([&] { done = work(); }).join();
  const std::int64_t peak = PeakResidentBytes();
  if (!done || peak < 0) return -1;
  return peak - before;
}

// Set in the process that measures: the pipe to send its growth into.
constexpr char kPeakPipeVariable[] = "VODRIX_BENCH_PEAK_PIPE";

// What the measuring process sends back.
struct Measured {
  std::int64_t growth = -1;
  std::int64_t output_bytes = 0;
};

// Starts this benchmark program afresh with only the benchmark `name`,
// which then measures itself (MeasurePeakMemory below), and returns what
// it measured (growth -1: failed). A fresh process: a forked one would inherit the
// heaps of the benchmarks run before, whose free but resident memory the
// run could reuse unseen.
Measured MeasureInFreshProcess(const std::string& name, std::int64_t size) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) {
    ::close(fds[0]);
    const int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) {
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
    }
    const std::string pipe_fd = std::to_string(fds[1]);
    const std::string filter = "--benchmark_filter=^" + name + "/" + std::to_string(size) + "/";
    ::setenv(kPeakPipeVariable, pipe_fd.c_str(), 1);
    ::execl("/proc/self/exe", "vodrix_bench", filter.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(fds[1]);
  Measured measured;
  if (::read(fds[0], &measured, sizeof measured) != sizeof measured) measured = {};
  ::close(fds[0]);
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return {};
  }
  return measured;
}

}  // namespace

void MeasurePeakMemory(benchmark::State& state, const std::string& name,
                       const std::function<bool()>& work, std::int64_t input_bytes,
                       const std::function<std::int64_t()>& output_bytes, double goal_x_mem) {
  if (const char* pipe_fd = std::getenv(kPeakPipeVariable)) {
    // The fresh process: measure once, send, and end as usual.
    Measured measured;
    for (auto _ : state) measured.growth = GrowthOf(work);
    if (measured.growth >= 0) measured.output_bytes = output_bytes();
    const int fd = std::atoi(pipe_fd);
    if (::write(fd, &measured, sizeof measured) != sizeof measured) state.SkipWithError("not sent");
    ::close(fd);
    return;
  }
  std::int64_t peak = 0;
  std::int64_t output = 0;
  for (auto _ : state) {
    const Measured measured = MeasureInFreshProcess(name, state.range(0));
    if (measured.growth < 0) {
      state.SkipWithError("no measurement");
      return;
    }
    peak = std::max(peak, measured.growth);
    output = std::max(output, measured.output_bytes);
  }
  constexpr double kMB = 1 << 20;
  state.counters["x_mem"] = static_cast<double>(peak) / static_cast<double>(input_bytes + output);
  state.counters["goal_x_mem"] = goal_x_mem;
  state.counters["MB_peak"] = peak / kMB;
  state.counters["MB_files"] = input_bytes / kMB;
  state.counters["MB_out"] = output / kMB;
}

bool HundredThousandWanted() { return std::getenv("VODRIX_BENCH_100000") != nullptr; }

void RegisterAtHundredThousand(const char* name, void (*run)(benchmark::State&),
                               const char* memory_name, void (*memory)(benchmark::State&)) {
  if (!HundredThousandWanted()) return;
  benchmark::RegisterBenchmark(name, run)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(
      benchmark::kMillisecond);
  benchmark::RegisterBenchmark(memory_name, memory)
      ->Arg(100000)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
}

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

namespace {

// Writes `size` bytes to `fd`, `buffer` again and again; false when a
// write failed.
bool WriteAll(int fd, const std::string& buffer, std::uint64_t size) {
  for (std::uint64_t done = 0; done < size;) {
    const std::size_t piece = std::min<std::uint64_t>(buffer.size(), size - done);
    const ssize_t n = ::write(fd, buffer.data(), piece);
    if (n <= 0) return false;
    done += static_cast<std::uint64_t>(n);
  }
  return true;
}

// One durable write of `size` bytes from `buffer` under `temp`, renamed to
// `target`; false when a step failed.
bool WriteDurably(const std::filesystem::path& temp, const std::filesystem::path& target,
                  const std::string& buffer, std::uint64_t size, int dir_fd) {
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, buffer, size);
  ok = ok && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  return ok && ::fsync(dir_fd) == 0;
}

// One write of `size` bytes from `buffer` over `target` from its start,
// cut to its size and not flushed; false when a step failed.
bool WriteInPlace(const std::filesystem::path& target, const std::string& buffer,
                  std::uint64_t size) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteAll(fd, buffer, size);
  ok = ok && ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  return ::close(fd) == 0 && ok;
}

// Writes one file per round for each of `count` files: `write(i, temp,
// target, dir_fd)` makes file i at `target` (durably under `temp`, then
// renamed, or in place), false when a step failed. Returns the fastest of three rounds
// after a first that warms, 0 when a step failed; removes the files.
double FastestRound(
    const std::filesystem::path& dir, const std::string& prefix, std::size_t count,
    const std::function<bool(std::size_t i, const std::filesystem::path& temp,
                             const std::filesystem::path& target, int dir_fd)>& write) {
  const int dir_fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return 0;
  const auto name = [&](const char* kind, std::size_t i) {
    return dir / (prefix + kind + std::to_string(i));
  };
  double best = 0;
  bool ok = true;
  for (int round = 0; ok && round < 4; ++round) {
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; ok && i < count; ++i) {
      ok = write(i, name("temp", i), name("file", i), dir_fd);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (round > 0 && (best == 0 || seconds < best)) best = seconds;  // round 0 warms
  }
  for (std::size_t i = 0; i < count; ++i) {
    std::error_code ignored;
    std::filesystem::remove(name("temp", i), ignored);
    std::filesystem::remove(name("file", i), ignored);
  }
  ::close(dir_fd);
  return ok ? best : 0;
}

// One durable copy of `from` under `temp`, renamed to `target`; false when
// a step failed.
bool CopyDurably(const std::filesystem::path& from, const std::filesystem::path& temp,
                 const std::filesystem::path& target, int dir_fd) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool ok = out >= 0;
  for (ssize_t n = 1; ok && n > 0;) {
    n = ::copy_file_range(in, nullptr, out, nullptr, std::size_t{1} << 30, 0);
    ok = n >= 0;
  }
  ok = ok && ::fsync(out) == 0;
  if (out >= 0) ok = ::close(out) == 0 && ok;
  ::close(in);
  ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
  return ok && ::fsync(dir_fd) == 0;
}

}  // namespace

double PlainDurableWriteSeconds(const std::filesystem::path& dir,
                                const std::vector<std::uint64_t>& sizes) {
  const std::string buffer(std::size_t{1} << 20, 'x');
  return FastestRound(dir, "plain-durable-", sizes.size(),
                      [&](std::size_t i, const auto& temp, const auto& target, int dir_fd) {
                        return WriteDurably(temp, target, buffer, sizes[i], dir_fd);
                      });
}

double PlainWriteSeconds(const std::filesystem::path& dir,
                         const std::vector<std::uint64_t>& sizes) {
  const std::string buffer(std::size_t{1} << 20, 'x');
  // Each round writes over the files of the round before, in place.
  return FastestRound(dir, "plain-write-", sizes.size(),
                      [&](std::size_t i, const auto& /*temp*/, const auto& target, int /*dir_fd*/) {
                        return WriteInPlace(target, buffer, sizes[i]);
                      });
}

double PlainDurableCopySeconds(const std::vector<std::filesystem::path>& files,
                               const std::filesystem::path& dir) {
  return FastestRound(dir, "plain-copy-", files.size(),
                      [&](std::size_t i, const auto& temp, const auto& target, int dir_fd) {
                        return CopyDurably(files[i], temp, target, dir_fd);
                      });
}

void GoalClock::Finish(benchmark::State& state, const std::string& name, double read_seconds,
                       int employees, double goal_x_read) const {
  if (state.iterations() == 0 || read_seconds <= 0) return;
  const double per_run = PerRun(state);
  state.counters["x_read"] = per_run / read_seconds;
  state.counters["goal_x_read"] = goal_x_read;
  // The cost per employee at 1,000 and at 10,000, kept for the runs at ten
  // times as many.
  static std::map<std::pair<std::string, int>, double> per_employee_at;
  const double per_employee = per_run / employees;
  per_employee_at[{name, employees}] = per_employee;
  if (employees == 10000 || employees == 100000) {
    if (auto it = per_employee_at.find({name, employees / 10}); it != per_employee_at.end()) {
      state.counters["x_lin"] = per_employee / it->second;
      state.counters["goal_x_lin"] = 1.3;
    }
  }
}

double GoalClock::PerRun(const benchmark::State& state) const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count() /
         static_cast<double>(state.iterations());
}

void GoalClock::FinishDisk(benchmark::State& state, double read_seconds, double write_seconds,
                           double goal_x_disk) const {
  if (state.iterations() == 0 || read_seconds <= 0 || write_seconds <= 0) return;
  state.counters["x_disk"] = PerRun(state) / (read_seconds + write_seconds);
  state.counters["goal_x_disk"] = goal_x_disk;
}

void GoalClock::FinishInOut(benchmark::State& state, double read_seconds, double write_seconds,
                            double goal_x_io) const {
  if (state.iterations() == 0 || read_seconds <= 0 || write_seconds <= 0) return;
  state.counters["x_io"] = PerRun(state) / (read_seconds + write_seconds);
  state.counters["goal_x_io"] = goal_x_io;
}

void GoalClock::FinishCopy(benchmark::State& state, double copy_seconds, double goal_x_copy) const {
  if (state.iterations() == 0 || copy_seconds <= 0) return;
  state.counters["x_copy"] = PerRun(state) / copy_seconds;
  state.counters["goal_x_copy"] = goal_x_copy;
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
