#include "store/sharing/record_journal.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <utility>

#include "platform/files/file_errors.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/payroll_store.h"
#include "testing/failing_file_system.h"
#include "testing/held_step.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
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
    if (++flushes_ == 2) ::_exit(3);
    return LocalFileSystem::FlushStep(fd);
  }

 private:
  int flushes_ = 0;
};

// The journal a save of ChangedFebruary over the periods in `dir` writes.
JournalEntry FebruaryJournal(TempDataDir& dir) {
  const std::string file = dir.Read(kFile);
  const platform::FileStamp stamp = *dir.fs().Stamp(kFile);
  return {stamp.inode,
          stamp.size,
          kPayrollRecordSize,
          kPayrollRecordSize,
          file.substr(kPayrollRecordSize, kPayrollRecordSize),
          ChangedFebruary()};
}

// A journal of the earlier version: mark, position, length, old bytes,
// FNV-1a checksum of all before.
std::string EarlierJournal(std::uint64_t offset, const std::string& old_bytes) {
  std::string out = "VXJNL001";
  for (const std::uint64_t value : {offset, std::uint64_t{old_bytes.size()}}) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  }
  out += old_bytes;
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : out) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  for (int i = 0; i < 8; ++i) out += static_cast<char>((hash >> (8 * i)) & 0xFF);
  return out;
}

TEST(RecordJournalTest, AReplacingSaveWritesOnlyItsRecordAndLeavesNoJournal) {
  TempDataDir dir;
  WritePeriods(dir.fs());
  const std::string before = dir.Read(kFile);
  const RecordBytes changed = ChangedFebruary();
  ASSERT_TRUE(SavePayrollRecord(dir.fs(), kBase, "ABR", changed, true).value);
  std::string expected = before;
  expected.replace(kPayrollRecordSize, kPayrollRecordSize, changed);
  EXPECT_EQ(dir.Read(kFile), expected);
  EXPECT_FALSE(dir.Exists(JournalName(kFile)));
}

TEST(RecordJournalTest, AJournalLeftByAKilledSaveIsRolledBackOnTheNextRead) {
  TempDataDir dir;
  WritePeriods(dir.fs());
  const std::string before = dir.Read(kFile);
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
  ASSERT_NE(dir.Read(kFile), before);

  auto read = LoadPayrollRecord(dir.fs(), kBase, "ABR", {3, 2020, 2, 0}, false);
  ASSERT_TRUE(read.done());
  ASSERT_TRUE(read.value.has_value());
  EXPECT_EQ(*EncodePayrollRecord(*read.value),
            *EncodePayrollRecord(testing_support::SamplePayroll(3, 2, 2020)));
  EXPECT_EQ(dir.Read(kFile), before);
  EXPECT_FALSE(dir.Exists(JournalName(kFile)));
}

// March's period added anew (after January to March, so a second
// partial payroll).
RecordBytes NewMarch() { return *EncodePayrollRecord(testing_support::SamplePayroll(3, 3, 2020)); }

// Ends the process when the payroll file's bytes are to be flushed: a
// record is written into it, but not on the disk nor confirmed.
class DyingAtTheRecordsFlush : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

 protected:
  int FlushStep(int fd) override {
    if (testing_support::PathOfDescriptor(fd).ends_with(std::string("/") + kFile)) ::_exit(3);
    return LocalFileSystem::FlushStep(fd);
  }
};

TEST(RecordJournalTest, AnAdditionKilledBeforeItsEndIsCutBackOnTheNextRead) {
  TempDataDir dir;
  WritePeriods(dir.fs());
  const std::string before = dir.Read(kFile);
  const pid_t child = ::fork();
  if (child == 0) {
    DyingAtTheRecordsFlush dying(dir.path());
    (void)SaveNewPayrollRecord(dying, kBase, "ABR", NewMarch());
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 3);
  ASSERT_EQ(dir.Size(kFile), before.size() + kPayrollRecordSize);

  auto read = LoadPayrollRecord(dir.fs(), kBase, "ABR", {3, 2020, 3, 1}, false);
  ASSERT_TRUE(read.done());
  EXPECT_FALSE(read.value.has_value());
  EXPECT_TRUE(dir.Read(kFile) == before);
  EXPECT_FALSE(dir.Exists(JournalName(kFile)));
}

// The journal of an addition of NewMarch to the periods in `dir`.
JournalEntry AdditionJournal(TempDataDir& dir) {
  const platform::FileStamp stamp = *dir.fs().Stamp(kFile);
  JournalEntry entry;
  entry.kind = JournalKind::kAddition;
  entry.inode = stamp.inode;
  entry.file_size = stamp.size;
  entry.record_size = kPayrollRecordSize;
  entry.offset = stamp.size;
  entry.new_bytes = WithPayrollPartial(NewMarch(), 1);
  return entry;
}

// The journal of a killed addition cuts off what the addition left at the
// end, and only that: a file it does not fit is left with the journal, and
// every reader says so.
TEST(RecordJournalTest, AnAdditionsJournalCutsOffOnlyWhatTheAdditionLeft) {
  const struct {
    const char* name;
    // What stands behind the end of the file before the addition.
    std::function<std::string(const JournalEntry&)> behind;
    std::function<void(JournalEntry&)> change = [](JournalEntry&) {};
    const char* reason = nullptr;  // why it does not fit; null when it does
  } cases[] = {
      {"nothing yet", [](const JournalEntry&) { return std::string(); }},
      {"the whole record", [](const JournalEntry& e) { return e.new_bytes; }},
      {"the record's first part",
       [](const JournalEntry& e) { return e.new_bytes.substr(0, 1000); }},
      {"zeros a crash left",
       [](const JournalEntry& e) { return std::string(e.new_bytes.size(), '\0'); }},
      {"another file", [](const JournalEntry& e) { return e.new_bytes; },
       [](JournalEntry& e) { e.inode += 1; }, "anderen Datei"},
      {"a longer file", [](const JournalEntry& e) { return e.new_bytes; },
       [](JournalEntry& e) { e.file_size -= kPayrollRecordSize; }, "Datei anderer Länge"},
      {"a shorter file", [](const JournalEntry&) { return std::string(); },
       [](JournalEntry& e) { e.file_size += kPayrollRecordSize; }, "Datei anderer Länge"},
      {"another record",
       [](const JournalEntry&) {
         return *EncodePayrollRecord(testing_support::SamplePayroll(4, 3, 2020));
       },
       [](JournalEntry&) {}, "nicht der angefügte Datensatz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    WritePeriods(dir.fs());
    const std::string before = dir.Read(kFile);
    JournalEntry entry = AdditionJournal(dir);
    ASSERT_TRUE(dir.fs().WriteAt(kFile, before.size(), c.behind(entry)));
    const std::string file = dir.Read(kFile);
    c.change(entry);
    entry.offset = entry.file_size;
    const std::string journal = EncodeJournal(entry);
    ASSERT_EQ(DecodeJournal(journal).entry, entry);
    dir.Write(JournalName(kFile), journal);

    const auto read = LoadPayrollRecord(dir.fs(), kBase, "ABR", {3, 2020, 3, 1}, false);
    if (c.reason == nullptr) {
      EXPECT_TRUE(read.done());
      EXPECT_FALSE(read.value.has_value());
      EXPECT_TRUE(dir.Read(kFile) == before);
      EXPECT_FALSE(dir.Exists(JournalName(kFile)));
      continue;
    }
    EXPECT_FALSE(read.done());
    ASSERT_EQ(read.messages.size(), 1u);
    EXPECT_THAT(read.messages[0], HasSubstr(c.reason));
    EXPECT_THAT(read.messages[0], HasSubstr("verschieben Sie \"ACME.ABR.JNL\""));
    EXPECT_TRUE(dir.Read(kFile) == file);
    EXPECT_EQ(dir.Read(JournalName(kFile)), journal);
  }
}

// A journal that is not complete was cut short before the record was
// touched: it is removed and the file left as it is, even where the bytes
// it names differ from the file's.
TEST(RecordJournalTest, AnIncompleteJournalIsRemovedWithoutTouchingTheFile) {
  TempDataDir prepared;
  WritePeriods(prepared.fs());
  JournalEntry foreign = FebruaryJournal(prepared);
  foreign.old_bytes.assign(kPayrollRecordSize, 'x');
  const std::string journal = EncodeJournal(foreign);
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
         return j.substr(0, 40) + static_cast<char>(j.at(40) ^ 1) + j.substr(41);
       }},
      {"an earlier one cut short",
       [](std::string) {
         return EarlierJournal(kPayrollRecordSize, std::string(kPayrollRecordSize, 'x'))
             .substr(0, 100);
       }},
  };
  for (const auto& c : cases) {
    TempDataDir dir;
    WritePeriods(dir.fs());
    const std::string before = dir.Read(kFile);
    dir.Write(JournalName(kFile), c.mangle(journal));
    EXPECT_TRUE(RollBackJournal(dir.fs(), kFile, kPayrollRecordSize)) << c.name;
    EXPECT_EQ(dir.Read(kFile), before) << c.name;
    EXPECT_FALSE(dir.Exists(JournalName(kFile))) << c.name;
  }
}

// A complete journal whose writer is gone puts the file back as it was
// before the save, whatever of the save reached the file.
TEST(RecordJournalTest, AFittingJournalPutsTheOldRecordBack) {
  const struct {
    const char* name;
    // What the file holds at the journal's position.
    std::function<std::string(const JournalEntry&)> at_position;
    // Whether the journal is one of the earlier version.
    bool earlier = false;
  } cases[] = {
      {"the new record", [](const JournalEntry& e) { return e.new_bytes; }},
      {"the old record", [](const JournalEntry& e) { return e.old_bytes; }},
      {"the new record's first half",
       [](const JournalEntry& e) {
         return e.new_bytes.substr(0, 1000) + e.old_bytes.substr(1000);
       }},
      {"the new record's second page",
       [](const JournalEntry& e) {
         return e.old_bytes.substr(0, 1500) + e.new_bytes.substr(1500);
       }},
      {"the old record, of an earlier journal", [](const JournalEntry& e) { return e.old_bytes; },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    WritePeriods(dir.fs());
    const std::string before = dir.Read(kFile);
    const JournalEntry entry = FebruaryJournal(dir);
    ASSERT_TRUE(dir.fs().WriteAt(kFile, entry.offset, c.at_position(entry)));
    dir.Write(JournalName(kFile),
              c.earlier ? EarlierJournal(entry.offset, entry.old_bytes) : EncodeJournal(entry));
    auto read = LoadPayrollRecord(dir.fs(), kBase, "ABR", {3, 2020, 2, 0}, false);
    EXPECT_TRUE(read.done());
    EXPECT_EQ(dir.Read(kFile), before);
    EXPECT_FALSE(dir.Exists(JournalName(kFile)));
  }
}

// A journal that does not fit the file it lies beside (restored from a
// backup, made by hand, of an earlier version) is never applied: the file
// stays, the journal too, and every reader says what is wrong and how to
// go on.
TEST(RecordJournalTest, AJournalThatDoesNotFitItsFileChangesNothingAndIsReported) {
  const struct {
    const char* name;
    std::function<std::string(JournalEntry)> journal;
    const char* reason;
  } cases[] = {
      {"misaligned",
       [](JournalEntry e) {
         e.offset += 1;
         return EncodeJournal(e);
       },
       "kein Anfang eines Datensatzes"},
      {"short",
       [](JournalEntry e) {
         e.old_bytes.resize(100);
         e.new_bytes.resize(100);
         return EncodeJournal(e);
       },
       "keinen ganzen Datensatz"},
      {"of another record size",
       [](JournalEntry e) {
         e.record_size = kEmployeeRecordSize;
         return EncodeJournal(e);
       },
       "keinen ganzen Datensatz"},
      {"at the end",
       [](JournalEntry e) {
         e.offset = e.file_size;
         return EncodeJournal(e);
       },
       "hinter das Ende"},
      {"past the end",
       [](JournalEntry e) {
         e.offset = e.file_size + 4 * kPayrollRecordSize;
         return EncodeJournal(e);
       },
       "hinter das Ende"},
      {"of a file of another size",
       [](JournalEntry e) {
         e.file_size += kPayrollRecordSize;
         return EncodeJournal(e);
       },
       "Datei anderer Länge"},
      {"of another file",
       [](JournalEntry e) {
         e.inode += 1;
         return EncodeJournal(e);
       },
       "anderen Datei"},
      {"with other new bytes",
       [](JournalEntry e) {
         e.new_bytes = *EncodePayrollRecord(testing_support::SamplePayroll(4, 2, 2020));
         return EncodeJournal(e);
       },
       "weder die alten noch die neuen"},
      {"of an earlier version",
       [](JournalEntry e) {
         return EarlierJournal(e.offset, std::string(e.old_bytes.size(), 'x'));
       },
       "früheren Programmversion"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    WritePeriods(dir.fs());
    JournalEntry entry = FebruaryJournal(dir);
    // The save reached the file: the new record stands at its position.
    ASSERT_TRUE(dir.fs().WriteAt(kFile, entry.offset, entry.new_bytes));
    const std::string file = dir.Read(kFile);
    const std::string journal = c.journal(entry);
    dir.Write(JournalName(kFile), journal);

    const auto read = LoadPayrollRecord(dir.fs(), kBase, "ABR", {3, 2020, 2, 0}, false);
    EXPECT_FALSE(read.done());
    ASSERT_EQ(read.messages.size(), 1u);
    EXPECT_THAT(read.messages[0], HasSubstr("Die Datei \"ACME.ABR\" ist beschädigt"));
    EXPECT_THAT(read.messages[0], HasSubstr(c.reason));
    EXPECT_THAT(read.messages[0], HasSubstr("verschieben Sie \"ACME.ABR.JNL\""));
    EXPECT_EQ(RollBackJournal(dir.fs(), kFile, kPayrollRecordSize).message(), read.messages[0]);
    EXPECT_EQ(dir.Read(kFile), file);
    EXPECT_EQ(dir.Read(JournalName(kFile)), journal);
  }
}

// The real file system, except that one kind of step on one file fails
// with a read or write error of the disk: once, or from then on (a cut
// counts as a write).
class StepFailingFileSystem : public platform::LocalFileSystem {
 public:
  enum class Step { kCreate, kWrite, kFlush, kRemove };
  StepFailingFileSystem(const std::filesystem::path& root, std::string file, Step step,
                        bool lasting)
      : LocalFileSystem(root), file_(std::move(file)), step_(step), lasting_(lasting) {}

 protected:
  int OpenStep(int folder, const std::string& name, int flags, unsigned mode) override {
    if (step_ == Step::kCreate && (flags & O_CREAT) != 0 && name == file_ && FailsNow()) return -1;
    return LocalFileSystem::OpenStep(folder, name, flags, mode);
  }
  std::ptrdiff_t WriteStep(int fd, const char* data, std::size_t size) override {
    if (step_ == Step::kWrite && Concerns(fd) && FailsNow()) return -1;
    return LocalFileSystem::WriteStep(fd, data, size);
  }
  int TruncateStep(int fd, std::uint64_t size) override {
    if (step_ == Step::kWrite && Concerns(fd) && FailsNow()) return -1;
    return LocalFileSystem::TruncateStep(fd, size);
  }
  int FlushStep(int fd) override {
    if (step_ == Step::kFlush && Concerns(fd) && FailsNow()) return -1;
    return LocalFileSystem::FlushStep(fd);
  }
  int RemoveStep(int folder, const std::string& name) override {
    if (step_ == Step::kRemove && name == file_ && FailsNow()) return -1;
    return LocalFileSystem::RemoveStep(folder, name);
  }

 private:
  bool Concerns(int fd) const {
    return testing_support::PathOfDescriptor(fd).ends_with("/" + file_);
  }
  bool FailsNow() {
    if (failed_ && !lasting_) return false;
    failed_ = true;
    errno = EIO;
    return true;
  }

  std::string file_;
  Step step_;
  bool lasting_;
  bool failed_ = false;
};

// February saved in place, and March added, as the tests of a save's
// failures make them.
struct Save {
  const char* what;
  std::function<platform::Status(platform::FileSystem&, const std::string&)> save;
};
const Save kSaves[] = {
    {"in place",
     [](platform::FileSystem& fs, const std::string& before) {
       return RecordFile(fs, kFile, kPayrollRecordSize)
           .Overwrite(1, before.substr(kPayrollRecordSize, kPayrollRecordSize), ChangedFebruary());
     }},
    {"added",
     [](platform::FileSystem& fs, const std::string&) {
       return RecordFile(fs, kFile, kPayrollRecordSize).Append(NewMarch());
     }},
};

// A save in place and an addition whose journal cannot be made, written
// or removed, or whose record cannot be written, once or from then on:
// the file ends as before (after the next access at the latest), and the
// message names the file, the cause and that the change was not stored.
TEST(RecordJournalTest, EveryFailedStepOfASaveSaysTheChangeWasNotStored) {
  using Step = StepFailingFileSystem::Step;
  const std::string journal = JournalName(kFile);
  const struct {
    const char* what;
    const std::string& file;
    Step step;
    platform::FileStep told;
  } steps[] = {
      {"the journal's creation", journal, Step::kCreate, platform::FileStep::kCreate},
      {"the journal's bytes", journal, Step::kWrite, platform::FileStep::kWrite},
      {"the record's bytes", kFile, Step::kWrite, platform::FileStep::kWrite},
      {"the record's flush", kFile, Step::kFlush, platform::FileStep::kWrite},
      {"the journal's removal", journal, Step::kRemove, platform::FileStep::kRemove},
  };
  for (const Save& save : kSaves) {
    for (const auto& step : steps) {
      for (const bool lasting : {false, true}) {
        SCOPED_TRACE(std::string(save.what) + ", " + step.what + (lasting ? ", lasting" : ""));
        TempDataDir dir;
        WritePeriods(dir.fs());
        const std::string before = dir.Read(kFile);
        StepFailingFileSystem failing(dir.path(), step.file, step.step, lasting);
        const platform::Status saved = save.save(failing, before);
        EXPECT_EQ(saved.message(), platform::FileErrorText(step.told, step.file, EIO) +
                                       " Die Änderung wurde nicht gespeichert.");
        ASSERT_TRUE(RecordFile(dir.fs(), kFile, kPayrollRecordSize).Load().ok());
        EXPECT_TRUE(dir.Read(kFile) == before);
        EXPECT_FALSE(dir.Exists(journal));
      }
    }
  }
}

// A save in place and an addition on a disk whose looks at the file or its
// journal fail from some look on: the save names the file and the cause,
// never a journal said to exist already or another program's save, and
// the file holds the change only where the save said it stored it.
TEST(RecordJournalTest, ASaveWhoseLooksKeepFailingTellsTheReadError) {
  for (const Save& save : kSaves) {
    const auto run = [&](int err, int fail_at, int* looks, std::string* after) {
      TempDataDir dir;
      WritePeriods(dir.fs());
      const std::string before = dir.Read(kFile);
      testing_support::LookFailingFileSystem fs(dir.path());
      fs.ArmLooks(kFile, err, fail_at, /*lasting=*/true);
      const platform::Status saved = save.save(fs, before);
      *looks = fs.steps();
      // The next access, on a disk that looks again.
      EXPECT_TRUE(RecordFile(dir.fs(), kFile, kPayrollRecordSize).Load().ok());
      *after = dir.Read(kFile);
      return saved;
    };
    int looks = 0;
    std::string clean_after;
    ASSERT_TRUE(run(EIO, std::numeric_limits<int>::max(), &looks, &clean_after).ok());
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= looks; ++fail_at) {
        SCOPED_TRACE(std::string(save.what) + ", looks from " + std::to_string(fail_at) + ": " +
                     platform::OsErrorReason(err));
        int unused = 0;
        std::string after;
        const platform::Status saved = run(err, fail_at, &unused, &after);
        ASSERT_FALSE(saved.ok());
        EXPECT_THAT(saved.message(), HasSubstr("\"" + std::string(kFile)));
        EXPECT_THAT(saved.message(), HasSubstr(platform::OsErrorReason(err)));
        EXPECT_THAT(saved.message(), Not(HasSubstr("existiert bereits")));
        EXPECT_THAT(saved.message(), Not(HasSubstr("anderen Programm")));
        TempDataDir fresh;
        WritePeriods(fresh.fs());
        EXPECT_TRUE(after == fresh.Read(kFile)) << "told not stored, yet stored";
      }
    }
  }
}

// A journal left by a killed save beside a file whose February is half
// the new record, and whatever look at the file or its journal fails once
// (a read error of the disk, refused access): a read never gives the half
// record, a save never lands beside the journal, the release never calls
// the journal gone. Each either does what it does without the failure or
// names the file and the cause; the next access puts February back.
TEST(RecordJournalTest, AJournalWhoseLookFailsIsNeverTakenForNone) {
  const RecordBytes march = [] {
    PayrollRecord period = testing_support::SamplePayroll(3, 3, 2020);
    period.lohnsteuer_betrag += 11;
    return *EncodePayrollRecord(period);
  }();
  const struct {
    const char* what;
    // What it did, or the failure it told.
    std::function<platform::Status(platform::FileSystem&)> act;
  } actions[] = {
      {"a read of February",
       [](platform::FileSystem& fs) {
         auto read = LoadPayrollRecord(fs, kBase, "ABR", {3, 2020, 2, 0}, false);
         if (!read.done()) return platform::Status::Error(::testing::PrintToString(read.messages));
         if (!read.value || *EncodePayrollRecord(*read.value) !=
                                *EncodePayrollRecord(testing_support::SamplePayroll(3, 2, 2020))) {
           return platform::Status::Error("a February that was never stored");
         }
         return platform::Status::Ok();
       }},
      {"a save of March",
       [&](platform::FileSystem& fs) {
         auto saved = SavePayrollRecord(fs, kBase, "ABR", march, true);
         if (saved.value) return platform::Status::Ok();
         return platform::Status::Error(::testing::PrintToString(saved.messages));
       }},
      {"the release",
       [](platform::FileSystem& fs) {
         const auto told = ReleaseJournal(fs, kFile, kPayrollRecordSize);
         return told ? platform::Status::Error(*told) : platform::Status::Ok();
       }},
  };
  for (const auto& action : actions) {
    // What the action told, the reads it made, and whether it left the
    // journal.
    struct Run {
      platform::Status done;
      int reads = 0;
      bool journal_left = false;
    };
    const auto run = [&](int err, int fail_at, std::string& after) {
      TempDataDir dir;
      WritePeriods(dir.fs());
      const JournalEntry entry = FebruaryJournal(dir);
      EXPECT_TRUE(dir.fs().WriteAt(kFile, entry.offset,
                                   entry.new_bytes.substr(0, 1000) + entry.old_bytes.substr(1000)));
      dir.Write(JournalName(kFile), EncodeJournal(entry));
      testing_support::LookFailingFileSystem fs(dir.path());
      fs.ArmReads(kFile, err, fail_at);
      Run done{action.act(fs), fs.steps(), dir.Exists(JournalName(kFile))};
      EXPECT_TRUE(RollBackJournal(dir.fs(), kFile, kPayrollRecordSize).ok());
      after = dir.Read(kFile);
      return done;
    };
    std::string clean_after;
    const Run clean = run(EIO, std::numeric_limits<int>::max(), clean_after);
    ASSERT_TRUE(clean.done.ok()) << action.what << ": " << clean.done.message();
    ASSERT_FALSE(clean.journal_left) << action.what;
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= clean.reads; ++fail_at) {
        SCOPED_TRACE(std::string(action.what) + ", read " + std::to_string(fail_at) + ": " +
                     platform::OsErrorReason(err));
        std::string after;
        const Run failed = run(err, fail_at, after);
        const platform::Status& done = failed.done;
        // Done means done: no journal is left to undo or redo it.
        if (done.ok()) {
          EXPECT_FALSE(failed.journal_left);
        } else {
          EXPECT_THAT(done.message(), HasSubstr("\"" + std::string(kFile)));
          EXPECT_THAT(done.message(), HasSubstr(platform::OsErrorReason(err)));
        }
        TempDataDir fresh;
        WritePeriods(fresh.fs());
        EXPECT_TRUE(after == fresh.Read(kFile) || (done.ok() && after == clean_after))
            << "the file after the next access: neither as before nor as the action leaves it";
      }
    }
  }
}

}  // namespace
}  // namespace store
