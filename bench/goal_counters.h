// Counters that print each measured ratio next to its goal in the same
// run, so a benchmark's line says whether it holds:
//   x_read  time of one run over the time of a plain read of its files
//           (goal_x_read: 3),
//   x_lin   cost per employee at 10,000 over the cost per employee at
//           1,000 of the same benchmark (goal_x_lin: 1.3), printed at
//           10,000 when 1,000 ran before it, and at 100,000 the same
//           against 10,000;
//   x_flat  for work that should not grow with the file (a save): time
//           at 10,000 employees over the time at 100 (goal_x_flat: 2);
//   x_mem   the growth of resident memory of one run over the size of
//           the files it needs plus the files it writes (goal_x_mem: 1,
//           or 1.2 for the reports held to a whole path of 1.2);
//   x_disk  for a run whose files must be on disk when it ends: time of
//           one run over a plain read of its files plus a plain durable
//           write of the files it wrote (goal_x_disk: 3);
//   x_io    for a run whose files another program or the user reads at
//           once (the viewer's): time of one run over a plain read of its
//           files plus a plain write (not flushed) of the files it wrote
//           (goal_x_io: 3); where a run writes many times what it reads,
//           writing alone takes longer than x_read allows;
//   x_copy  for a run that copies files durably (the automatic backup):
//           time of one run over a plain durable copy of the same files
//           (goal_x_copy: 1.5).
#ifndef VODRIX_BENCH_GOAL_COUNTERS_H_
#define VODRIX_BENCH_GOAL_COUNTERS_H_

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bench_support {

// Whether the runs at 100,000 employees are wanted: the environment
// variable VODRIX_BENCH_100000 is set. They take minutes and several GB of
// disk (3 GB of files for a run, as much again for its fresh start that
// measures the peak memory), so the default run leaves them out.
bool HundredThousandWanted();

// When they are wanted, registers the benchmark `name` (`run`) at 10,000
// and at 100,000 employees (x_lin of the second against the first) and
// `memory_name` (`memory`) at 100,000.
void RegisterAtHundredThousand(const char* name, void (*run)(benchmark::State&),
                               const char* memory_name, void (*memory)(benchmark::State&));

// Seconds of the fastest of a few plain reads (open, read, close into one
// buffer) of the files, read once before to warm the cache as the
// benchmark's warm-up run does.
double PlainReadSeconds(const std::vector<std::filesystem::path>& files);

// Seconds of the fastest of a few plain durable writes into the folder
// `dir` of files of the sizes `sizes`, each written the way every file
// handed to another party must be: a new file written sequentially from
// its start, flushed to disk (fsync), renamed over the file of the round
// before, and the folder flushed. A first round warms as above; the files
// are removed afterwards. 0 when a step failed.
double PlainDurableWriteSeconds(const std::filesystem::path& dir,
                                const std::vector<std::uint64_t>& sizes);

// Seconds of the fastest of a few plain writes into the folder `dir` of
// files of the sizes `sizes`, the way the viewer's files are written:
// each written over in place from its start (the first round creates
// them and warms) and cut to its size, not flushed. 0 when a step failed;
// the files are removed afterwards.
double PlainWriteSeconds(const std::filesystem::path& dir, const std::vector<std::uint64_t>& sizes);

// Seconds of the fastest of a few plain durable copies of `files` into
// the folder `dir`: each copied by copy_file_range(2) into a new file,
// flushed to disk (fsync), renamed over the copy of the round before, and
// the folder flushed. A first round warms; the copies are removed
// afterwards. 0 when a step failed.
double PlainDurableCopySeconds(const std::vector<std::filesystem::path>& files,
                               const std::filesystem::path& dir);

// Runs `work` once per iteration in a fresh process (this program started
// again with only the benchmark `name`, its function's name, at the
// state's size, which prepares the same data and calls this again) with the heap settings of
// the program (large blocks mapped and returned, free memory trimmed), and
// sets x_mem: that process's peak resident size (VmHWM) less its resident
// size just before `work`, over `input_bytes` plus
// `output_bytes()` (asked after the run), next to `goal_x_mem`. MB_peak, MB_files and MB_out
// show the parts. `work` returns false on failure. A first run of `work`
// before the measured one loads the program's code and the threads'
// stacks; the session's kept files are then forgotten, so the measured run
// reads them again.
void MeasurePeakMemory(benchmark::State& state, const std::string& name,
                       const std::function<bool()>& work, std::int64_t input_bytes,
                       const std::function<std::int64_t()>& output_bytes, double goal_x_mem = 1.0);

// Times the benchmark's loop; Finish sets the counters.
class GoalClock {
 public:
  GoalClock() : start_(std::chrono::steady_clock::now()) {}

  // `read_seconds` from PlainReadSeconds of the files the run needs;
  // `employees` the benchmark's size; `name` tells the benchmarks apart
  // for the comparison with 1,000.
  void Finish(benchmark::State& state, const std::string& name, double read_seconds, int employees,
              double goal_x_read = 3.0) const;
  // x_disk besides (call after Finish): `read_seconds` as there,
  // `write_seconds` from PlainDurableWriteSeconds of the files the run
  // wrote.
  void FinishDisk(benchmark::State& state, double read_seconds, double write_seconds,
                  double goal_x_disk = 3.0) const;
  // x_io besides (call after Finish): `read_seconds` as there,
  // `write_seconds` from PlainWriteSeconds of the files the run wrote.
  void FinishInOut(benchmark::State& state, double read_seconds, double write_seconds,
                   double goal_x_io = 3.0) const;
  // x_copy besides (call after Finish or alone): `copy_seconds` from
  // PlainDurableCopySeconds of the files the run copies.
  void FinishCopy(benchmark::State& state, double copy_seconds, double goal_x_copy = 1.5) const;
  // x_flat instead (`name` as above), and the time per run next to
  // `goal_seconds` when that is set.
  void FinishFlat(benchmark::State& state, const std::string& name, int employees,
                  double goal_seconds = 0) const;

 private:
  double PerRun(const benchmark::State& state) const;

  std::chrono::steady_clock::time_point start_;
};

}  // namespace bench_support

#endif  // VODRIX_BENCH_GOAL_COUNTERS_H_
