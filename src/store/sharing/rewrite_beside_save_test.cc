// Two programs on one employee file, each in its own process. A whole
// rewrite (deleting or adding an employee) and a save of another employee
// in place exclude each other from the rewrite's read to its rename, so a
// save is never reported done and then lost with the old file: neither when
// a release of the data runs meanwhile, nor for programs that take no
// marker. And two programs saving different employees at the same moment
// wait their turn instead of refusing each other.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_store.h"
#include "store/sharing/lock_marker.h"
#include "store/sharing/record_journal.h"
#include "store/sharing/session_files.h"
#include "testing/failing_file_system.h"
#include "testing/held_step.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;

constexpr char kBase[] = "ACME";
constexpr char kFile[] = "ACME.PER";

// The real file system, which stops the rewrite of kFile once, between
// its read and its rename (HeldStep).
class RenameStoppingFileSystem : public platform::LocalFileSystem {
 public:
  RenameStoppingFileSystem(std::filesystem::path root, int stopped_fd, int go_fd)
      : LocalFileSystem(std::move(root)), held_(stopped_fd, go_fd) {}

 protected:
  int RenameStep(int from_folder, const std::string& from, int to_folder,
                 const std::string& to) override {
    if (to == kFile) held_.Hold();
    return LocalFileSystem::RenameStep(from_folder, from, to_folder, to);
  }

 private:
  testing_support::HeldStep held_;
};

EmployeeRecord Employee(std::int32_t pers_nr, const std::string& street) {
  EmployeeRecord employee = testing_support::SampleEmployee(pers_nr);
  employee.strasse = street;
  return employee;
}

RecordBytes Bytes(const EmployeeRecord& employee) { return *EncodeEmployeeRecord(employee); }

// The street of each employee in the file, "-" for one that is missing.
std::string StreetsIn(platform::FileSystem& fs, std::initializer_list<std::int32_t> numbers) {
  std::string streets;
  for (const std::int32_t n : numbers) {
    auto read = RecordFileRead(fs, kBase, kEmployeeExtension, n);
    streets += (read.value ? DecodeEmployeeRecord(*read.value).strasse : "-") + ";";
  }
  return streets;
}

// The other employee's save, as the employee window makes it: under the
// employee marker when `marker`, else as a program that takes none. ""
// when reported done, else its message.
std::string SaveEmployee2(platform::FileSystem& fs, bool marker) {
  std::optional<MarkerGuard> guard;
  if (marker) {
    auto taken = TakeMarkers(fs, kBase, {kMarkerEmployee}, kMarkerTextData);
    if (!taken) return taken.message();
    guard.emplace(std::move(*taken));
  }
  auto saved =
      RecordFileSave(fs, kBase, kEmployeeExtension, Bytes(Employee(2, "Neugasse 2")), true);
  if (saved.done()) return "";
  std::string text;
  for (const std::string& m : saved.messages) text += m;
  return text.empty() ? "ohne Meldung abgelehnt" : text;
}

struct Rewrite {
  const char* name;
  bool deletion;  // else employee 3 is added
  bool markers;   // under the markers of the employee window, and released
};

// Runs the rewrite in a child that stops before its rename; meanwhile a
// release of the data runs here (with markers) and employee 2 is saved,
// on a thread so that the rewrite goes on while the save may wait; the
// save's outcome.
std::string RunBesideRewrite(TempDataDir& dir, const Rewrite& c) {
  int stopped[2];
  int go[2];
  if (::pipe(stopped) != 0 || ::pipe(go) != 0) return "no pipe";
  const pid_t child = ::fork();
  if (child < 0) return "no fork";
  if (child == 0) {
    ::close(stopped[0]);
    ::close(go[1]);
    ForgetSessionFiles();
    RenameStoppingFileSystem fs(dir.path(), stopped[1], go[0]);
    std::optional<MarkerGuard> markers;
    if (c.markers) {
      auto taken = TakeEmployeeDeletionMarkers(fs, kBase);
      if (!taken) ::_exit(7);
      markers.emplace(std::move(*taken));
    }
    const bool done = c.deletion
                          ? RecordFileDeleteId(fs, kBase, kEmployeeExtension, 1, false, true).done()
                          : RecordFileInsertSorted(fs, kBase, kEmployeeExtension,
                                                   Bytes(Employee(3, "Drei")), false)
                                .done();
    markers.reset();
    ::_exit(done ? 0 : 8);
  }
  ::close(stopped[1]);
  ::close(go[0]);
  char byte = 0;
  EXPECT_EQ(::read(stopped[0], &byte, 1), 1) << "the rewrite never came to its rename";
  ForgetSessionFiles();
  if (c.markers) {
    (void)ReleaseMarkers(dir.fs(), kBase, {kMarkerEmployee, kMarkerPayroll});
    EXPECT_TRUE(dir.Exists("ACME.SPE")) << "the marker of a running program was released";
  }
  std::string outcome;
  std::thread save([&] { outcome = SaveEmployee2(dir.fs(), c.markers); });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(::write(go[1], "g", 1), 1);
  save.join();
  ::close(go[1]);
  ::close(stopped[0]);
  int status = 0;
  EXPECT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the rewrite failed";
  return outcome;
}

TEST(RewriteBesideSaveTest, ASaveBesideAWholeRewriteIsRefusedOrLandsInTheNewFile) {
  const Rewrite cases[] = {
      {"deletion under markers, with a release", true, true},
      {"addition under markers, with a release", false, true},
      {"deletion without markers", true, false},
      {"addition without markers", false, false},
  };
  for (const Rewrite& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    dir.Write(kFile, Bytes(Employee(1, "Eins")) + Bytes(Employee(2, "Altgasse 2")));
    const std::string outcome = RunBesideRewrite(dir, c);
    ForgetSessionFiles();
    const std::string streets = StreetsIn(dir.fs(), {1, 2, 3});
    const std::string rewritten = c.deletion ? "-;" : "Eins;";
    const std::string added = c.deletion ? "-;" : "Drei;";
    if (outcome.empty()) {
      EXPECT_EQ(streets, rewritten + "Neugasse 2;" + added) << "a save reported done was lost";
    } else {
      EXPECT_EQ(streets, rewritten + "Altgasse 2;" + added) << outcome;
    }
    EXPECT_FALSE(dir.Exists(JournalName(kFile)));
    EXPECT_FALSE(dir.Exists("ACME.SPE"));
    EXPECT_FALSE(dir.Exists("ACME.SAB"));
  }
}

std::string StreetOf(int program, int round) {
  return "Gasse " + std::to_string(program) + "-" + std::to_string(round);
}

// Two clerks save different employees at the same moment, again and again:
// each waits out the other's marker, so every save lands.
TEST(RewriteBesideSaveTest, TwoProgramsSavingDifferentEmployeesBothLand) {
  constexpr int kRounds = 40;
  TempDataDir dir;
  dir.Write(kFile, Bytes(Employee(1, "Eins")) + Bytes(Employee(2, "Zwei")));
  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> programs;
  for (const std::int32_t pers_nr : {1, 2}) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid != 0) {
      programs.push_back(pid);
      continue;
    }
    ::close(start[1]);
    char byte = 0;
    if (::read(start[0], &byte, 1) != 0) ::_exit(101);  // both start when the pipe closes
    ForgetSessionFiles();
    testing_support::SlowFlushFileSystem own(dir.path());
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
      auto marker = TakeMarkers(own, kBase, {kMarkerEmployee}, kMarkerTextData);
      const bool saved =
          marker.ok() && RecordFileSave(own, kBase, kEmployeeExtension,
                                        Bytes(Employee(pers_nr, StreetOf(pers_nr, round))), true)
                             .done();
      refused += saved ? 0 : 1;
      // A clerk takes a moment between two saves; without it one program
      // could take the marker back before the other's next look, round
      // after round, and outlast its wait on a loaded machine.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::_exit(std::min(refused, 100));
  }
  ::close(start[0]);
  ::close(start[1]);
  for (const pid_t pid : programs) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "saves refused in program " << pid;
  }
  ForgetSessionFiles();
  EXPECT_EQ(StreetsIn(dir.fs(), {1, 2}),
            StreetOf(1, kRounds - 1) + ";" + StreetOf(2, kRounds - 1) + ";");
  EXPECT_FALSE(dir.Exists("ACME.SPE"));
}

}  // namespace
}  // namespace store
