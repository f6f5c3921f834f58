// Reading, looking up and saving in the employee and payroll files of a
// synthetic employer with 100, 1,000 and 10,000 employees, and the whole
// run of the mBGM writer, to be read next to the plain read of the same
// bytes: loading both files should stay within three times it, and so
// should, as the goal, a writer's run, growing linearly.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "calc/tax_year.h"
#include "elda/submission_file.h"
#include "goal_counters.h"
#include "reports/output/report_text_writer.h"
#include "reports/submissions/mbgm_report.h"
#include "reports/submissions/write_l16_file.h"
#include "store/data_folder/employer_files.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/payroll_file.h"
#include "store/records/payroll_store.h"
#include "store/sharing/session_files.h"
#include "synthetic_employer.h"
#include "testing/temp_data_dir.h"

namespace {

using bench_support::kSyntheticYear;

// Freed memory is kept and reused, also for buffers of hundreds of MB, so
// every size measures the work and not the first touch of fresh pages
// (which costs about 4 ms per MB on a virtual machine).
const bool kReuseFreedMemory = [] {
  return mallopt(M_MMAP_MAX, 0) == 1 && mallopt(M_TRIM_THRESHOLD, INT_MAX) == 1;
}();

void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

std::size_t PlainRead(const std::string& path, std::string& buffer) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  std::size_t total = 0;
  for (ssize_t n; (n = ::read(fd, buffer.data(), buffer.size())) > 0;) total += n;
  ::close(fd);
  return total;
}

// PlainReadSeconds of both files of the employer in `dir`.
double ReadBothSeconds(testing_support::TempDataDir& dir) {
  return bench_support::PlainReadSeconds({dir.path() / "ACME.PER", dir.path() / "ACME.ABR"});
}

// The baseline: the bytes of both files read into memory, nothing more.
void BM_PlainReadOfBothFiles(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const std::string per = (dir.path() / "ACME.PER").string();
  const std::string abr = (dir.path() / "ACME.ABR").string();
  const auto read_both = [&] {
    std::string a(dir.Size("ACME.PER"), '\0');
    std::string b(dir.Size("ACME.ABR"), '\0');
    return PlainRead(per, a) + PlainRead(abr, b);
  };
  read_both();  // warm-up: the heap grows to its size once
  for (auto _ : state) benchmark::DoNotOptimize(read_both());
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}
BENCHMARK(BM_PlainReadOfBothFiles)->Apply(Sizes);

// Both files read and indexed, as at their first use in a session.
void BM_LoadBothFiles(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  (void)store::ReadEmployerFiles(dir.fs(), "ACME");  // warm-up, as above
  const double read_seconds = ReadBothSeconds(dir);
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    store::ForgetSessionFiles();
    auto files = store::ReadEmployerFiles(dir.fs(), "ACME");
    if (!files.done()) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(files.value.payrolls.size());
  }
  clock.Finish(state, __func__, read_seconds, static_cast<int>(state.range(0)));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}
BENCHMARK(BM_LoadBothFiles)->Apply(Sizes);

// As above, but with the program's heap, which maps every large block
// afresh and returns it when freed: a file read again in a session (or
// first read in a new one) lands in memory never touched before.
void BM_LoadBothFilesFresh(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  (void)store::ReadEmployerFiles(dir.fs(), "ACME");
  const double read_seconds = ReadBothSeconds(dir);
  if (mallopt(M_MMAP_MAX, 65536) != 1) state.SkipWithError("heap not set");
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    store::ForgetSessionFiles();
    // A thread of its own gets a heap (arena) of its own, without the
    // free blocks the other benchmarks left in the first one.
    bool loaded = false;
    std::thread([&] { loaded = store::ReadEmployerFiles(dir.fs(), "ACME").done(); }).join();
    if (!loaded) state.SkipWithError("not loaded");
  }
  clock.Finish(state, __func__, read_seconds, static_cast<int>(state.range(0)));
  store::ForgetSessionFiles();
  (void)mallopt(M_MMAP_MAX, 0);
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}
BENCHMARK(BM_LoadBothFilesFresh)->Apply(Sizes);

// Both files needed again later in the session, unchanged on disk: a look
// at their stamps, the same at 10,000 employees as at 100 (x_flat).
void BM_UseBothFilesAgain(benchmark::State& state) {
  testing_support::TempDataDir dir;
  const int count = static_cast<int>(state.range(0));
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", count);
  (void)store::ReadEmployerFiles(dir.fs(), "ACME");
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    auto files = store::ReadEmployerFiles(dir.fs(), "ACME");
    if (!files.done()) state.SkipWithError("not loaded");
    benchmark::DoNotOptimize(files.value.payrolls.size());
  }
  clock.FinishFlat(state, __func__, count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_UseBothFilesAgain)->Apply(Sizes);

// Every employee's twelve periods, decoded, from files loaded once.
void BM_LookUpEveryPeriod(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const auto files = store::ReadEmployerFiles(dir.fs(), "ACME");
  for (auto _ : state) {
    long double gross = 0;
    for (std::int32_t pers_nr : files.value.employees.Keys()) {
      for (std::int32_t month = 1; month <= 12; ++month) {
        auto period = files.value.payrolls.Find({pers_nr, kSyntheticYear, month, 0});
        if (period) gross += period->brutto;
      }
    }
    benchmark::DoNotOptimize(gross);
  }
  state.SetComplexityN(state.range(0));
  state.SetItemsProcessed(state.iterations() * state.range(0) * 12);
}
BENCHMARK(BM_LookUpEveryPeriod)->Apply(Sizes);

// Every record of the payroll file decoded in file order, without a
// lookup. The goal is a fifth of the 5.25 µs a record took before the
// decoder was rewritten; the counters print seconds per record.
void BM_DecodePayrollRecord(benchmark::State& state) {
  const std::string& bytes =
      bench_support::MakeSyntheticEmployer(static_cast<int>(state.range(0))).payrolls;
  const store::RecordBlock block(store::kPayrollRecordSize, bytes);
  for (auto _ : state) {
    long double gross = 0;
    for (std::size_t i = 0; i < block.count(); ++i) {
      gross += store::DecodePayrollRecord(block.at(i)).brutto;
    }
    benchmark::DoNotOptimize(gross);
  }
  using benchmark::Counter;
  const auto records = static_cast<double>(block.count());
  state.counters["per_record"] =
      Counter(records, Counter::kIsIterationInvariantRate | Counter::kInvert);
  state.counters["goal_per_record"] = 5.25e-6 / 5;
}
BENCHMARK(BM_DecodePayrollRecord)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// Writes the employer of the benchmark's size and returns the June period
// of the employee in the middle.
store::PayrollRecord StoredPeriod(testing_support::TempDataDir& dir, int count) {
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", count);
  return *store::LoadPayrollRecord(dir.fs(), "ACME", "ABR", {count / 2, kSyntheticYear, 6, 0},
                                   false)
              .value;
}

// A recalculated period saved over its stored record. The goals: the same
// time at 10,000 employees as at 100 (x_flat) and under 1 % of the 614 ms
// the whole rewrite took at 10,000 (s_per_save).
void BM_SavePeriodReplacing(benchmark::State& state) {
  testing_support::TempDataDir dir;
  const int count = static_cast<int>(state.range(0));
  store::PayrollRecord period = StoredPeriod(dir, count);
  period.lohnsteuer_betrag += 1;
  const auto bytes = *store::EncodePayrollRecord(period);
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    auto saved = store::SavePayrollRecord(dir.fs(), "ACME", "ABR", bytes, true);
    if (!saved.value) state.SkipWithError("not saved");
  }
  clock.FinishFlat(state, __func__, count, 0.614 / 100);
  state.SetComplexityN(count);
}
BENCHMARK(BM_SavePeriodReplacing)->Apply(Sizes);

// The write of a replaced period alone, through its rollback journal,
// without the read that finds it: it costs a record (the journal, the
// record, their flushes and the journal's removal), the same at 10,000
// employees as at 100 (x_flat).
void BM_OverwritePeriodInPlace(benchmark::State& state) {
  testing_support::TempDataDir dir;
  const int count = static_cast<int>(state.range(0));
  store::PayrollRecord period = StoredPeriod(dir, count);
  const auto old_bytes = *store::EncodePayrollRecord(period);
  period.lohnsteuer_betrag += 1;
  const auto new_bytes = *store::EncodePayrollRecord(period);
  auto file = store::PayrollFile::Read(dir.fs(), "ACME.ABR");
  const auto position = file->LastPosition(store::PayrollKeyOf(old_bytes));
  if (!position) state.SkipWithError("period not found");
  store::RecordFile records(dir.fs(), "ACME.ABR", store::kPayrollRecordSize);
  const bench_support::GoalClock clock;
  bool forth = true;
  for (auto _ : state) {
    const auto& from = forth ? old_bytes : new_bytes;
    const auto& to = forth ? new_bytes : old_bytes;
    if (!records.Overwrite(position.value_or(0), from, to)) state.SkipWithError("not written");
    forth = !forth;
  }
  clock.FinishFlat(state, __func__, count, 0.614 / 100);
  state.SetComplexityN(count);
}
BENCHMARK(BM_OverwritePeriodInPlace)->Apply(Sizes);

// A period of a key not stored yet: read (to find no record to replace)
// and append.
void BM_SavePeriodAppending(benchmark::State& state) {
  testing_support::TempDataDir dir;
  const int count = static_cast<int>(state.range(0));
  store::PayrollRecord period = StoredPeriod(dir, count);
  period.pers_nr = count;
  for (auto _ : state) {
    ++period.pers_nr;
    const auto bytes = *store::EncodePayrollRecord(period);
    auto saved = store::SavePayrollRecord(dir.fs(), "ACME", "ABR", bytes, true);
    if (!saved.value) state.SkipWithError("not saved");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SavePeriodAppending)->Apply(Sizes);

// The mBGM report of March for every employee: both files read, the
// package built, the ELDA file replaced and the listing saved. Since the
// ELDA file has to be on the disk when the run ends, x_disk compares the
// run with a plain read of both files plus a plain durable write of a
// file of its size.
reports::MbgmReportOptions MbgmOptions(const testing_support::TempDataDir& dir) {
  reports::MbgmReportOptions options;
  options.request = {"ACME", "ABR", 3, 3, kSyntheticYear, 0};
  options.year_text = std::to_string(kSyntheticYear);
  options.month_text = "3";
  options.tax_year = &calc::TaxYear2020();
  options.employer.name = "Synthetische GmbH";
  options.version_text = options.tax_year->version_text;
  options.session_date = "03032020";
  options.now = {kSyntheticYear, 3, 3, 9, 0, 0};
  options.program_dir = dir.path();
  return options;
}

void BM_MbgmReport(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const reports::MbgmReportOptions options = MbgmOptions(dir);
  const auto run = [&] { return reports::WriteMbgmReport(dir.fs(), options); };
  const std::string file = run().file;  // warm-up, as above
  if (file.empty()) state.SkipWithError("no file written");
  const double read_seconds = ReadBothSeconds(dir);
  const double write_seconds = bench_support::PlainDurableWriteSeconds(
      dir.path() / elda::kEldaFolder, {static_cast<std::uint64_t>(dir.Size(file))});
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    store::ForgetSessionFiles();  // as the first report of a session
    const reports::MbgmReportResult result = run();
    benchmark::DoNotOptimize(result.file.data());
  }
  clock.Finish(state, __func__, read_seconds, static_cast<int>(state.range(0)));
  clock.FinishDisk(state, read_seconds, write_seconds);
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}
BENCHMARK(BM_MbgmReport)->Apply(Sizes);

// Peak memory of one run at 10,000 (x_mem, see goal_counters.h) next to
// both files, the ELDA file and the listing; the goal of the whole path to
// the viewer's copies, 1.2, holds for the report alone.
void BM_MbgmReportMemory(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const reports::MbgmReportOptions options = MbgmOptions(dir);
  std::string file;
  store::ForgetSessionFiles();  // the run reads them as at their first use
  bench_support::MeasurePeakMemory(
      state, __func__,
      [&] {
        file = reports::WriteMbgmReport(dir.fs(), options).file;
        return !file.empty();
      },
      dir.Size("ACME.PER") + dir.Size("ACME.ABR"),
      [&] { return dir.Size(file) + dir.Size(reports::kReportFileName); }, 1.2);
}
BENCHMARK(BM_MbgmReportMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The annual wage statements of every employee for the whole year: both
// files read once, each employee's twelve periods summed, the file written
// while it is built and flushed to disk. To be compared with
// BM_PlainReadOfBothFiles (x_read), and, since the files must be on disk
// when the run ends, with that read plus a durable write of what the run
// wrote (x_disk).
reports::L16FileOptions L16Options() {
  reports::L16FileOptions options;
  options.base = "ACME";
  options.span = {kSyntheticYear, 1, 12, 1, 31, false};
  options.year_text = std::to_string(kSyntheticYear);
  options.from_month_text = "1";
  options.to_month_text = "12";
  options.tax_year = &calc::TaxYear2020();
  options.employer.dvr_no = "1234567";
  options.employer.dvr_no2 = "1234567";
  return options;
}

void BM_WriteL16File(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const reports::L16FileOptions options = L16Options();
  // Warm-up, as above; it tells what a run writes.
  std::vector<std::uint64_t> written;
  for (const std::string& file : reports::WriteL16File(dir.fs(), options).files) {
    written.push_back(dir.Size(file));
  }
  const double read_seconds = ReadBothSeconds(dir);
  const double write_seconds =
      bench_support::PlainDurableWriteSeconds(dir.path() / elda::kEldaFolder, written);
  const bench_support::GoalClock clock;
  for (auto _ : state) {
    store::ForgetSessionFiles();  // as the first report of a session
    const reports::L16FileOutcome outcome = reports::WriteL16File(dir.fs(), options);
    if (!outcome.report.done()) state.SkipWithError("not written");
  }
  clock.Finish(state, __func__, read_seconds, static_cast<int>(state.range(0)));
  clock.FinishDisk(state, read_seconds, write_seconds);
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * (dir.Size("ACME.PER") + dir.Size("ACME.ABR")));
}
BENCHMARK(BM_WriteL16File)->Apply(Sizes);

// Peak memory of one run at 10,000 (x_mem, see goal_counters.h): both
// files read, the statements built and written, next to the size of both
// files and of the files written.
void BM_WriteL16FileMemory(benchmark::State& state) {
  testing_support::TempDataDir dir;
  bench_support::WriteSyntheticEmployer(dir.fs(), "ACME", static_cast<int>(state.range(0)));
  const reports::L16FileOptions options = L16Options();
  std::vector<std::string> written;
  store::ForgetSessionFiles();  // the run reads them as at their first use
  bench_support::MeasurePeakMemory(
      state, __func__,
      [&] {
        auto outcome = reports::WriteL16File(dir.fs(), options);
        written = outcome.files;
        return outcome.report.done();
      },
      dir.Size("ACME.PER") + dir.Size("ACME.ABR"),
      [&] {
        std::int64_t bytes = 0;
        for (const std::string& file : written) bytes += dir.Size(file);
        return bytes;
      });
}
BENCHMARK(BM_WriteL16FileMemory)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every read of an employer's files first asks for their journals, which
// are there only while a save runs: a look for a file that is not there,
// in a shared data folder of 10, 1,000 or 5,000 files (names looked up
// without regard to case list the folder).
void BM_LookUpMissingFile(benchmark::State& state) {
  testing_support::TempDataDir dir;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    dir.Write("FIRMA" + std::to_string(i) + ".PER", "");
  }
  for (auto _ : state) benchmark::DoNotOptimize(dir.fs().Exists("ACME.PER.JNL"));
}
BENCHMARK(BM_LookUpMissingFile)->Arg(10)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

// At 100,000 employees, on request (goal_counters.h): the slowest of the
// submissions, the mBGM report.
const bool kHundredThousand = [] {
  bench_support::RegisterAtHundredThousand("BM_MbgmReport", BM_MbgmReport, "BM_MbgmReportMemory",
                                           BM_MbgmReportMemory);
  return true;
}();

}  // namespace
