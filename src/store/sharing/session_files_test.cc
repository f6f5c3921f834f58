#include "store/sharing/session_files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "store/record_files/record_sizes.h"
#include "store/records/payroll_file.h"
#include "store/records/payroll_store.h"
#include "testing/counting_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::CountingFileSystem;
using testing_support::PayrollFileBytes;
using testing_support::SamplePayroll;
using testing_support::TempDataDir;

PayrollRecord Period(std::int32_t pers, std::int32_t month, const std::string& remark = "") {
  PayrollRecord p = SamplePayroll(pers, month, 2020);
  p.bemerkungen = remark;
  return p;
}

RecordBytes Bytes(const PayrollRecord& p) { return *EncodePayrollRecord(p); }

// The remarks of the file's records, in file order, as the session has them.
std::vector<std::string> Remarks(platform::FileSystem& fs) {
  auto file = PayrollFile::Read(fs, "ACME.ABR");
  EXPECT_TRUE(file.ok()) << file.message();
  std::vector<std::string> remarks;
  if (!file) return remarks;
  for (std::size_t i = 0; i < file->size(); ++i) remarks.push_back(file->PayrollAt(i).bemerkungen);
  return remarks;
}

// A file system that keeps whole seconds, as FAT, ext2 with small inodes
// and many network shares do: a time set to the nanosecond is rounded.
class WholeSecondsFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

 protected:
  std::int64_t TimeAsKept(std::int64_t ns) const override { return ns - ns % 1'000'000'000; }
};

// Waits until a second has just begun, so that what follows falls into it.
void WaitForTheStartOfASecond() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const struct timespec rest = {0, 1'000'000'000 - now.tv_nsec + 1'000'000};
  ::nanosleep(&rest, nullptr);
}

class SessionFilesTest : public ::testing::Test {
 protected:
  SessionFilesTest() : fs(dir.path()) { WriteTwoPeriods(); }

  // Periods "a" and "b", written an hour ago.
  void WriteTwoPeriods() {
    dir.Write("ACME.ABR",
              PayrollFileBytes(std::vector<PayrollRecord>{Period(1, 1, "a"), Period(2, 1, "b")}));
    ASSERT_TRUE(dir.Backdate("ACME.ABR"));
  }

  TempDataDir dir;
  CountingFileSystem fs;
};

TEST_F(SessionFilesTest, AnUnchangedFileIsReadOnceAndAChangeByAnotherWriterIsSeen) {
  // Another program: its own file system object, or a plain writer that
  // uses the file system's coarse clock.
  platform::LocalFileSystem other(dir.path());
  const std::string changed = Bytes(Period(2, 1, "anders"));
  struct Case {
    const char* change;
    std::function<void()> make;
    std::vector<std::string> seen;
  };
  const Case cases[] = {
      {"overwritten in place",
       [&] { ASSERT_TRUE(other.WriteAt("ACME.ABR", kPayrollRecordSize, changed)); },
       {"a", "anders"}},
      {"appended by a plain writer",
       [&] {
         std::ofstream out(dir.path() / "ACME.ABR", std::ios::binary | std::ios::app);
         out << Bytes(Period(3, 1, "c"));
       },
       {"a", "b", "c"}},
      {"replaced whole, same size",
       [&] {
         ASSERT_TRUE(other.WriteAtomic("ACME.ABR", PayrollFileBytes(std::vector<PayrollRecord>{
                                                       Period(1, 1, "x"), Period(2, 1, "y")})));
       },
       {"x", "y"}},
      {"overwritten in place by a plain writer",
       [&] {
         std::fstream out(dir.path() / "ACME.ABR", std::ios::binary | std::ios::in | std::ios::out);
         out << changed;
       },
       {"anders", "b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ForgetSessionFiles();
    WriteTwoPeriods();
    fs.reads = 0;
    EXPECT_EQ(Remarks(fs), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(Remarks(fs), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(fs.reads, 1);
    c.make();
    EXPECT_EQ(Remarks(fs), c.seen);
    EXPECT_EQ(fs.reads, 2);
  }
}

TEST_F(SessionFilesTest, OwnAppendsAndInPlaceWritesShowWithoutReadingAgain) {
  ASSERT_EQ(Remarks(fs).size(), 2u);
  ASSERT_TRUE(PayrollRecordAppend(fs, "ACME", "ABR", Bytes(Period(1, 2, "neu"))).value);
  ASSERT_TRUE(PayrollRecordReplace(fs, "ACME", "ABR", Bytes(Period(2, 1, "ersetzt"))).value);
  const std::vector<std::string> expected = {"a", "ersetzt", "neu"};
  EXPECT_EQ(Remarks(fs), expected);
  EXPECT_EQ(fs.reads, 1);
  // The index follows too.
  auto file = PayrollFile::Read(fs, "ACME.ABR");
  ASSERT_TRUE(file.ok());
  EXPECT_EQ(file->PeriodPositions(1, 2020), (std::vector<std::size_t>{0, 2}));
  // And the session holds what the disk holds.
  platform::LocalFileSystem fresh(dir.path());
  ForgetSessionFiles();
  EXPECT_EQ(Remarks(fresh), expected);
}

TEST_F(SessionFilesTest, AChangeByAnotherWriterJustBeforeOurOwnIsNotHidden) {
  ASSERT_EQ(Remarks(fs).size(), 2u);
  platform::LocalFileSystem other(dir.path());
  ASSERT_TRUE(other.WriteAt("ACME.ABR", 0, Bytes(Period(1, 1, "fremd"))));
  ASSERT_TRUE(PayrollRecordAppend(fs, "ACME", "ABR", Bytes(Period(3, 1, "eigen"))).value);
  EXPECT_EQ(Remarks(fs), (std::vector<std::string>{"fremd", "b", "eigen"}));
}

TEST_F(SessionFilesTest, AnOwnChangeWithoutThePreciseTimeIsNotTakenOver) {
  // On a file of another owner the change keeps the coarse time, so a
  // change by someone else within the same tick would not show.
  for (const bool precise : {true, false}) {
    SCOPED_TRACE(precise);
    ForgetSessionFiles();
    WriteTwoPeriods();
    fs.reads = 0;
    ASSERT_EQ(Remarks(fs).size(), 2u);
    platform::ChangeStamps stamps;
    stamps.before = *fs.Stamp("ACME.ABR");
    const std::string record = Bytes(Period(3, 1, "c"));
    ASSERT_TRUE(fs.Append("ACME.ABR", record));
    stamps.after = *fs.Stamp("ACME.ABR");
    stamps.precise = precise;
    NoteSessionAppend(fs, "ACME.ABR", stamps, record);
    EXPECT_EQ(Remarks(fs).size(), 3u);
    EXPECT_EQ(fs.reads, precise ? 1 : 2);
  }
}

// Our own save's time is rounded too: its stamp would equal that of
// another program's save within the same second, which then would not show.
TEST_F(SessionFilesTest, AnotherSaveWithinTheSameSecondShowsWhereTheFileSystemRoundsTimes) {
  WholeSecondsFileSystem ours(dir.path());
  WholeSecondsFileSystem other(dir.path());
  ASSERT_EQ(Remarks(ours), (std::vector<std::string>{"a", "b"}));
  WaitForTheStartOfASecond();
  ASSERT_TRUE(PayrollRecordReplace(ours, "ACME", "ABR", Bytes(Period(1, 1, "eigen"))).value);
  ASSERT_TRUE(other.WriteAt("ACME.ABR", kPayrollRecordSize, Bytes(Period(2, 1, "fremd"))));
  EXPECT_EQ(Remarks(ours), (std::vector<std::string>{"eigen", "fremd"}));
}

TEST_F(SessionFilesTest, AFileChangedJustBeforeItWasReadIsReadAgainAtItsNextUse) {
  // Another change within the same tick of the file system's clock would
  // leave size and time alike: the stamp of so fresh a file is not trusted.
  dir.Write("ACME.ABR", PayrollFileBytes(std::vector<PayrollRecord>{Period(1, 1, "a")}));
  EXPECT_EQ(Remarks(fs).size(), 1u);
  EXPECT_EQ(Remarks(fs).size(), 1u);
  EXPECT_EQ(fs.reads, 2);
  ASSERT_TRUE(dir.Backdate("ACME.ABR"));
  EXPECT_EQ(Remarks(fs).size(), 1u);
  EXPECT_EQ(Remarks(fs).size(), 1u);
  EXPECT_EQ(fs.reads, 3);
}

}  // namespace
}  // namespace store
