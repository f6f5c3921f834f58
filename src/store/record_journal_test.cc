/*
 * Tests the in-place journal through the payroll store. A replacing save changes only its own
 * record and removes the journal. A save killed at its second flush leaves a journal that the next
 * load rolls back. Incomplete journals are removed without touching the file, and a complete
 * journal that points past the file's end is kept and reported. Each case builds a fresh
 * TempDataDir holding three sample periods of employee 3.
 */
#include "store/record_journal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "store/payroll_store.h"
#include "store/record_sizes.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using ::testing::HasSubstr;
using testing_support::TempDataDir;

constexpr char kBase[] = "ACME";
constexpr char kFile[] = "ACME.ABR";

// Three pay periods of employee 3 (January to March 2020).
void WritePeriods(platform::FileSystem& fs) {
  std::vector<PayrollRecord> periods;
  for (std::int32_t month : {1, 2, 3}) {
    periods.push_back(testing_support::SamplePayroll(3, month, 2020));
  }
  testing_support::WritePayrollFile(fs, kBase, periods);
}

RecordBytes ChangedFebruary() {
  PayrollRecord period = testing_support::SamplePayroll(3, 2, 2020);
  // Raising the tax amount by 7 makes the encoded record differ from the stored one, so a write
  // and its rollback can both be seen.
  period.lohnsteuer_betrag += 7;
  return *EncodePayrollRecord(period);
}

// Ends the process at the second flush: the journal is on disk, the new
// record is written but not yet flushed, and the journal is still there.
class DyingFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

 protected:
  int FlushStep(int fd) override {
    // _exit ends the child at once with code 3, so the journal's removal never runs; the parent
    // checks that code to know the save died at this flush.
    if (++flushes_ == 2) ::_exit(3);
    return LocalFileSystem::FlushStep(fd);
  }

 private:
  int flushes_ = 0;
};

TEST(RecordJournalTest, AReplacingSaveWritesOnlyItsRecordAndLeavesNoJournal) {
  TempDataDir dir;
  WritePeriods(dir.fs());
  const std::string before = dir.Read(kFile);
  const RecordBytes changed = ChangedFebruary();
  ASSERT_TRUE(SavePayrollRecord(dir.fs(), kBase, "ABR", changed, true).value);
  std::string expected = before;
  // The changed record is the second of three, so exactly bytes 2236 to 4471 are replaced and the
  // rest of the file stays equal.
  expected.replace(kPayrollRecordSize, kPayrollRecordSize, changed);
  EXPECT_EQ(dir.Read(kFile), expected);
  EXPECT_FALSE(dir.Exists(JournalName(kFile)));
}

TEST(RecordJournalTest, AJournalLeftByAKilledSaveIsRolledBackOnTheNextRead) {
  TempDataDir dir;
  WritePeriods(dir.fs());
  const std::string before = dir.Read(kFile);
  // The dying save runs in a forked child so that its _exit ends the child and not the test
  // process.
  const pid_t child = ::fork();
  if (child == 0) {
    DyingFileSystem dying(dir.path());
    (void)SavePayrollRecord(dying, kBase, "ABR", ChangedFebruary(), true);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  ASSERT_TRUE(dir.Exists(JournalName(kFile)));
  // A file that differs from `before` shows the new bytes reached it, so the rollback has
  // something to undo.
  ASSERT_NE(dir.Read(kFile), before);

  // The load is an access, so it rolls the journal back before reading; the record it finds must
  // equal the unchanged sample for month 2.
  auto read = LoadPayrollRecord(dir.fs(), kBase, "ABR", {3, 2020, 2, 0}, false);
  ASSERT_TRUE(read.done());
  ASSERT_TRUE(read.value.has_value());
  EXPECT_EQ(*EncodePayrollRecord(*read.value),
            *EncodePayrollRecord(testing_support::SamplePayroll(3, 2, 2020)));
  EXPECT_EQ(dir.Read(kFile), before);
  EXPECT_FALSE(dir.Exists(JournalName(kFile)));
}

// A journal that is not complete was cut short before the record was
// touched: it is removed and the file left as it is, even where the bytes
// it names differ from the file's.
TEST(RecordJournalTest, AnIncompleteJournalIsRemovedWithoutTouchingTheFile) {
  // The journal would overwrite the second record with 'x' bytes, so a file still equal to
  // `before` proves nothing was written back.
  const std::string journal =
      EncodeJournal(kPayrollRecordSize, std::string(kPayrollRecordSize, 'x'));
  const struct {
    const char* name;
    std::function<std::string(std::string)> mangle;
  } cases[] = {
      {"empty", [](std::string) { return std::string(); }},
      {"cut in the header", [](std::string j) { return j.substr(0, 12); }},
      {"cut in the old record", [](std::string j) { return j.substr(0, j.size() / 2); }},
      {"without its checksum", [](std::string j) { return j.substr(0, j.size() - 8); }},
      {"a changed byte",
       [](std::string j) {
         // Byte 40 lies past the 24-byte header, inside the old bytes, so only the checksum
         // catches the change.
         return j.substr(0, 40) + static_cast<char>(j.at(40) ^ 1) + j.substr(41);
       }},
  };
  for (const auto& c : cases) {
    TempDataDir dir;
    WritePeriods(dir.fs());
    const std::string before = dir.Read(kFile);
    dir.Write(JournalName(kFile), c.mangle(journal));
    EXPECT_TRUE(RollBackJournal(dir.fs(), kFile)) << c.name;
    EXPECT_EQ(dir.Read(kFile), before) << c.name;
    EXPECT_FALSE(dir.Exists(JournalName(kFile))) << c.name;
  }
}

TEST(RecordJournalTest, AJournalPointingBeyondTheFileIsKeptAndReported) {
  TempDataDir dir;
  WritePeriods(dir.fs());
  const std::string before = dir.Read(kFile);
  // Offset size + 1 is one past the end, so RollBackJournal refuses, and the load must report the
  // file as damaged.
  dir.Write(JournalName(kFile), EncodeJournal(before.size() + 1, "alt"));
  EXPECT_THAT(LoadPayrollRecord(dir.fs(), kBase, "ABR", {3, 2020, 2, 0}, false).messages,
              ::testing::Contains(HasSubstr("ist beschädigt")));
  EXPECT_EQ(dir.Read(kFile), before);
  EXPECT_TRUE(dir.Exists(JournalName(kFile)));
}

}  // namespace
}  // namespace store
