// Two programs on one employee file, each in its own process: two
// programs saving different employees at the same moment wait their turn
// instead of refusing each other.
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
#include "store/sharing/session_files.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;

constexpr char kBase[] = "ACME";
constexpr char kFile[] = "ACME.PER";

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

// The real file system with a slow disk: every flush takes a few
// milliseconds, so that two programs meet on the employee marker.
class SlowFlushFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

 protected:
  int FlushStep(int fd) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return LocalFileSystem::FlushStep(fd);
  }
};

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
    SlowFlushFileSystem own(dir.path());
    int refused = 0;
    for (int round = 0; round < kRounds; ++round) {
      auto marker = TakeMarkers(own, kBase, {kMarkerEmployee}, kMarkerTextData);
      const bool saved =
          marker.ok() && RecordFileSave(own, kBase, kEmployeeExtension,
                                        Bytes(Employee(pers_nr, StreetOf(pers_nr, round))), true)
                             .done();
      refused += saved ? 0 : 1;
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
