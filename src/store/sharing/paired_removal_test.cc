// The deletion of an employee with his pay periods as one change of two
// files: a removal's intent left in the journals is settled from either
// file as far as the files show the change got; a reader in the middle of
// it sees both files before or both after it; a failing step leaves both
// or neither; and two programs deleting at once never block each other.
#include "store/sharing/paired_removal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_errors.h"
#include "platform/files/temporary_files.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_store.h"
#include "store/sharing/journaled_read.h"
#include "store/sharing/record_journal.h"
#include "store/sharing/session_files.h"
#include "testing/failing_file_system.h"
#include "testing/held_step.h"
#include "testing/record_fixtures.h"
#include "testing/stepping_file_system.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using ::testing::IsEmpty;
using testing_support::SampleEmployee;
using testing_support::SamplePayroll;
using testing_support::TempDataDir;

constexpr char kBase[] = "ACME";
constexpr char kPer[] = "ACME.PER";
constexpr char kAbr[] = "ACME.ABR";

// Employees 1 and 3, each with January and February 2020.
void Prepare(platform::FileSystem& fs) {
  testing_support::WriteEmployeeFile(fs, kBase, std::vector{SampleEmployee(1), SampleEmployee(3)});
  testing_support::WritePayrollFile(
      fs, kBase,
      std::vector{SamplePayroll(1, 1, 2020), SamplePayroll(3, 1, 2020), SamplePayroll(1, 2, 2020),
                  SamplePayroll(3, 2, 2020)});
}

bool DeleteEmployee1(platform::FileSystem& fs) {
  return DeleteEmployeeWithPayroll(fs, kBase, 1).done();
}

// Both files before and after the deletion of employee 1, and its intent.
struct Pair {
  std::string per;
  std::string abr;
  friend bool operator==(const Pair&, const Pair&) = default;
};
struct States {
  Pair before;
  Pair after;
  std::string intent;
};

RemovalIntent IntentOf(const Pair& before) {
  RemovalIntent intent{1, {}};
  const auto keyed = [](const std::string& bytes, std::size_t size, std::size_t offset) {
    return FindKeyedRecords(bytes.data(), bytes.size(), size, offset, 1);
  };
  const KeyedRecords periods = keyed(before.abr, kPayrollRecordSize, kPayrollPersNrOffset);
  const KeyedRecords employee = keyed(before.per, kEmployeeRecordSize, 0);
  intent.files[0] = {kAbr, kPayrollRecordSize, kPayrollPersNrOffset, periods.count,
                     periods.checksum};
  intent.files[1] = {kPer, kEmployeeRecordSize, 0, employee.count, employee.checksum};
  return intent;
}

const States& TheStates() {
  static const States states = [] {
    TempDataDir dir;
    Prepare(dir.fs());
    States s;
    s.before = {dir.Read(kPer), dir.Read(kAbr)};
    EXPECT_TRUE(DeleteEmployee1(dir.fs()));
    s.after = {dir.Read(kPer), dir.Read(kAbr)};
    s.intent = EncodeRemovalIntent(IntentOf(s.before));
    return s;
  }();
  return states;
}

Pair OnDisk(const TempDataDir& dir) { return {dir.Read(kPer), dir.Read(kAbr)}; }

// "before", "after" or "mixed" for a pair.
std::string NameOf(const Pair& pair) {
  if (pair == TheStates().before) return "before";
  return pair == TheStates().after ? "after" : "mixed";
}

std::vector<std::string> Journals(const TempDataDir& dir) {
  std::vector<std::string> found;
  for (const char* name : {"ACME.PER.JNL", "ACME.ABR.JNL"}) {
    if (dir.Exists(name)) found.push_back(name);
  }
  return found;
}

// What a kill, or an earlier program, left in the journals.
enum class Journal { kNone, kEmpty, kIntent };

void Put(TempDataDir& dir, const char* file, Journal journal) {
  if (journal == Journal::kNone) return;
  dir.Write(JournalName(file), journal == Journal::kIntent ? TheStates().intent : "");
}

// The bytes of one more record, added behind the file's own.
std::string With(const std::string& bytes, const std::string& record) { return bytes + record; }

TEST(PairedRemovalTest, ADeadIntentIsSettledFromEitherFileAsFarAsTheFilesShow) {
  const States& s = TheStates();
  const std::string new_period = *EncodePayrollRecord(SamplePayroll(1, 3, 2020));
  EmployeeRecord newcomer = SampleEmployee(1);
  newcomer.fam_name = "Neumann";
  const std::string new_employee = *EncodeEmployeeRecord(newcomer);
  struct Case {
    const char* name;
    Pair files;
    Journal abr_journal;
    Journal per_journal;
    Pair settled;
  };
  const Case cases[] = {
      {"decided, neither file rewritten", s.before, Journal::kIntent, Journal::kIntent, s.after},
      {"decided, the payroll file rewritten",
       {s.before.per, s.after.abr},
       Journal::kIntent,
       Journal::kIntent,
       s.after},
      {"decided, both rewritten", s.after, Journal::kIntent, Journal::kIntent, s.after},
      {"cut short before the employee file's journal had it", s.before, Journal::kIntent,
       Journal::kEmpty, s.before},
      {"the same, its empty journal gone", s.before, Journal::kIntent, Journal::kNone, s.before},
      {"the payroll file rewritten, the other journal gone",
       {s.before.per, s.after.abr},
       Journal::kIntent,
       Journal::kNone,
       s.after},
      {"the same, only the employee file's journal left",
       {s.before.per, s.after.abr},
       Journal::kNone,
       Journal::kIntent,
       s.after},
      {"an earlier program added a period of the employee since",
       {s.before.per, With(s.before.abr, new_period)},
       Journal::kNone,
       Journal::kIntent,
       {s.before.per, With(s.before.abr, new_period)}},
      {"an earlier program gave the freed number to a new employee",
       {With(s.after.per, new_employee), s.after.abr},
       Journal::kIntent,
       Journal::kNone,
       {With(s.after.per, new_employee), s.after.abr}},
  };
  for (const Case& c : cases) {
    // A file whose journal an earlier program removed is read as it stands.
    std::vector<const char*> settling;
    if (c.abr_journal == Journal::kIntent) settling.push_back(kAbr);
    if (c.per_journal == Journal::kIntent) settling.push_back(kPer);
    for (const char* read : settling) {
      SCOPED_TRACE(std::string(c.name) + ", read " + read);
      TempDataDir dir;
      dir.Write(kPer, c.files.per);
      dir.Write(kAbr, c.files.abr);
      Put(dir, kAbr, c.abr_journal);
      Put(dir, kPer, c.per_journal);
      ForgetSessionFiles();
      const std::size_t size = std::string(read) == kPer ? kEmployeeRecordSize : kPayrollRecordSize;
      auto block = RecordFile(dir.fs(), read, size).LoadBlock();
      ASSERT_TRUE(block.ok()) << block.message();
      EXPECT_TRUE(OnDisk(dir) == c.settled) << NameOf(OnDisk(dir));
      EXPECT_TRUE(block->bytes() == (std::string(read) == kPer ? c.settled.per : c.settled.abr));
      EXPECT_THAT(Journals(dir), IsEmpty());
    }
  }
}

// What follows employee 1 once both files are done (his children in the
// children file, his expense note, here in another spelling, and his empty
// folder), with a kill leaving the intent: whoever finishes the change
// from either file removes it, and the release says what of it stays; an
// intent cut short before the change was decided removes none of it. Done
// by the deletion itself, what stays is its to tell.
TEST(PairedRemovalTest, WhatFollowsTheKeyGoesWithTheChangeByWhoeverFinishesIt) {
  const States& s = TheStates();
  RemovalIntent decided = IntentOf(s.before);
  decided.following = {
      {FollowingRemoval::Kind::kRecords, "Kinder", "ACME.KIN", kEmployeeRecordSize, 1192},
      {FollowingRemoval::Kind::kFile, "Text", "ACME_1_Spesen.TXT"},
      {FollowingRemoval::Kind::kFolder, "Ordner", "ACME_PersNr_1"}};
  const std::string intent = EncodeRemovalIntent(decided);
  const auto child = [](std::int32_t id, std::int32_t parent) {
    RecordBytes record(kEmployeeRecordSize, '\0');
    PutInt32(record, 0, id);
    PutInt32(record, 1192, parent);
    return record;
  };
  const std::string children = child(1, 1) + child(2, 3) + child(3, 1);
  const std::string children_after = child(2, 3);
  const struct {
    const char* name;
    Pair files;
    bool other_journal;  // the employee file's holds the intent too
    bool done;
  } cases[] = {
      {"decided, neither file rewritten", s.before, true, true},
      {"decided, both rewritten", s.after, true, true},
      {"the payroll file rewritten, the other journal gone",
       {s.before.per, s.after.abr},
       false,
       true},
      {"cut short before the employee file's journal had it", s.before, false, false},
  };
  for (const auto& c : cases) {
    for (const char* finisher : {"a read of the payroll file", "the release"}) {
      SCOPED_TRACE(std::string(c.name) + ", then " + finisher);
      TempDataDir dir;
      dir.Write(kPer, c.files.per);
      dir.Write(kAbr, c.files.abr);
      dir.Write("ACME.KIN", children);
      dir.Write("acme_1_spesen.txt", "Spesen");
      dir.Write("ACME_3_Spesen.TXT", "Spesen 3");
      std::filesystem::create_directory(dir.path() / "ACME_PersNr_1");
      dir.Write(JournalName(kAbr), intent);
      if (c.other_journal) dir.Write(JournalName(kPer), intent);
      ForgetSessionFiles();
      std::vector<RemovalLeft> left;
      if (std::string(finisher) == "the release") {
        EXPECT_EQ(ReleaseJournal(dir.fs(), kAbr, kPayrollRecordSize, true, &left), std::nullopt);
      } else {
        ASSERT_TRUE(RecordFile(dir.fs(), kAbr, kPayrollRecordSize).LoadBlock().ok());
      }
      EXPECT_TRUE(OnDisk(dir) == (c.done ? s.after : s.before)) << NameOf(OnDisk(dir));
      EXPECT_THAT(Journals(dir), IsEmpty());
      EXPECT_TRUE(dir.Read("ACME.KIN") == (c.done ? children_after : children));
      EXPECT_EQ(dir.Exists("acme_1_spesen.txt"), !c.done);
      EXPECT_EQ(std::filesystem::exists(dir.path() / "ACME_PersNr_1"), !c.done);
      EXPECT_EQ(dir.Read("ACME_3_Spesen.TXT"), "Spesen 3");
      EXPECT_THAT(left, IsEmpty());
    }
  }
  // What cannot be removed stays, named to the release, and the change
  // stays done; the deletion itself names it to its caller.
  for (const bool by_release : {true, false}) {
    SCOPED_TRACE(by_release ? "the release" : "the deletion");
    TempDataDir dir;
    Prepare(dir.fs());
    dir.Write("ACME.KIN", children);
    ::chmod((dir.path() / "ACME.KIN").c_str(), 0444);
    std::vector<std::string> lines;
    if (by_release) {
      dir.Write(JournalName(kAbr), intent);
      dir.Write(JournalName(kPer), intent);
      std::vector<RemovalLeft> left;
      EXPECT_EQ(ReleaseJournal(dir.fs(), kPer, kEmployeeRecordSize, true, &left), std::nullopt);
      ASSERT_EQ(left.size(), 1u);
      EXPECT_EQ(left[0].key, 1);
      lines = left[0].lines;
    } else {
      EXPECT_TRUE(DeleteEmployeeWithPayroll(dir.fs(), kBase, 1, &lines).done());
    }
    EXPECT_TRUE(OnDisk(dir) == s.after);
    EXPECT_THAT(Journals(dir), IsEmpty());
    EXPECT_TRUE(dir.Read("ACME.KIN") == children);
    EXPECT_EQ(lines,
              std::vector<std::string>{"Kinder: Die Datei \"ACME.KIN\" ist schreibgeschützt."});
  }
}

// A deletion killed once decided, its intent in both journals: an access
// whose look or read of one file fails once changes nothing that depends
// on the answer. It finishes the deletion, or it leaves both journals for
// the next access and names the failure; the files never keep the employee
// in one and not the other without a journal to finish them.
TEST(PairedRemovalTest, AFailedLookWhileSettlingLeavesTheDeletionDecidedAndNamesTheFailure) {
  const States& s = TheStates();
  const struct {
    const char* name;
    Pair files;
  } kills[] = {
      {"killed before the first rename", s.before},
      {"killed after the payroll file's rename", {s.before.per, s.after.abr}},
  };
  const struct {
    const char* name;
    // Gives what the access read for the clerk, if it reads a file.
    std::function<platform::Status(platform::FileSystem&, std::optional<std::string>&)> run;
  } accesses[] = {
      {"a save of the employee file",
       [](platform::FileSystem& fs, auto&) {
         return RollBackJournal(fs, kPer, kEmployeeRecordSize, LiveJournal::kWait);
       }},
      {"a save of the payroll file",
       [](platform::FileSystem& fs, auto&) {
         return RollBackJournal(fs, kAbr, kPayrollRecordSize, LiveJournal::kWait);
       }},
      {"the start's settling",
       [](platform::FileSystem& fs, auto&) {
         for (const auto& [name, size] :
              {std::pair{kPer, kEmployeeRecordSize}, std::pair{kAbr, kPayrollRecordSize}}) {
           if (auto told = ReleaseJournal(fs, name, size, /*tell_live=*/false)) {
             return platform::Status::Error(*told);
           }
         }
         return platform::Status::Ok();
       }},
      {"a read of the employee file",
       [](platform::FileSystem& fs, std::optional<std::string>& read) {
         auto block = RecordFile(fs, kPer, kEmployeeRecordSize).LoadBlock();
         if (block) read = block->bytes();
         return block.status();
       }},
      {"a report's read of the payroll file",
       [](platform::FileSystem& fs, std::optional<std::string>& read) {
         auto block = RecordFile(fs, kAbr, kPayrollRecordSize).LoadBlock();
         if (block) read = block->bytes();
         return block.status();
       }},
      {"the release",
       [](platform::FileSystem& fs, auto&) {
         std::string told;
         for (const auto& [name, size] :
              {std::pair{kPer, kEmployeeRecordSize}, std::pair{kAbr, kPayrollRecordSize}}) {
           if (auto message = ReleaseJournal(fs, name, size)) told += *message;
         }
         return told.empty() ? platform::Status::Ok() : platform::Status::Error(told);
       }},
  };
  for (const auto& kill : kills) {
    for (const auto& access : accesses) {
      // What the access told, its reads of the armed file, the files and
      // journals after it, and what the read gave.
      struct Run {
        platform::Status told;
        int reads = 0;
        Pair files;
        std::vector<std::string> journals;
        std::optional<std::string> read;
      };
      const auto run = [&](const char* armed, int err, int fail_at) {
        TempDataDir dir;
        dir.Write(kPer, kill.files.per);
        dir.Write(kAbr, kill.files.abr);
        Put(dir, kAbr, Journal::kIntent);
        Put(dir, kPer, Journal::kIntent);
        ForgetSessionFiles();
        testing_support::LookFailingFileSystem fs(dir.path());
        fs.ArmReads(armed, err, fail_at);
        Run out{platform::Status::Ok(), 0, {}, {}, {}};
        out.told = access.run(fs, out.read);
        out.reads = fs.steps();
        out.files = OnDisk(dir);
        out.journals = Journals(dir);
        // The next access, with nothing failing, settles what is left.
        ForgetSessionFiles();
        EXPECT_TRUE(RollBackJournal(dir.fs(), kPer, kEmployeeRecordSize).ok());
        EXPECT_EQ(NameOf(OnDisk(dir)), "after") << "the next access does not finish the deletion";
        EXPECT_THAT(Journals(dir), IsEmpty());
        return out;
      };
      for (const char* armed : {kPer, kAbr}) {
        const Run clean = run(armed, EIO, std::numeric_limits<int>::max());
        ASSERT_TRUE(clean.told.ok()) << access.name << ": " << clean.told.message();
        ASSERT_GT(clean.reads, 0) << access.name << " never looks at " << armed;
        for (const int err : {EIO, EACCES}) {
          for (int fail_at = 1; fail_at <= clean.reads; ++fail_at) {
            SCOPED_TRACE(std::string(kill.name) + ", " + access.name + ", read " +
                         std::to_string(fail_at) + " of " + armed + ": " +
                         platform::OsErrorReason(err));
            const Run failed = run(armed, err, fail_at);
            const bool settled = failed.files == s.after && failed.journals.empty();
            const bool decided = failed.journals.size() == 2;
            EXPECT_TRUE(settled || decided) << "half: " << NameOf(failed.files) << ", "
                                            << failed.journals.size() << " journal(s) left";
            if (!failed.told.ok()) {
              EXPECT_THAT(failed.told.message(), ::testing::HasSubstr("\"" + std::string(armed)));
              EXPECT_THAT(failed.told.message(),
                          ::testing::HasSubstr(platform::OsErrorReason(err)));
            } else if (failed.read) {
              EXPECT_TRUE(*failed.read == s.after.per || *failed.read == s.after.abr)
                  << "read a half deletion";
            } else {
              EXPECT_TRUE(settled) << "nothing settled, and nothing said";
            }
          }
        }
      }
    }
  }
}

// The real file system, which stops before its `stop_at`-th step that
// changes a file: HeldStep.
class PausingFileSystem : public testing_support::SteppingFileSystem {
 public:
  PausingFileSystem(std::filesystem::path root, int stop_at, int stopped_fd, int go_fd)
      : SteppingFileSystem(std::move(root)), stop_at_(stop_at), held_(stopped_fd, go_fd) {}

 private:
  void Step() override {
    if (++steps_ == stop_at_) held_.Hold();
  }

  int stop_at_;
  int steps_ = 0;
  testing_support::HeldStep held_;
};

// A read of both files and a copy of both, in the middle of the deletion:
// each pair is both files before it or both after it, and the disk is as
// the deletion left it. With `try_a_save`, a save of the employee file
// waits for the deletion and is refused.
void ReadInTheMiddle(TempDataDir& dir, bool try_a_save, std::vector<std::string>& findings) {
  const Pair on_disk = OnDisk(dir);
  const auto journals = Journals(dir);
  ForgetSessionFiles();
  auto per = RecordFile(dir.fs(), kPer, kEmployeeRecordSize).LoadBlock();
  auto abr = RecordFile(dir.fs(), kAbr, kPayrollRecordSize).LoadBlock();
  if (!per.ok() || !abr.ok()) {
    findings.push_back("a read fails: " + per.message() + abr.message());
    return;
  }
  if (NameOf({per->bytes(), abr->bytes()}) == "mixed") findings.push_back("the reads are mixed");
  if (!dir.fs().MakeDirectories("copy") ||
      !CopyJournaled(dir.fs(), kPer, "copy/ACME.PER", kEmployeeRecordSize) ||
      !CopyJournaled(dir.fs(), kAbr, "copy/ACME.ABR", kPayrollRecordSize)) {
    findings.push_back("a copy fails");
  } else if (NameOf({dir.Read("copy/ACME.PER"), dir.Read("copy/ACME.ABR")}) == "mixed") {
    findings.push_back("the copies are mixed");
  }
  std::filesystem::remove_all(dir.path() / "copy");
  if (try_a_save) {
    EmployeeRecord changed_employee = SampleEmployee(3);
    changed_employee.fam_name = "Öttl";
    const RecordBytes changed = *EncodeEmployeeRecord(changed_employee);
    auto saved = RecordFileSave(dir.fs(), kBase, kEmployeeExtension, changed, true);
    if (saved.done() || saved.messages != std::vector{FileBeingSavedText(kPer)}) {
      findings.push_back("a save does not wait for the deletion");
    }
  }
  if (!(OnDisk(dir) == on_disk) || Journals(dir) != journals) {
    findings.push_back("the reader changed a file");
  }
}

TEST(PairedRemovalTest, AReaderInTheMiddleOfTheDeletionSeesBothFilesBeforeOrBothAfter) {
  bool met_between_renames = false;
  for (int stop_at = 1;; ++stop_at) {
    SCOPED_TRACE("stopped before step " + std::to_string(stop_at));
    TempDataDir dir;
    Prepare(dir.fs());
    int stopped[2];
    int go[2];
    ASSERT_EQ(::pipe(stopped), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(stopped[0]);
      ::close(go[1]);
      PausingFileSystem writer(dir.path(), stop_at, stopped[1], go[0]);
      ::_exit(DeleteEmployee1(writer) ? 0 : 1);
    }
    ::close(stopped[1]);
    ::close(go[0]);
    char byte = 0;
    const bool paused = ::read(stopped[0], &byte, 1) == 1;
    std::vector<std::string> findings;
    if (paused) {
      // Between the renames, once: the save's wait is the longest step.
      const bool between_renames = NameOf(OnDisk(dir)) == "mixed";
      ReadInTheMiddle(dir, between_renames && !met_between_renames, findings);
      met_between_renames |= between_renames;
      ASSERT_EQ(::write(go[1], "g", 1), 1);
    }
    ::close(go[1]);
    ::close(stopped[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_THAT(findings, IsEmpty());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the deletion failed";
    EXPECT_EQ(NameOf(OnDisk(dir)), "after");
    EXPECT_THAT(Journals(dir), IsEmpty());
    if (!paused) break;
    ASSERT_LT(stop_at, 100) << "the deletion never ends";
  }
  EXPECT_TRUE(met_between_renames);
}

// A step failing once, as on a full disk: both files are old or new as a
// whole, nothing stays behind, the failure is reported, and the files
// never disagree after it. Killed at the step instead, the next reads of
// both files settle what the kill left (the next start clears the
// temporaries of the killed rewrite), and then they agree.
TEST(PairedRemovalTest, AFailingOrKilledStepLeavesTheEmployeeWithAllHisPeriodsOrNeither) {
  std::vector<std::string> mixed;
  const auto check = [&](platform::FileSystem& fs, const char* when) {
    if (NameOf({*fs.Read(kPer), *fs.Read(kAbr)}) == "mixed") mixed.push_back(when);
  };
  const auto failing = [&](platform::FileSystem& fs) {
    const bool deleted = DeleteEmployee1(fs);
    check(fs, "after a failed step");
    return deleted;
  };
  const auto next_reads = [&](platform::FileSystem& fs) {
    ForgetSessionFiles();
    const bool read = RecordFileHasId(fs, kBase, kEmployeeExtension, 3).value &&
                      PayrollRecordExists(fs, kBase, kPayrollExtension, {3, 2020, 1, 0}).value;
    check(fs, "after a kill and the next reads");
    for (const std::string& name : fs.List("")) {
      if (platform::ParseTemporaryName(name)) (void)fs.Remove(name);
    }
    return read;
  };
  EXPECT_THAT(testing_support::FindTornChanges(Prepare, failing), IsEmpty());
  EXPECT_THAT(testing_support::FindTornChanges(Prepare, DeleteEmployee1, next_reads), IsEmpty());
  EXPECT_THAT(mixed, IsEmpty());
}

// Two programs deleting different employees at the same moment, on a slow
// disk: each takes both journals in the same order, so both get through,
// one after the other, or one is refused while the other saves; neither
// waits for good, and the files never disagree.
TEST(PairedRemovalTest, TwoProgramsDeletingAtOnceNeverBlockEachOther) {
  for (int round = 0; round < 5; ++round) {
    TempDataDir dir;
    Prepare(dir.fs());
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      testing_support::SlowFlushFileSystem slow(dir.path());
      (void)::write(ready[1], "r", 1);
      const auto deleted = DeleteEmployeeWithPayroll(slow, kBase, 1);
      ::_exit(deleted.done() ? 0 : 1);
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    testing_support::SlowFlushFileSystem slow(dir.path());
    const auto deleted = DeleteEmployeeWithPayroll(slow, kBase, 3);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    const bool first_done = WEXITSTATUS(status) == 0;
    EXPECT_TRUE(first_done || deleted.done());
    if (!deleted.done()) {
      EXPECT_THAT(deleted.messages, ::testing::AnyOf(std::vector{FileBeingSavedText(kAbr)},
                                                     std::vector{FileBeingSavedText(kPer)}));
    }
    ForgetSessionFiles();
    for (const std::int32_t pers_nr : {1, 3}) {
      const bool employee = RecordFileHasId(dir.fs(), kBase, kEmployeeExtension, pers_nr).value;
      const bool period =
          PayrollRecordExists(dir.fs(), kBase, kPayrollExtension, {pers_nr, 2020, 1, 0}).value;
      EXPECT_EQ(employee, period) << pers_nr;
    }
    EXPECT_THAT(Journals(dir), IsEmpty());
  }
}

}  // namespace
}  // namespace store
