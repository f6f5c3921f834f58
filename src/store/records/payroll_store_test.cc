/*
 * Tests the payroll store routines on real files in a temporary directory. Each case writes a file
 * of sample periods, runs a routine, and compares the reply's status, value and messages with the
 * file's bytes afterwards. The cases cover replacing against appending, the partial-number
 * predecessor rule and loading. They also cover the three deletions, first counting and then
 * erasing, and files that are held, cut short, missing or read-only. The rest covers renumbering
 * of new periods, records of the wrong size, and PayrollFile's period queries.
 */
#include "store/records/payroll_store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/payroll_file.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::PayrollFileBytes;
using testing_support::SamplePayroll;
using testing_support::TempDataDir;
using Messages = std::vector<std::string>;

// A period of employee `pers` in `month`/`year`, told apart by its remark.
PayrollRecord Period(std::int32_t pers, std::int32_t month, std::int32_t year,
                     std::int32_t partial = 0, const std::string& remark = "") {
  PayrollRecord p = SamplePayroll(pers, month, year, partial);
  // Records with the same key differ only in this remark, which shows which one a routine kept,
  // replaced or loaded.
  p.bemerkungen = remark;
  return p;
}

RecordBytes Bytes(const PayrollRecord& p) { return *EncodePayrollRecord(p); }
// The file bytes for these records, in exactly this order, so that whole-file comparisons also
// check the order.
std::string FileOf(const std::vector<PayrollRecord>& records) { return PayrollFileBytes(records); }

TEST(PayrollStoreTest, SaveReplacesTheSameKeyAndAppendKeepsBoth) {
  TempDataDir dir;
  dir.Write("ACME.ABR", FileOf({Period(1, 2, 2020)}));
  // The first save finds no 7/3/2020 and appends. The second finds it and overwrites it in place,
  // so the file still holds two records.
  ASSERT_TRUE(
      SavePayrollRecord(dir.fs(), "ACME", "ABR", Bytes(Period(7, 3, 2020, 0, "erst")), true).value);
  ASSERT_TRUE(
      SavePayrollRecord(dir.fs(), "ACME", "ABR", Bytes(Period(7, 3, 2020, 0, "neu")), true).value);
  EXPECT_EQ(dir.Read("ACME.ABR"), FileOf({Period(1, 2, 2020), Period(7, 3, 2020, 0, "neu")}));

  // Without replacing, partial 0 is appended even though the key exists, so there are three
  // records. The load then returns the newest one.
  auto appended =
      SavePayrollRecord(dir.fs(), "ACME", "ABR", Bytes(Period(7, 3, 2020, 0, "später")), false);
  EXPECT_TRUE(appended.done() && appended.value && appended.messages.empty());
  EXPECT_EQ(dir.Size("ACME.ABR"), 3 * static_cast<std::int64_t>(kPayrollRecordSize));
  auto loaded = LoadPayrollRecord(dir.fs(), "ACME", "ABR", {7, 2020, 3, 0}, false);
  ASSERT_TRUE(loaded.value.has_value());
  EXPECT_EQ(loaded.value->bemerkungen, "später");
}

TEST(PayrollStoreTest, PartialNumberNeedsTheOneBefore) {
  struct Case {
    std::vector<std::int32_t> stored;  // partial numbers of March 2020
    std::int32_t saved;
    bool written;
  };
  // {2},3 is written because only partial 2 is checked, not 0. {1},1 is refused because 0 is
  // missing. {},0 is written because partial 0 needs no predecessor.
  const Case cases[] = {
      {{0}, 2, false}, {{0}, 1, true}, {{0, 1}, 2, true}, {{2}, 3, true},
      {{}, 1, false},  {{}, 0, true},  {{1}, 1, false},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    std::vector<PayrollRecord> stored;
    for (std::int32_t partial : c.stored) stored.push_back(Period(7, 3, 2020, partial));
    // Employee 8 holds the number just below the saved one, which shows that the predecessor must
    // belong to the same employee.
    stored.push_back(Period(8, 3, 2020, c.saved - 1));  // another employee's
    dir.Write("ACME.ABR", FileOf(stored));
    auto reply =
        SavePayrollRecord(dir.fs(), "ACME", "ABR", Bytes(Period(7, 3, 2020, c.saved)), true);
    EXPECT_EQ(reply.value, c.written) << c.saved;
    if (c.written) {
      EXPECT_TRUE(reply.messages.empty());
    } else {
      EXPECT_EQ(reply.status, StoreStatus::kRefused);
      EXPECT_EQ(reply.messages, Messages{PartialPayrollGapText(c.saved)});
      // A refused save leaves every byte of the file unchanged.
      EXPECT_EQ(dir.Read("ACME.ABR"), FileOf(stored));
    }
  }
  EXPECT_EQ(PartialPayrollGapText(2),
            "A C H T U N G: Diese Abrechnung wurde nicht gespeichert! Vor dieser "
            "Teilabrechnung mit der Nr. 2 sind noch Teilabrechnungsnummern frei. "
            "Wählen Sie die erste freie Nummer und klicken dann auf speichern!");
}

TEST(PayrollStoreTest, LoadWithAnyPartialTakesTheLastOfTheMonth) {
  TempDataDir dir;
  // The partials are stored out of order, as 0, 2, 1, so "last of the month" and "highest partial"
  // give different results.
  dir.Write("ACME.ABR", FileOf({Period(7, 3, 2020, 0, "null"), Period(7, 3, 2020, 2, "zwei"),
                                Period(7, 3, 2020, 1, "eins"), Period(7, 4, 2020, 0, "april")}));
  const auto remark = [&](PayrollKey key, bool any) {
    auto reply = LoadPayrollRecord(dir.fs(), "ACME", "ABR", key, any);
    return reply.value ? reply.value->bemerkungen : "-";
  };
  EXPECT_EQ(remark({7, 2020, 3, 2}, false), "zwei");
  // Partial 5 does not exist, but `any_partial` takes the month's last record in file order, which
  // is partial 1, "eins".
  EXPECT_EQ(remark({7, 2020, 3, 5}, true), "eins");
  EXPECT_EQ(remark({7, 2020, 3, 5}, false), "-");
  // There is no March 2019, so nothing is found even with `any_partial`.
  EXPECT_EQ(remark({7, 2019, 3, 0}, true), "-");
}

TEST(PayrollStoreTest, DeletionsCountDeleteAndConfirm) {
  // Up to 201912, this matches both of employee 7's 12/2019 records, the 11/2018 record and
  // employee 8's 12/2019, which makes four.
  const std::vector<PayrollRecord> file = {Period(7, 11, 2018),    Period(7, 12, 2019),
                                           Period(8, 12, 2019, 1), Period(7, 1, 2020),
                                           Period(8, 3, 2020),     Period(7, 12, 2019)};
  struct Case {
    const char* name;
    std::function<StoreReply<int>(platform::FileSystem&, bool erase)> run;
    int count;
    Messages counted;  // when only counting
    Messages deleted;  // after deleting
    std::vector<PayrollRecord> left;
  };
  const Case cases[] = {
      {"up to 12/2019",
       [](auto& fs, bool erase) {
         return DeletePayrollUpTo(fs, "ACME", "ABR", 201912, true, erase);
       },
       4,
       {},
       {"4 Abrechnungsdaten wurden gelöscht!"},
       {Period(7, 1, 2020), Period(8, 3, 2020)}},
      {"key with two records",
       [](auto& fs, bool erase) {
         return DeletePayrollRecords(fs, "ACME", "ABR", {7, 2019, 12, 0}, true, erase);
       },
       2,
       {},
       {kPayrollDeletedText},
       {Period(7, 11, 2018), Period(8, 12, 2019, 1), Period(7, 1, 2020), Period(8, 3, 2020)}},
      {"key without records",
       [](auto& fs, bool erase) {
         return DeletePayrollRecords(fs, "ACME", "ABR", {8, 2019, 12, 0}, true, erase);
       },
       0,
       {kNoPayrollForKeyText},
       {kNoPayrollForKeyText},
       file},
      {"an employee",
       [](auto& fs, bool erase) {
         return DeleteEmployeePayroll(fs, "ACME", "ABR", 8, true, erase);
       },
       2,
       {},
       {kEmployeePayrollDeletedText},
       {Period(7, 11, 2018), Period(7, 12, 2019), Period(7, 1, 2020), Period(7, 12, 2019)}},
      {"an employee without payroll",
       [](auto& fs, bool erase) {
         return DeleteEmployeePayroll(fs, "ACME", "ABR", 9, true, erase);
       },
       0,
       {},
       {},
       file},
  };
  // Each case counts first and must leave the file intact, then erases and must report the same
  // count.
  for (const Case& c : cases) {
    TempDataDir dir;
    dir.Write("ACME.ABR", FileOf(file));
    auto counted = c.run(dir.fs(), false);
    EXPECT_EQ(counted.value, c.count) << c.name;
    EXPECT_EQ(counted.messages, c.counted) << c.name;
    EXPECT_EQ(dir.Read("ACME.ABR"), FileOf(file)) << c.name;
    auto deleted = c.run(dir.fs(), true);
    EXPECT_EQ(deleted.value, c.count) << c.name;
    EXPECT_EQ(deleted.messages, c.deleted) << c.name;
    EXPECT_EQ(dir.Read("ACME.ABR"), FileOf(c.left)) << c.name;
  }
}

// Every routine on a file held by another program, and on a file cut
// short: the documented answer, and the file stays as it was.
TEST(PayrollStoreTest, FileInUseOrDamagedIsReportedAndLeftUntouched) {
  using Outcome = std::pair<StoreStatus, Messages>;
  // Reduces a reply of any value type to status and messages, so that all routines can share one
  // table.
  const auto outcome = [](const auto& reply) { return Outcome{reply.status, reply.messages}; };
  const RecordBytes march = Bytes(Period(7, 3, 2020));
  const RecordBytes partial = Bytes(Period(7, 3, 2020, 1));
  const PayrollKey key{7, 2020, 3, 0};
  struct Case {
    const char* name;
    std::function<Outcome(platform::FileSystem&)> run;
    Outcome in_use;
  };
  const Case cases[] = {
      {"Exists",
       [&](auto& fs) { return outcome(PayrollRecordExists(fs, "ACME", "ABR", key)); },
       {StoreStatus::kInUse, {kFileInUseText}}},
      {"Replace",
       [&](auto& fs) { return outcome(PayrollRecordReplace(fs, "ACME", "ABR", march)); },
       {StoreStatus::kInUse, {kFileInUseText}}},
      {"Save",
       [&](auto& fs) { return outcome(SavePayrollRecord(fs, "ACME", "ABR", march, true)); },
       {StoreStatus::kInUse, {kFileInUseText}}},
      {"Save partial",
       [&](auto& fs) { return outcome(SavePayrollRecord(fs, "ACME", "ABR", partial, true)); },
       {StoreStatus::kInUse, {kFileInUseText}}},
      {"Save new",
       [&](auto& fs) { return outcome(SaveNewPayrollRecord(fs, "ACME", "ABR", march)); },
       {StoreStatus::kInUse, {kFileInUseText}}},
      {"Load",
       [&](auto& fs) { return outcome(LoadPayrollRecord(fs, "ACME", "ABR", key, true)); },
       {StoreStatus::kInUse, {kFileInUseText}}},
      {"Delete key",
       [&](auto& fs) { return outcome(DeletePayrollRecords(fs, "ACME", "ABR", key, true, true)); },
       {StoreStatus::kInUse, {kFileInUseText}}},
      {"Delete employee",
       [&](auto& fs) { return outcome(DeleteEmployeePayroll(fs, "ACME", "ABR", 7, true, true)); },
       {StoreStatus::kInUse, {kFileInUseText}}},
      {"Delete up to",
       [&](auto& fs) { return outcome(DeletePayrollUpTo(fs, "ACME", "ABR", 202012, true, true)); },
       {StoreStatus::kInUse, {}}},
  };
  const std::string intact = FileOf({Period(7, 3, 2020), Period(7, 4, 2020)});
  // One byte short, so the length is no longer a multiple of the record size.
  const std::string damaged = intact.substr(0, intact.size() - 1);
  for (const Case& c : cases) {
    TempDataDir dir;
    dir.Write("ACME.ABR", intact);
    {
      // The hold ends with this block, so the file is read back after it is released.
      testing_support::HeldFile held(dir.fs(), "ACME.ABR");
      EXPECT_EQ(c.run(dir.fs()), c.in_use) << c.name;
    }
    EXPECT_EQ(dir.Read("ACME.ABR"), intact) << c.name;

    dir.Write("ACME.ABR", damaged);
    EXPECT_EQ(c.run(dir.fs()),
              Outcome(StoreStatus::kFailed, {DamagedFileText("ACME.ABR", kPayrollRecordSize)}))
        << c.name;
    EXPECT_EQ(dir.Read("ACME.ABR"), damaged) << c.name;
  }
  TempDataDir dir;
  dir.Write("ACME.ABR", damaged);
  // Appending also refuses the file that was cut short, with the same message, and writes nothing.
  EXPECT_EQ(PayrollRecordAppend(dir.fs(), "ACME", "ABR", march).messages,
            Messages{DamagedFileText("ACME.ABR", kPayrollRecordSize)});
  EXPECT_EQ(dir.Read("ACME.ABR"), damaged);
}

// Only a file another program holds is "in use"; a missing or read-only
// one says what it is.
TEST(PayrollStoreTest, MissingOrReadOnlyFileIsNotReportedAsInUse) {
  TempDataDir dir;
  const RecordBytes march = Bytes(Period(7, 3, 2020));
  // The directory has no ACME.ABR yet.
  EXPECT_EQ(SavePayrollRecord(dir.fs(), "ACME", "ABR", march, true).messages,
            Messages{"Die Datei \"ACME.ABR\" fehlt."});
  dir.Write("ACME.ABR", "");
  ::chmod((dir.path() / "ACME.ABR").c_str(), 0444);
  // A read-only file gets its own message, not the in-use one.
  EXPECT_EQ(PayrollRecordAppend(dir.fs(), "ACME", "ABR", march).messages,
            Messages{"Die Datei \"ACME.ABR\" ist schreibgeschützt."});
  EXPECT_EQ(dir.Size("ACME.ABR"), 0);
}

// A period the window did not load is only ever added: a key another
// program stored meanwhile gets the month's next partial number.
TEST(PayrollStoreTest, NewPeriodNeverReplacesAnotherWritersPeriod) {
  struct Case {
    std::vector<std::int32_t> stored;  // partial numbers of employee 7 in March 2020
    std::int32_t saved;
    std::int32_t stored_as;  // -1: refused
  };
  const Case cases[] = {
      {{}, 0, 0}, {{0}, 1, 1}, {{0}, 0, 1}, {{0, 1, 2}, 1, 3}, {{0, 5}, 0, 6}, {{0, 31}, 0, -1},
  };
  for (const Case& c : cases) {
    TempDataDir dir;
    std::vector<PayrollRecord> stored;
    for (std::int32_t partial : c.stored) stored.push_back(Period(7, 3, 2020, partial, "anderer"));
    // April's partial 9 shows that only March's partials count toward the next number.
    stored.push_back(Period(7, 4, 2020, 9));  // another month's
    dir.Write("ACME.ABR", FileOf(stored));
    auto reply =
        SaveNewPayrollRecord(dir.fs(), "ACME", "ABR", Bytes(Period(7, 3, 2020, c.saved, "neu")));
    EXPECT_EQ(reply.value, c.stored_as) << c.saved;
    if (c.stored_as < 0) {
      EXPECT_EQ(reply.status, StoreStatus::kRefused);
      EXPECT_EQ(reply.messages, Messages{NoFreePartialText(c.saved)});
      EXPECT_EQ(dir.Read("ACME.ABR"), FileOf(stored));
      continue;
    }
    EXPECT_TRUE(reply.done() && reply.messages.empty());
    stored.push_back(Period(7, 3, 2020, c.stored_as, "neu"));
    EXPECT_EQ(dir.Read("ACME.ABR"), FileOf(stored)) << c.saved;
  }
  TempDataDir dir;
  dir.Write("ACME.ABR", FileOf({Period(7, 3, 2020)}));
  // Partial 2 without partial 1 fails the predecessor rule before any renumbering happens.
  const auto gap = SaveNewPayrollRecord(dir.fs(), "ACME", "ABR", Bytes(Period(7, 3, 2020, 2)));
  EXPECT_EQ(gap.messages, Messages{PartialPayrollGapText(2)});
  EXPECT_EQ(dir.Read("ACME.ABR"), FileOf({Period(7, 3, 2020)}));
}

// A record of another size would shift every record behind it.
TEST(PayrollStoreTest, RecordOfAnotherSizeIsRefusedByEveryWritingRoutine) {
  using Write = std::function<StoreReply<bool>(platform::FileSystem&, const RecordBytes&)>;
  const std::pair<const char*, Write> routines[] = {
      {"Replace",
       [](auto& fs, const auto& r) { return PayrollRecordReplace(fs, "ACME", "ABR", r); }},
      {"Append", [](auto& fs, const auto& r) { return PayrollRecordAppend(fs, "ACME", "ABR", r); }},
      {"Save replacing",
       [](auto& fs, const auto& r) { return SavePayrollRecord(fs, "ACME", "ABR", r, true); }},
      {"Save appending",
       [](auto& fs, const auto& r) { return SavePayrollRecord(fs, "ACME", "ABR", r, false); }},
  };
  const std::string intact = FileOf({Period(7, 3, 2020), Period(7, 4, 2020)});
  for (const auto& [name, run] : routines) {
    // One byte short and one byte long; the long record is padded with 0x07.
    for (std::size_t size : {kPayrollRecordSize - 1, kPayrollRecordSize + 1}) {
      TempDataDir dir;
      dir.Write("ACME.ABR", intact);
      RecordBytes record = Bytes(Period(7, 3, 2020, 0, "neu"));
      record.resize(size, '\x07');
      const auto reply = run(dir.fs(), record);
      EXPECT_EQ(reply.status, StoreStatus::kFailed) << name << size;
      EXPECT_EQ(reply.messages, Messages{WrongRecordSizeText("ACME.ABR", size, kPayrollRecordSize)})
          << name << size;
      EXPECT_EQ(dir.Read("ACME.ABR"), intact) << name << size;
    }
  }
}

TEST(PayrollFileTest, PeriodsOfAYearTakeTheLastRecordOfEachKey) {
  // The queries run directly on a block of records, without a file.
  const PayrollFile file(RecordBlock(
      kPayrollRecordSize,
      FileOf({Period(7, 3, 2020, 0, "a"), Period(7, 1, 2020, 0, "b"), Period(8, 2, 2020),
              Period(7, 3, 2020, 1, "c"), Period(7, 3, 2020, 0, "d"), Period(7, 5, 2019)})));
  std::vector<std::string> remarks;
  for (std::size_t position : file.PeriodPositions(7, 2020)) {
    remarks.push_back(file.PayrollAt(position).bemerkungen);
  }
  // For each key, the last record wins. The order is by month, then by partial: 1/2020 "b", then
  // March partial 0, "d" rather than the older "a", then partial 1, "c".
  EXPECT_EQ(remarks, (std::vector<std::string>{"b", "d", "c"}));
  remarks.clear();
  for (std::size_t position : file.PeriodPositions(7)) {
    remarks.push_back(file.PayrollAt(position).bemerkungen);
  }
  // Without a year, the 5/2019 record, whose remark is empty, comes first.
  EXPECT_EQ(remarks, (std::vector<std::string>{"", "b", "d", "c"}));
  // Months 2 to 3 are inclusive, and employee 7 has only March, at positions 4 and 3.
  EXPECT_EQ(file.PeriodPositions(7, 2020, 2, 3), (std::vector<std::size_t>{4, 3}));
  EXPECT_TRUE(file.PeriodPositions(7, 2020, 4, 12).empty());
  EXPECT_TRUE(file.HasPeriodIn(7, 2020, 2, 3));
  EXPECT_FALSE(file.HasPeriodIn(7, 2020, 4, 12));
  EXPECT_FALSE(file.HasPeriodIn(8, 2020, 3, 12));
  EXPECT_TRUE(file.HasPeriodIn(7, 2019, 1, 5));
  // Position 4, "d", is the month's last record in file order.
  EXPECT_EQ(file.LastPositionAnyPartial(7, 2020, 3), 4u);
  EXPECT_EQ(file.Find({7, 2020, 3, 0})->bemerkungen, "d");
}

}  // namespace
}  // namespace store
