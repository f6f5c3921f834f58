// The lookups of the payroll and the employee file give the same answers
// whether the file is in key order (no order kept) or not (positions kept
// in key order), also while the program's own appends and in-place writes
// change it, before or after the order was first needed. So do the payroll
// file's passes over every employee's months. The expected answers come
// from going through the keys in file order.
#include "store/record_files/indexed_records.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <latch>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/ordered_chunks.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_file.h"
#include "store/records/employee_record.h"
#include "store/records/payroll_file.h"
#include "store/records/payroll_record.h"
#include "store/sharing/session_files.h"
#include "testing/counting_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::CountingFileSystem;
using testing_support::TempDataDir;

// A change of the file after it was read, and whether the keys are in
// order afterwards.
template <typename Key>
struct Step {
  // Label shown through SCOPED_TRACE when an expectation fails.
  const char* what;
  enum { kAppend, kOverwrite } kind;
  // Read only by appends.
  Key key;               // appended
  // Read only by overwrites; the record at this position is written again with the same key.
  std::size_t position;  // overwritten (its key stays)
  // What in_key_order() must answer after this step.
  bool in_key_order;
};

// ---- Payroll file ----

using PayrollKeys = std::vector<PayrollKey>;

// Builds a sample record for the key and puts `remark` into bemerkungen, so an overwrite can
// change a record's bytes while its key stays.
RecordBytes PayrollBytes(const PayrollKey& key, const std::string& remark = "") {
  PayrollRecord p = testing_support::SamplePayroll(key.pers_nr, key.month, key.year, key.partial);
  p.bemerkungen = remark;
  return *EncodePayrollRecord(p);
}

// The last position of each of `keys` for which `matches` holds, by key.
template <typename Matches>
std::vector<std::size_t> LastPositions(const PayrollKeys& keys, Matches matches) {
  // The map holds its keys ascending, and each key's value ends as its last matching position;
  // keys {1,2020,1,0}, {2,2020,1,0}, {1,2020,1,0} give {2, 1}.
  std::map<PayrollKey, std::size_t> last;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (matches(keys[i])) last[keys[i]] = i;
  }
  std::vector<std::size_t> positions;
  for (const auto& [key, position] : last) positions.push_back(position);
  return positions;
}

// The passes over every employee's months against the answers found in
// `keys`, for spans of months around the stored ones (and every month), of
// the stored employees and of some without any record. They come first,
// before any lookup needs the order.
void ExpectPayrollScans(const PayrollFile& file, const PayrollKeys& keys) {
  // 0 is the number that chooses every employee in PeriodsUpTo; 99 has no record in any case here.
  std::set<std::int32_t> people = {0, 99};
  for (const PayrollKey& k : keys) {
    for (std::int64_t near = std::int64_t{k.pers_nr} - 1; near <= std::int64_t{k.pers_nr} + 1;
         ++near) {
      // A neighbour outside int32 is skipped: 2147483647 + 1 fails this round trip, and the int64
      // loop variable keeps the sum itself from overflowing.
      if (near == static_cast<std::int32_t>(near)) people.insert(static_cast<std::int32_t>(near));
    }
  }
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  // {kMin, kMax} takes every month; {3, 1} has its start after its end, so LastPositions expects
  // nothing for it.
  std::vector<std::pair<std::int32_t, std::int32_t>> spans = {{1, 12}, {kMin, kMax}, {3, 1}};
  // Months 0 and 13 lie outside the year, so spans also reach past either end.
  for (std::int32_t from = 0; from <= 13; ++from) {
    for (std::int32_t to = from; to <= from + 2; ++to) spans.push_back({from, to});
  }
  for (std::int32_t year : {2019, 2020, 2021}) {
    for (const auto& [from, to] : spans) {
      const std::string at =
          std::to_string(year) + "/" + std::to_string(from) + "-" + std::to_string(to);
      // Each pass is asked for once per year and span, then read for every person.
      const PayrollFile::EmployeePeriods periods = file.PeriodsOfEveryEmployee(year, from, to);
      const PayrollFile::EmployeeSet with_period = file.EmployeesWithPeriodIn(year, from, to);
      for (std::int32_t pers : people) {
        const auto expected = LastPositions(keys, [&](const PayrollKey& k) {
          return k.pers_nr == pers && k.year == year && k.month >= from && k.month <= to;
        });
        const auto of = periods.Of(pers);
        EXPECT_EQ(std::vector<std::size_t>(of.begin(), of.end()), expected) << pers << " " << at;
        // Prefilled with 7, so a value left over or appended to would show in the comparison.
        std::vector<std::uint32_t> in_file_order = {7};  // storage reused: replaced
        periods.InFileOrder(pers, in_file_order);
        // In file order means the same last positions, ascending.
        std::vector<std::size_t> expected_in_file_order = expected;
        std::sort(expected_in_file_order.begin(), expected_in_file_order.end());
        EXPECT_EQ(std::vector<std::size_t>(in_file_order.begin(), in_file_order.end()),
                  expected_in_file_order)
            << pers << " " << at;
        EXPECT_EQ(with_period.Has(pers), !expected.empty()) << pers << " " << at;
        // Every period up to the span's last month, earlier years too.
        const auto up_to = LastPositions(keys, [&](const PayrollKey& k) {
          return k.pers_nr == pers && (k.year < year || (k.year == year && k.month <= to));
        });
        // With 0 every employee is chosen, so this must agree with `up_to` for each person.
        const PayrollFile::EmployeePeriods every = file.PeriodsUpTo(0, year, to);
        const auto every_up_to = every.Of(pers);
        EXPECT_EQ(std::vector<std::size_t>(every_up_to.begin(), every_up_to.end()), up_to)
            << pers << " " << at;
        // One employee chosen (0 chooses every one): the same for that
        // one, none for the others.
        if (pers == 0) continue;
        // The neighbour whose periods must be absent; at kMax, pers + 1 would overflow, so the one
        // below is used.
        const std::int32_t other = pers == kMax ? pers - 1 : pers + 1;
        const PayrollFile::EmployeePeriods own_up_to = file.PeriodsUpTo(pers, year, to);
        const auto own_span = own_up_to.Of(pers);
        EXPECT_EQ(std::vector<std::size_t>(own_span.begin(), own_span.end()), up_to)
            << pers << " " << at;
        EXPECT_TRUE(own_up_to.Of(other).empty()) << pers << " " << at;
        const PayrollFile::EmployeePeriods one = file.PeriodsOfEmployees(pers, year, from, to);
        const auto own = one.Of(pers);
        EXPECT_EQ(std::vector<std::size_t>(own.begin(), own.end()), expected) << pers << " " << at;
        EXPECT_TRUE(one.Of(other).empty()) << pers << " " << at;
      }
    }
  }
  for (std::int32_t pers : people) {
    const auto of_every_year =
        LastPositions(keys, [&](const PayrollKey& k) { return k.pers_nr == pers; });
    // PeriodsOfEveryYear with every employee and with this one alone must agree; for pers 0 both
    // are the same call.
    for (const std::int32_t only : {0, pers}) {
      const PayrollFile::EmployeePeriods every_year = file.PeriodsOfEveryYear(only);
      const auto all = every_year.Of(pers);
      EXPECT_EQ(std::vector<std::size_t>(all.begin(), all.end()), of_every_year) << pers;
    }
  }
}

// Every lookup of `file` against the answers found in `keys`, for every
// stored key and for keys next to them.
void ExpectPayrollAnswers(const PayrollFile& file, const PayrollKeys& keys) {
  ASSERT_EQ(file.size(), keys.size());
  // KeyAt follows file order, so the keys match the written ones position by position.
  for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(file.KeyAt(i), keys[i]) << i;
  {
    // A long file is read in parts on several threads: split down to one
    // record a part, the answers stay the same.
    const platform::ScopedChunkSplitting split(3);
    ExpectPayrollScans(file, keys);
  }
  // The same scans again without the split, so both ways of reading give the expected answers.
  ExpectPayrollScans(file, keys);
  std::set<std::int32_t> people = {0, 99};
  for (const PayrollKey& k : keys) people.insert(k.pers_nr);
  const auto last_positions = [&keys](auto matches) { return LastPositions(keys, matches); };
  for (std::int32_t pers : people) {
    // With the employee alone, every year counts.
    EXPECT_EQ(file.PeriodPositions(pers),
              last_positions([&](const PayrollKey& k) { return k.pers_nr == pers; }))
        << pers;
    for (std::int32_t year : {2019, 2020, 2021}) {
      EXPECT_EQ(file.PeriodPositions(pers, year), last_positions([&](const PayrollKey& k) {
                  return k.pers_nr == pers && k.year == year;
                }));
      // Months 0 and 13 never have a record, so they are checked to come back empty.
      for (std::int32_t month = 0; month <= 13; ++month) {
        const std::string at =
            std::to_string(pers) + "/" + std::to_string(year) + "/" + std::to_string(month);
        const auto in_month = [&](const PayrollKey& k) {
          return k.pers_nr == pers && k.year == year && k.month == month;
        };
        const auto month_positions = last_positions(in_month);
        // LastPositionAnyPartial ignores the partial number and gives the last position of any
        // record of that month.
        std::optional<std::size_t> any_partial;
        for (std::size_t i = 0; i < keys.size(); ++i) {
          if (in_month(keys[i])) any_partial = i;
        }
        EXPECT_EQ(file.LastPositionAnyPartial(pers, year, month), any_partial) << at;
        EXPECT_EQ(file.PeriodPositions(pers, year, month, month), month_positions) << at;
        for (std::int32_t to = month; to <= month + 2; ++to) {
          const auto span = last_positions([&](const PayrollKey& k) {
            return k.pers_nr == pers && k.year == year && k.month >= month && k.month <= to;
          });
          EXPECT_EQ(file.PeriodPositions(pers, year, month, to), span) << at << "-" << to;
          EXPECT_EQ(file.HasPeriodIn(pers, year, month, to), !span.empty()) << at << "-" << to;
        }
        // Partials 0 to 2 cover every one stored; LastPosition must give the last position of
        // exactly that key, or none.
        for (std::int32_t partial : {0, 1, 2}) {
          const PayrollKey key{pers, year, month, partial};
          std::optional<std::size_t> last;
          for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] == key) last = i;
          }
          EXPECT_EQ(file.LastPosition(key), last) << at << "." << partial;
        }
      }
    }
  }
}

// Ascending, with {1,2020,2,0} twice in a row: an equal key does not break key order.
const PayrollKeys kPayrollInKeyOrder = {
    {1, 2019, 12, 0}, {1, 2020, 1, 0}, {1, 2020, 1, 1}, {1, 2020, 2, 0}, {1, 2020, 2, 0},
    {2, 2020, 1, 0},  {2, 2020, 3, 0}, {2, 2020, 3, 1}, {2, 2020, 3, 2}, {3, 2020, 2, 0},
};

// Enough records that a search goes through several marks: six employees'
// months of a year, month after month as the program saves them (a partial
// payroll in March and one month saved twice), or in key order.
PayrollKeys SixEmployeesYear(bool month_after_month) {
  // 12 × 6 = 72 records, three partials in March for employees 2, 4 and 6, and one more: 76
  // entries, so a search passes several marks of every 16th entry.
  PayrollKeys keys;
  for (std::int32_t month = 1; month <= 12; ++month) {
    // Saved month after month, each month is a run of ascending employees; the next month's
    // employee 1 starts a new run. That gives 12 runs, and the trailing {4,2020,5,0} makes a
    // thirteenth.
    for (std::int32_t pers = 1; pers <= 6; ++pers) {
      keys.push_back({pers, 2020, month, 0});
      if (month == 3 && pers % 2 == 0) keys.push_back({pers, 2020, month, 1});
    }
  }
  keys.push_back({4, 2020, 5, 0});
  if (!month_after_month) std::stable_sort(keys.begin(), keys.end());
  return keys;
}

TEST(IndexedRecordsTest, PayrollLookupsAnswerAlikeInAndOutOfKeyOrder) {
  using PayrollStep = Step<PayrollKey>;
  // Each case gives the keys in file order, whether they start in key order, and steps that keep
  // or break it. Appending the last key again keeps key order, because only a key smaller than the
  // last breaks it. An overwrite never changes it.
  const struct Case {
    const char* name;
    PayrollKeys keys;
    bool in_key_order;
    std::vector<PayrollStep> steps;
  } cases[] = {
      {"in key order",
       kPayrollInKeyOrder,
       true,
       {{"append in order", PayrollStep::kAppend, {3, 2020, 3, 0}, 0, true},
        {"append of the last key again", PayrollStep::kAppend, {3, 2020, 3, 0}, 0, true},
        {"overwrite", PayrollStep::kOverwrite, {}, 4, true},
        {"append out of order", PayrollStep::kAppend, {1, 2020, 2, 0}, 0, false},
        {"append in order after that", PayrollStep::kAppend, {4, 2020, 1, 0}, 0, false},
        {"append of an earlier key", PayrollStep::kAppend, {2, 2020, 1, 0}, 0, false},
        {"overwrite after that", PayrollStep::kOverwrite, {}, 1, false}}},
      {"month after month, as the program saves",
       {{1, 2020, 1, 0},
        {2, 2020, 1, 0},
        {3, 2020, 1, 0},
        {1, 2020, 2, 0},
        {2, 2020, 2, 0},
        {2, 2020, 2, 1},
        {3, 2020, 2, 0},
        {2, 2020, 1, 0},
        {1, 2020, 3, 0},
        {3, 2020, 3, 0}},
       false,
       {{"append of a new month", PayrollStep::kAppend, {1, 2020, 4, 0}, 0, false},
        {"append of a stored key", PayrollStep::kAppend, {2, 2020, 2, 0}, 0, false},
        {"overwrite", PayrollStep::kOverwrite, {}, 5, false}}},
      {"shuffled",
       {{2, 2020, 3, 1},
        {1, 2020, 2, 0},
        {3, 2020, 2, 0},
        {1, 2020, 1, 1},
        {2, 2020, 3, 2},
        {1, 2019, 12, 0},
        {2, 2020, 3, 0},
        {1, 2020, 2, 0},
        {2, 2020, 1, 0},
        {1, 2020, 1, 0}},
       false,
       {{"append of the smallest key", PayrollStep::kAppend, {0, 2020, 1, 0}, 0, false},
        {"append of the largest key", PayrollStep::kAppend, {9, 2021, 1, 0}, 0, false}}},
      {"empty", {}, true, {{"first append", PayrollStep::kAppend, {2, 2020, 1, 0}, 0, true}}},
      {"personnel numbers some way apart, descending",
       {{200, 2020, 1, 0},
        {130, 2020, 1, 0},
        {1, 2020, 1, 0},
        {-1, 2020, 1, 0},
        {70, 2020, 2, 0},
        {200, 2020, 2, 0}},
       false,
       {{"append of a number further down", PayrollStep::kAppend, {-700, 2020, 1, 0}, 0, false}}},
      {"personnel numbers far apart",
       {{2000000000, 2020, 1, 0},
        {5, 2020, 1, 0},
        {-2000000000, 2020, 1, 0},
        {5, 2020, 2, 0},
        {2147483647, 2020, 2, 0}},
       false,
       {}},
      {"a year in key order",
       SixEmployeesYear(false),
       true,
       {{"append in order", PayrollStep::kAppend, {6, 2020, 12, 1}, 0, true},
        {"append out of order", PayrollStep::kAppend, {3, 2020, 7, 0}, 0, false}}},
      {"a year month after month",
       SixEmployeesYear(true),
       false,
       {{"append of the next month", PayrollStep::kAppend, {1, 2021, 1, 0}, 0, false},
        {"append of a stored key", PayrollStep::kAppend, {5, 2020, 6, 0}, 0, false},
        {"overwrite", PayrollStep::kOverwrite, {}, 40, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops the files the session kept, so the next Read reads the file from disk.
    ForgetSessionFiles();
    TempDataDir dir;
    std::string bytes;
    for (const PayrollKey& key : c.keys) bytes += PayrollBytes(key);
    dir.Write("ACME.ABR", bytes);
    ASSERT_TRUE(dir.Backdate("ACME.ABR"));
    // Counts the reads from disk; the step check below relies on that count.
    CountingFileSystem fs(dir.path());
    PayrollKeys keys = c.keys;
    auto file = PayrollFile::Read(fs, "ACME.ABR");
    ASSERT_TRUE(file.ok()) << file.message();
    // in_key_order() builds the order, so the steps after this change a file whose order is
    // already built and must keep it right.
    EXPECT_EQ(file->in_key_order(), c.in_key_order);
    ExpectPayrollAnswers(*file, keys);
    // Writes the way the program does, so the session's copy follows through Appended and
    // Overwritten instead of being read again.
    RecordFile records(fs, "ACME.ABR", kPayrollRecordSize);
    // Makes the step's change and reads the file again; the overwritten
    // record gets a remark.
    const auto change = [&](const PayrollStep& step) {
      if (step.kind == PayrollStep::kAppend) {
        ASSERT_TRUE(records.Append(PayrollBytes(step.key)));
        keys.push_back(step.key);
      } else {
        // The record as stored is passed along with its replacement.
        const RecordBytes old(file->RecordAt(step.position));
        // The replacement has the same key at that position and only a new remark, so the order
        // stays.
        ASSERT_TRUE(records.Overwrite(step.position, old,
                                      PayrollBytes(keys[step.position], "überschrieben")));
      }
      file = PayrollFile::Read(fs, "ACME.ABR");
      ASSERT_TRUE(file.ok()) << file.message();
      // Only the first Read of this case touched the disk; every later one returned the session's
      // copy with the change applied.
      EXPECT_EQ(fs.reads, 1) << "the session follows its own changes";
    };
    for (const PayrollStep& step : c.steps) {
      SCOPED_TRACE(step.what);
      change(step);
      EXPECT_EQ(file->in_key_order(), step.in_key_order);
      ExpectPayrollAnswers(*file, keys);
      if (step.kind == PayrollStep::kOverwrite) {
        EXPECT_EQ(file->PayrollAt(step.position).bemerkungen, "überschrieben");
      }
    }
    // Read afresh, the changed file gives the same answers.
    ForgetSessionFiles();
    // With the session's copy dropped, the changed file is read from disk and its order built
    // afresh; the answers must match.
    file = PayrollFile::Read(fs, "ACME.ABR");
    ASSERT_TRUE(file.ok()) << file.message();
    ExpectPayrollAnswers(*file, keys);

    // The same changes before any lookup needed the order.
    SCOPED_TRACE("changed before the first lookup");
    // The file is restored to the case's bytes, and the read count starts over for the check
    // inside `change`.
    ForgetSessionFiles();
    dir.Write("ACME.ABR", bytes);
    ASSERT_TRUE(dir.Backdate("ACME.ABR"));
    fs.reads = 0;
    keys = c.keys;
    file = PayrollFile::Read(fs, "ACME.ABR");
    ASSERT_TRUE(file.ok()) << file.message();
    // No lookup runs between these changes, so appends take the path where the order is not built
    // yet. The order is built with them in it on the first lookup below.
    for (const PayrollStep& step : c.steps) change(step);
    ExpectPayrollAnswers(*file, keys);
    if (!c.steps.empty()) {
      // Only the state after the last step can be checked here, since nothing was asked in
      // between.
      EXPECT_EQ(file->in_key_order(), c.steps.back().in_key_order);
    }
  }
}

// Lookups from several threads at once into a file just read: the first
// needs the order, every other waits for it instead of building its own.
TEST(IndexedRecordsTest, PayrollLookupsFromSeveralThreadsAtOnce) {
  ForgetSessionFiles();
  TempDataDir dir;
  // 300 employees over 12 months, saved month after month: 3600 records in 12 runs, so the first
  // lookup has to merge them.
  constexpr std::int32_t kPeople = 300;
  PayrollKeys keys;
  for (std::int32_t month = 1; month <= 12; ++month) {
    for (std::int32_t pers = 1; pers <= kPeople; ++pers) keys.push_back({pers, 2020, month, 0});
  }
  std::string bytes;
  for (const PayrollKey& key : keys) bytes += PayrollBytes(key);
  dir.Write("ACME.ABR", bytes);
  ASSERT_TRUE(dir.Backdate("ACME.ABR"));
  CountingFileSystem fs(dir.path());
  for (int round = 0; round < 5; ++round) {
    // Dropping the session's copy each round makes the order unbuilt again, so every round races
    // on building it.
    ForgetSessionFiles();
    const auto file = PayrollFile::Read(fs, "ACME.ABR");
    ASSERT_TRUE(file.ok()) << file.message();
    constexpr int kThreads = 8;
    // The latch releases all threads together, so they meet the unbuilt order at once.
    std::latch start(kThreads);
    // One counter per thread, so no two threads write the same value.
    std::vector<int> wrong(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        // Each thread takes every 8th employee, starting at its own index.
        for (std::int32_t pers = 1 + t; pers <= kPeople; pers += kThreads) {
          const auto year = file->PeriodPositions(pers, 2020);
          for (std::size_t m = 0; m < 12; ++m) {
            // Month m of employee pers was written at m × 300 + pers − 1; employee 2 in March (m =
            // 2) is at 601.
            const std::size_t expected = m * kPeople + static_cast<std::size_t>(pers - 1);
            if (year.size() != 12 || year[m] != expected) ++wrong[t];
          }
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, std::vector<int>(kThreads, 0)) << "round " << round;
  }
}

// ---- Employee file ----

using EmployeeKeys = std::vector<std::int32_t>;

// The last byte is set to `mark`: 0 for records written fresh, 'x' for overwritten ones, whose key
// the test expects to stay.
RecordBytes EmployeeBytes(std::int32_t key, char mark = 0) {
  RecordBytes bytes = *EncodeEmployeeRecord(testing_support::SampleEmployee(key));
  bytes.back() = mark;
  return bytes;
}

void ExpectEmployeeAnswers(const EmployeeFile& file, const EmployeeKeys& keys) {
  ASSERT_EQ(file.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(file.KeyAt(i), keys[i]) << i;
  // Keys() must give each stored key once, ascending.
  const std::set<std::int32_t> distinct(keys.begin(), keys.end());
  EXPECT_EQ(file.Keys(), EmployeeKeys(distinct.begin(), distinct.end()));
  // NextId follows the largest key, or NextKeyAfter(0) for an empty file.
  EXPECT_EQ(file.NextId(), NextKeyAfter(distinct.empty() ? 0 : *distinct.rbegin()));
  std::vector<std::size_t> last_positions;
  // Positions whose key does not occur again later, in file order; {1, 2, 2, 4, 7, 9} gives 0, 2,
  // 3, 4, 5.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (std::find(keys.begin() + static_cast<std::ptrdiff_t>(i) + 1, keys.end(), keys[i]) ==
        keys.end()) {
      last_positions.push_back(i);
    }
  }
  EXPECT_EQ(file.LastPositions(), last_positions);
  // From −1 up to NextId, this takes keys below, between and above the stored ones.
  for (std::int32_t key = -1; key <= file.NextId(); ++key) {
    std::optional<std::size_t> last;
    std::size_t count = 0;
    std::size_t insert = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == key) {
        last = i;
        ++count;
      }
      // The insert position is one past the last record with a smaller key; for {1, 2, 2, 4, 7, 9}
      // and key 3 it is 3.
      if (keys[i] < key) insert = i + 1;
    }
    EXPECT_EQ(file.LastPosition(key), last) << key;
    EXPECT_EQ(file.Count(key), count) << key;
    EXPECT_EQ(file.InsertPosition(key), insert) << key;
  }
}

// Every other number from 2 to 58, some twice; shuffled, or in key order.
EmployeeKeys ManyEmployees(bool shuffled) {
  EmployeeKeys keys;
  // The 29 even keys 2 to 58, plus 10, 20, 30, 40 and 50 again: 34 records, so searches pass
  // several marks.
  for (std::int32_t key = 2; key <= 58; key += 2) {
    keys.push_back(key);
    if (key % 10 == 0) keys.push_back(key);
  }
  if (shuffled) {
    // A fixed permutation: every 7th, starting over.
    EmployeeKeys mixed;
    // Takes positions 0, 7, 14 … then 1, 8, 15 … and so on, so every key appears exactly once
    // more.
    for (std::size_t start = 0; start < 7; ++start) {
      for (std::size_t i = start; i < keys.size(); i += 7) mixed.push_back(keys[i]);
    }
    keys = mixed;
  }
  return keys;
}

TEST(IndexedRecordsTest, EmployeeLookupsAnswerAlikeInAndOutOfKeyOrder) {
  using EmployeeStep = Step<std::int32_t>;
  const struct Case {
    const char* name;
    EmployeeKeys keys;
    bool in_key_order;
    std::vector<EmployeeStep> steps;
  } cases[] = {
      {"in key order",
       {1, 2, 2, 4, 7, 9},
       true,
       {{"append in order", EmployeeStep::kAppend, 10, 0, true},
        {"append of the last key again", EmployeeStep::kAppend, 10, 0, true},
        {"overwrite", EmployeeStep::kOverwrite, 0, 2, true},
        {"append out of order", EmployeeStep::kAppend, 3, 0, false},
        {"append of a stored key", EmployeeStep::kAppend, 2, 0, false},
        {"overwrite after that", EmployeeStep::kOverwrite, 0, 6, false}}},
      {"shuffled",
       {7, 2, 9, 1, 2, 4},
       false,
       {{"append of the largest key", EmployeeStep::kAppend, 11, 0, false},
        {"append of a stored key", EmployeeStep::kAppend, 7, 0, false}}},
      {"many in key order",
       ManyEmployees(false),
       true,
       {{"append in order", EmployeeStep::kAppend, 60, 0, true},
        {"append out of order", EmployeeStep::kAppend, 31, 0, false},
        {"overwrite", EmployeeStep::kOverwrite, 0, 33, false}}},
      {"many shuffled",
       ManyEmployees(true),
       false,
       {{"append of a stored key", EmployeeStep::kAppend, 13, 0, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetSessionFiles();
    TempDataDir dir;
    std::string bytes;
    for (std::int32_t key : c.keys) bytes += EmployeeBytes(key);
    dir.Write("ACME.PER", bytes);
    ASSERT_TRUE(dir.Backdate("ACME.PER"));
    CountingFileSystem fs(dir.path());
    EmployeeKeys keys = c.keys;
    auto file = EmployeeFile::Read(fs, "ACME.PER");
    ASSERT_TRUE(file.ok()) << file.message();
    EXPECT_EQ(file->in_key_order(), c.in_key_order);
    ExpectEmployeeAnswers(*file, keys);
    RecordFile records(fs, "ACME.PER", kEmployeeRecordSize);
    for (const EmployeeStep& step : c.steps) {
      SCOPED_TRACE(step.what);
      if (step.kind == EmployeeStep::kAppend) {
        ASSERT_TRUE(records.Append(EmployeeBytes(step.key)));
        keys.push_back(step.key);
      } else {
        const RecordBytes old(file->RecordAt(step.position));
        // Only the mark byte differs, so the key and the order stay.
        ASSERT_TRUE(records.Overwrite(step.position, old, EmployeeBytes(keys[step.position], 'x')));
      }
      file = EmployeeFile::Read(fs, "ACME.PER");
      ASSERT_TRUE(file.ok()) << file.message();
      EXPECT_EQ(fs.reads, 1) << "the session follows its own changes";
      // Asked right after each change, so every step meets an order that is already built.
      EXPECT_EQ(file->in_key_order(), step.in_key_order);
      ExpectEmployeeAnswers(*file, keys);
      if (step.kind == EmployeeStep::kOverwrite) {
        EXPECT_EQ(file->RecordAt(step.position).back(), 'x');
      }
    }
  }
}

}  // namespace
}  // namespace store
