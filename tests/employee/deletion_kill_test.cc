// The deletion of an employee with his pay periods in the employee window,
// killed in a child process just before each step it takes on the disk,
// and then the next program to touch either file (a reader, a writer, the
// payroll program's start, or "Lohndaten freigeben"): the employee and
// all his periods stay, or neither does, whatever file that program
// touched first; with him stay, or go, his children (the children file
// never holding a part of the change) and his files beside his records,
// and nothing of another employee or employer is touched.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "payroll/window/pers_form.h"
#include "platform/clock.h"
#include "shell/employer/data_release.h"
#include "shell/start/program.h"
#include "store/data_folder/auto_backup.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_record.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_record.h"
#include "store/records/payroll_store.h"
#include "store/sharing/session_files.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"
#include "testing/stepping_file_system.h"
#include "testing/temp_data_dir.h"
#include "tests/employee/deletion_fixture.h"

namespace {

using testing_support::SampleEmployee;
using testing_support::SamplePayroll;
using testing_support::TempDataDir;

constexpr char kBase[] = "DEMO";
constexpr char kBackupFolder[] = "AutoBackup/Vodrix-DEMO-20200316-0900-00000";

// The real file system, whose process is killed just before its n-th step
// that changes a file (a write, a flush, a rename, a removal, a cut or a
// copy), counted once armed. `before_kill` clears what belongs to the
// test's own fixture, not to the data directory.
class KillingFileSystem : public testing_support::SteppingFileSystem {
 public:
  KillingFileSystem(std::filesystem::path root, int kill_at, std::function<void()> before_kill)
      : SteppingFileSystem(std::move(root)),
        kill_at_(kill_at),
        before_kill_(std::move(before_kill)) {}

  void Arm() { armed_ = true; }

 private:
  void Step() override {
    if (!armed_ || ++steps_ != kill_at_) return;
    before_kill_();
    ::kill(::getpid(), SIGKILL);
  }

  int kill_at_;
  std::function<void()> before_kill_;
  bool armed_ = false;
  int steps_ = 0;
};

// Employee 1 with three periods, to be deleted; employee 2 with one; the
// children file and the files beside the records.
void Prepare(TempDataDir& dir) {
  testing_support::WriteEmployeeFile(dir.fs(), kBase,
                                     std::vector{SampleEmployee(1), SampleEmployee(2)});
  testing_support::WritePayrollFile(
      dir.fs(), kBase,
      std::vector{SamplePayroll(1, 1, 2020), SamplePayroll(2, 1, 2020), SamplePayroll(1, 2, 2020),
                  SamplePayroll(1, 3, 2020)});
  deletion_fixture::PrepareBesideTheRecords(dir);
}

std::string Bytes(const store::EmployeeRecord& e) { return *store::EncodeEmployeeRecord(e); }
std::string Bytes(const store::PayrollRecord& p) { return *store::EncodePayrollRecord(p); }

store::EmployeeRecord ChangedEmployee2() {
  store::EmployeeRecord e = SampleEmployee(2);
  e.fam_name = "Öttl";
  return e;
}

// What breaks the rule in the employee file `per` and the payroll file
// `abr`: employee 1 and his three periods are there or gone together,
// employee 2 and his period stay (or as the writer changed them). Empty
// when nothing does.
std::string Broken(const std::string& per, const std::string& abr) {
  if (per.size() % store::kEmployeeRecordSize != 0 || abr.size() % store::kPayrollRecordSize != 0) {
    return "a file holds a part of a record";
  }
  std::vector<std::string> employee1;
  std::vector<std::string> employee2;
  for (std::size_t at = 0; at < per.size(); at += store::kEmployeeRecordSize) {
    const std::string record = per.substr(at, store::kEmployeeRecordSize);
    (store::GetInt32(record, 0) == 1 ? employee1 : employee2).push_back(record);
  }
  std::vector<std::string> periods1;
  std::vector<std::string> periods2;
  for (std::size_t at = 0; at < abr.size(); at += store::kPayrollRecordSize) {
    const std::string record = abr.substr(at, store::kPayrollRecordSize);
    (store::PayrollKeyOf(record).pers_nr == 1 ? periods1 : periods2).push_back(record);
  }
  const std::vector<std::string> all_of_1 = {Bytes(SamplePayroll(1, 1, 2020)),
                                             Bytes(SamplePayroll(1, 2, 2020)),
                                             Bytes(SamplePayroll(1, 3, 2020))};
  if (employee1.size() > 1 || (employee1.size() == 1 && employee1[0] != Bytes(SampleEmployee(1)))) {
    return "employee 1 is changed";
  }
  if (!periods1.empty() && periods1 != all_of_1) return "a part of employee 1's periods is left";
  if (employee1.empty() != periods1.empty()) {
    return employee1.empty() ? "employee 1 is gone, his periods stay"
                             : "employee 1 stays, his periods are gone";
  }
  if (employee2.size() != 1 ||
      (employee2[0] != Bytes(SampleEmployee(2)) && employee2[0] != Bytes(ChangedEmployee2()))) {
    return "employee 2 is lost or changed";
  }
  if (periods2.empty() || periods2[0] != Bytes(SamplePayroll(2, 1, 2020))) {
    return "employee 2's period is lost";
  }
  return "";
}

// Broken, and beside the records: where employee 1 is gone, nothing of
// him stands there either; where he stays, all of it.
std::string BrokenIn(const TempDataDir& dir) {
  const std::string per = dir.Read("DEMO.PER");
  if (auto broken = Broken(per, dir.Read("DEMO.ABR")); !broken.empty()) return broken;
  const bool kept = per.size() == 2 * store::kEmployeeRecordSize;
  if (auto broken = deletion_fixture::BrokenBesideTheRecords(dir, kept); !broken.empty()) {
    return broken;
  }
  if (!kept && !deletion_fixture::OwnStanding(dir).empty()) {
    return deletion_fixture::OwnStanding(dir)[0] + " of employee 1 stays after him";
  }
  return "";
}

// The journals left in the data directory.
std::vector<std::string> Journals(const TempDataDir& dir) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (name.ends_with(".JNL")) found.push_back(name);
  }
  return found;
}

// Runs the employee window's deletion of employee 1 on `dir` in a child
// process killed just before its `kill_at`-th step; true when it was
// killed, false when the deletion ran through before that step.
bool DeleteKilledAt(const TempDataDir& dir, int kill_at) {
  const pid_t child = ::fork();
  if (child == 0) {
    testing_support::ProgramFixture program;
    const auto clear_fixture = [&] {
      std::filesystem::remove_all(program.dir().path());
      std::filesystem::remove_all(program.lock_dir());
    };
    KillingFileSystem fs(dir.path(), kill_at, clear_fixture);
    program.UseFileSystem(&fs);
    payroll::TPersForm& w = *program.context().windows().PersForm;
    w.SelectEmployee(1);
    for (const char* answer : {"yes", "yes", "ok", "ok"}) program.dialogs().Queue(answer);
    fs.Arm();
    w.Button5Click();
    const bool deleted = !store::RecordFileHasId(fs, kBase, store::kEmployeeExtension, 1).value;
    clear_fixture();
    ::_exit(deleted ? 0 : 3);
  }
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the deletion ended otherwise than killed or done, status " << status;
  return false;
}

// "Lohndaten freigeben": the backup, then the release of what the killed
// program left. Whatever is left breaks the rule too.
std::string Release(TempDataDir& dir) {
  const platform::FixedClock clock({2020, 3, 16, 9, 0, 0, 0, 0});
  if (auto backup = store::AutoBackup(dir.fs(), clock, kBase); !backup) return backup.message();
  const std::string folder = std::string(kBackupFolder) + "/";
  if (auto broken = Broken(dir.Read(folder + "DEMO.PER"), dir.Read(folder + "DEMO.ABR"));
      !broken.empty()) {
    return "in the backup: " + broken;
  }
  std::filesystem::remove_all(dir.path() / "AutoBackup");
  const store::MarkersReleased released = shell::DeleteEmployerMarkers(dir.fs(), kBase);
  if (!released.all_gone()) return "the release leaves something behind";
  if (!Journals(dir).empty()) return "the release leaves " + Journals(dir)[0];
  return "";
}

// The next program's access; what went wrong, empty when nothing did.
struct Access {
  const char* name;
  std::function<std::string(TempDataDir&)> run;
  // What its change left that must stay; nothing for a reader.
  std::function<bool(TempDataDir&)> kept;
};

std::string Failed(bool done) { return done ? "" : "the access fails"; }

std::vector<Access> Accesses() {
  return {
      {"a read of the employee file",
       [](TempDataDir& dir) {
         return Failed(store::RecordFileHasId(dir.fs(), kBase, store::kEmployeeExtension, 2).value);
       },
       nullptr},
      {"a read of the payroll file",
       [](TempDataDir& dir) {
         return Failed(store::LoadPayrollRecord(dir.fs(), kBase, store::kPayrollExtension,
                                                {2, 2020, 1, 0}, false)
                           .value.has_value());
       },
       nullptr},
      {"a save of another employee",
       [](TempDataDir& dir) {
         return Failed(store::RecordFileSave(dir.fs(), kBase, store::kEmployeeExtension,
                                             Bytes(ChangedEmployee2()), true)
                           .value);
       },
       [](TempDataDir& dir) {
         return store::RecordFileRead(dir.fs(), kBase, store::kEmployeeExtension, 2).value ==
                Bytes(ChangedEmployee2());
       }},
      {"a new period of another employee",
       [](TempDataDir& dir) {
         return Failed(store::SaveNewPayrollRecord(dir.fs(), kBase, store::kPayrollExtension,
                                                   Bytes(SamplePayroll(2, 4, 2020)))
                           .done());
       },
       [](TempDataDir& dir) {
         return store::PayrollRecordExists(dir.fs(), kBase, store::kPayrollExtension,
                                           {2, 2020, 4, 0})
             .value;
       }},
      {"the start",
       [](TempDataDir& dir) {
         std::vector<std::string> told = shell::RemoveTemporariesOfEndedPrograms(dir.fs());
         if (auto unsettled = shell::SettleChangesOfEndedPrograms(dir.fs(), kBase, &told)) {
           told.push_back(*unsettled);
         }
         return told.empty() ? "" : "the start tells: " + told[0];
       },
       nullptr},
      {"the release", Release, nullptr},
  };
}

TEST(DeletionKillTest, TheEmployeeAndHisPeriodsStayOrGoTogetherAfterAKillAtAnyStep) {
  constexpr int kMostSteps = 200;
  int kill_at = 1;
  for (; kill_at <= kMostSteps; ++kill_at) {
    SCOPED_TRACE("killed before step " + std::to_string(kill_at));
    TempDataDir killed;
    Prepare(killed);
    if (!DeleteKilledAt(killed, kill_at)) {
      EXPECT_EQ(BrokenIn(killed), "");
      EXPECT_NE(killed.Read("DEMO.PER").size(), 2 * store::kEmployeeRecordSize);
      break;
    }
    for (const Access& access : Accesses()) {
      SCOPED_TRACE(std::string("then ") + access.name);
      TempDataDir dir;
      std::filesystem::copy(killed.path(), dir.path(),
                            std::filesystem::copy_options::recursive |
                                std::filesystem::copy_options::overwrite_existing);
      store::ForgetSessionFiles();
      EXPECT_EQ(access.run(dir), "");
      EXPECT_EQ(BrokenIn(dir), "");
      // Then the release, which must find nothing it cannot settle.
      EXPECT_EQ(Release(dir), "");
      EXPECT_EQ(BrokenIn(dir), "");
      if (access.kept) {
        store::ForgetSessionFiles();
        EXPECT_TRUE(access.kept(dir)) << "the access's change is lost";
      }
    }
  }
  EXPECT_LE(kill_at, kMostSteps) << "the deletion never ran through";
  EXPECT_GT(kill_at, 4) << "the deletion took too few steps to be the one meant";
}

}  // namespace
