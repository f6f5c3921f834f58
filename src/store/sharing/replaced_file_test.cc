// A save in place, an addition, or the rollback of a dead journal, in one
// program while another program replaces the file through the atomic
// rewrite: the first program runs in a child process and stops at one step
// until the other, in this process, has replaced the file. Whatever the
// step, the first program writes nothing into the replacement and does not
// report a save that is not in the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_store.h"
#include "store/sharing/record_journal.h"
#include "store/sharing/session_files.h"
#include "testing/held_step.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using ::testing::HasSubstr;
using testing_support::TempDataDir;

constexpr char kBase[] = "ACME";
constexpr char kFile[] = "ACME.PER";
constexpr char kPayrollFile[] = "ACME.ABR";

// Where the first program stops.
enum class Stop {
  kJournalCreated,  // its journal is created, not yet locked
  kBeforeRecord,    // the journal is written, the record not yet
  kBeforeOpening,   // just before it opens the file to write into it
};

// The real file system, which stops once at `stop` in a change of `file`
// (HeldStep).
class StoppingFileSystem : public platform::LocalFileSystem {
 public:
  StoppingFileSystem(std::filesystem::path root, std::string file, Stop stop, int stopped_fd,
                     int go_fd)
      : LocalFileSystem(std::move(root)),
        file_(std::move(file)),
        stop_(stop),
        held_(stopped_fd, go_fd) {}

 protected:
  int OpenStep(int folder, const std::string& name, int flags, unsigned mode) override {
    if (stop_ == Stop::kBeforeOpening && name == file_) held_.Hold();
    const int fd = LocalFileSystem::OpenStep(folder, name, flags, mode);
    if (stop_ == Stop::kJournalCreated && name == JournalName(file_)) held_.Hold();
    return fd;
  }
  std::ptrdiff_t WriteStep(int fd, const char* data, std::size_t size) override {
    if (stop_ == Stop::kBeforeRecord &&
        testing_support::PathOfDescriptor(fd).ends_with("/" + file_)) {
      held_.Hold();
    }
    return LocalFileSystem::WriteStep(fd, data, size);
  }

 private:
  std::string file_;
  Stop stop_;
  testing_support::HeldStep held_;
};

RecordBytes Employee(std::int32_t pers_nr) {
  return *EncodeEmployeeRecord(testing_support::SampleEmployee(pers_nr));
}

RecordBytes ChangedEmployee2() {
  EmployeeRecord employee = testing_support::SampleEmployee(2);
  employee.fam_name = "Öttl";
  return *EncodeEmployeeRecord(employee);
}

// Employees 1 and 2.
void PrepareEmployees(TempDataDir& dir) { dir.Write(kFile, Employee(1) + Employee(2)); }

// Employees 1 and 2, with the journal of a save of employee 2 whose
// program died after the record was written.
void PrepareDeadJournal(TempDataDir& dir) {
  PrepareEmployees(dir);
  const platform::FileStamp stamp = *dir.fs().Stamp(kFile);
  const JournalEntry entry{stamp.inode,         stamp.size,  kEmployeeRecordSize,
                           kEmployeeRecordSize, Employee(2), ChangedEmployee2()};
  ASSERT_TRUE(dir.fs().WriteAt(kFile, entry.offset, entry.new_bytes));
  dir.Write(JournalName(kFile), EncodeJournal(entry));
}

// The file after employee 1 was deleted.
std::string Replacement() { return Employee(2); }

// The employee numbers of the records of `bytes`, to tell briefly what a
// file holds.
std::string NumbersIn(const std::string& bytes) {
  std::string numbers;
  for (std::size_t at = 0; at + kEmployeeRecordSize <= bytes.size(); at += kEmployeeRecordSize) {
    numbers += " " + std::to_string(GetInt32(bytes.substr(at, kEmployeeRecordSize), 0));
  }
  return numbers;
}

// "" when the reply is done, else its messages.
template <typename T>
std::string OutcomeOf(const StoreReply<T>& reply) {
  if (reply.done()) return "";
  std::string text;
  for (const std::string& m : reply.messages) text += m;
  return text;
}

std::string SaveEmployee2(platform::FileSystem& fs) {
  return OutcomeOf(RecordFileSave(fs, kBase, kEmployeeExtension, ChangedEmployee2(), true));
}

// Another program deletes employee 1 through the store.
void DeleteEmployee1(platform::FileSystem& fs) {
  EXPECT_TRUE(RecordFileDeleteId(fs, kBase, kEmployeeExtension, 1, false, true).done());
}

// Another program replaces the file without looking for a journal (an
// older version, another tool).
void ReplaceBlindly(platform::FileSystem& fs) { EXPECT_TRUE(fs.WriteAtomic(kFile, Replacement())); }

struct Interleaving {
  const char* name;
  std::function<void(TempDataDir&)> prepare;
  Stop stop;
  // The first program's work: "" when it reports success, else its message.
  std::function<std::string(platform::FileSystem&)> run;
  std::function<void(platform::FileSystem&)> other;
  ::testing::Matcher<std::string> outcome;
  bool journal_stays;
};

// Runs `c.run` in a child that stops at `c.stop` in a change of `file`,
// `c.other` meanwhile, and lets the child go on; returns the child's
// outcome.
std::string RunInterleaved(TempDataDir& dir, const Interleaving& c,
                           const std::string& file = kFile) {
  int stopped[2];
  int go[2];
  int outcome[2];
  if (::pipe(stopped) != 0 || ::pipe(go) != 0 || ::pipe(outcome) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(stopped[0]);
    ::close(go[1]);
    ::close(outcome[0]);
    ForgetSessionFiles();
    StoppingFileSystem fs(dir.path(), file, c.stop, stopped[1], go[0]);
    const std::string text = c.run(fs);
    const bool told =
        ::write(outcome[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::_exit(told ? 0 : 6);
  }
  ::close(stopped[1]);
  ::close(go[0]);
  ::close(outcome[1]);
  char byte = 0;
  const bool came = ::read(stopped[0], &byte, 1) == 1;
  EXPECT_TRUE(came) << "the first program never came to its stop";
  if (came) {
    ForgetSessionFiles();
    c.other(dir.fs());
    // A program that never stopped has ended: the pipe is closed.
    EXPECT_EQ(::write(go[1], "g", 1), 1);
  }
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(outcome[0], buffer, sizeof buffer)) > 0;) {
    text.append(buffer, static_cast<std::size_t>(n));
  }
  for (const int fd : {stopped[0], go[1], outcome[0]}) ::close(fd);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first program broke off";
  return text;
}

TEST(ReplacedFileTest, AProgramWritesNothingIntoAFileReplacedUnderItsSaveOrRollback) {
  const Interleaving cases[] = {
      {"a save whose empty journal another program took for dead", PrepareEmployees,
       Stop::kJournalCreated, SaveEmployee2, DeleteEmployee1, FileBeingSavedText(kFile), false},
      {"a save whose file was replaced after it was checked", PrepareEmployees, Stop::kBeforeRecord,
       SaveEmployee2, ReplaceBlindly, FileBeingSavedText(kFile), false},
      {"the rollback of a dead journal", PrepareDeadJournal, Stop::kBeforeOpening,
       [](platform::FileSystem& fs) {
         return RollBackJournal(fs, kFile, kEmployeeRecordSize).message();
       },
       ReplaceBlindly, HasSubstr("passt nicht zu ihr"), true},
  };
  for (const Interleaving& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    c.prepare(dir);
    const std::string journal = dir.Exists(JournalName(kFile)) ? dir.Read(JournalName(kFile)) : "";
    EXPECT_THAT(RunInterleaved(dir, c), c.outcome);
    const std::string file = dir.Read(kFile);
    EXPECT_TRUE(file == Replacement()) << "the file holds employees" << NumbersIn(file);
    ASSERT_EQ(dir.Exists(JournalName(kFile)), c.journal_stays);
    if (c.journal_stays) {
      EXPECT_TRUE(dir.Read(JournalName(kFile)) == journal);
    }
  }
}

// January 2020 of each of the employees, one record each.
std::string Januaries(std::initializer_list<std::int32_t> employees) {
  std::string bytes;
  for (const std::int32_t pers_nr : employees) {
    bytes += *EncodePayrollRecord(testing_support::SamplePayroll(pers_nr, 1, 2020));
  }
  return bytes;
}

RecordBytes FebruaryOf2() {
  return *EncodePayrollRecord(testing_support::SamplePayroll(2, 2, 2020));
}

void PreparePeriods(TempDataDir& dir) { dir.Write(kPayrollFile, Januaries({1, 2})); }

// "Berechnen" of a month without a period.
std::string AddFebruaryOf2(platform::FileSystem& fs) {
  return OutcomeOf(SaveNewPayrollRecord(fs, kBase, kPayrollExtension, FebruaryOf2()));
}

// Another program deletes employee 1 with his periods through the store.
void DeletePeriodsOf1(platform::FileSystem& fs) {
  EXPECT_TRUE(DeleteEmployeePayroll(fs, kBase, kPayrollExtension, 1, false, true).done());
}

// The same while the addition is at work: it waits for the addition's
// journal, which stays, and gives up.
void DeletePeriodsOf1InVain(platform::FileSystem& fs) {
  EXPECT_EQ(OutcomeOf(DeleteEmployeePayroll(fs, kBase, kPayrollExtension, 1, false, true)),
            FileBeingSavedText(kPayrollFile));
}

// Another program deletes employee 1's periods without looking for a
// journal.
void ReplacePeriodsBlindly(platform::FileSystem& fs) {
  EXPECT_TRUE(fs.WriteAtomic(kPayrollFile, Januaries({2})));
}

// A new period is added to the file while another program rewrites it:
// the period is in the file, or the addition is refused and the file is as
// the other program wrote it; never reported done and missing.
TEST(ReplacedFileTest, ANewPeriodIsInTheFileOrRefusedWhateverAnotherProgramWritesMeanwhile) {
  const struct {
    Interleaving interleaving;
    std::string file;  // as it is afterwards
  } cases[] = {
      {{"an addition whose empty journal another program took for dead", PreparePeriods,
        Stop::kJournalCreated, AddFebruaryOf2, DeletePeriodsOf1, FileBeingSavedText(kPayrollFile),
        false},
       Januaries({2})},
      {{"an addition whose file was replaced after it was read", PreparePeriods,
        Stop::kBeforeOpening, AddFebruaryOf2, ReplacePeriodsBlindly,
        FileBeingSavedText(kPayrollFile), false},
       Januaries({2})},
      {{"an addition whose file was replaced between its opening and its write", PreparePeriods,
        Stop::kBeforeRecord, AddFebruaryOf2, ReplacePeriodsBlindly,
        FileBeingSavedText(kPayrollFile), false},
       Januaries({2})},
      {{"an addition that another program's deletion waits for", PreparePeriods,
        Stop::kBeforeRecord, AddFebruaryOf2, DeletePeriodsOf1InVain, "", false},
       Januaries({1, 2}) + FebruaryOf2()},
  };
  for (const auto& [c, expected] : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    c.prepare(dir);
    EXPECT_THAT(RunInterleaved(dir, c, kPayrollFile), c.outcome);
    EXPECT_TRUE(dir.Read(kPayrollFile) == expected)
        << "the file holds " << dir.Read(kPayrollFile).size() / kPayrollRecordSize << " records";
    EXPECT_FALSE(dir.Exists(JournalName(kPayrollFile)));
  }
}

}  // namespace
}  // namespace store
