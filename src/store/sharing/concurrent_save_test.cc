// A save in place by one program while another program reads the same
// file: the writer runs in a child process and stops at one step of its
// save until the reader in this process is done. Whatever the step, the
// writer's save stays in the file and the reader leaves every file as it
// found it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/clock.h"
#include "store/data_folder/auto_backup.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_file.h"
#include "store/records/payroll_store.h"
#include "store/sharing/record_journal.h"
#include "store/sharing/session_files.h"
#include "testing/failing_file_system.h"
#include "testing/held_step.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::SampleChild;
using testing_support::SampleLocation;
using testing_support::TempDataDir;

constexpr char kBase[] = "ACME";
constexpr char kBackupFolder[] = "AutoBackup/Vodrix-ACME-20200305-0804-09007";

// Where the writer stops.
enum class Pause { kBeforeJournal, kBeforeRecord, kBeforeRemoval, kAfterSave };

const char* NameOf(Pause pause) {
  switch (pause) {
    case Pause::kBeforeJournal:
      return "before the journal is written";
    case Pause::kBeforeRecord:
      return "between the journal and the record";
    case Pause::kBeforeRemoval:
      return "between the record and the journal's removal";
    case Pause::kAfterSave:
      return "after the save";
  }
  return "";
}

// The real file system, which stops before the chosen step of a save
// (writing the journal, writing the record, removing the journal):
// HeldStep with `paused_fd` and `go_fd`.
class PausingFileSystem : public platform::LocalFileSystem {
 public:
  PausingFileSystem(std::filesystem::path root, std::string data_file, Pause pause, int paused_fd,
                    int go_fd)
      : LocalFileSystem(std::move(root)),
        data_file_(std::move(data_file)),
        pause_(pause),
        held_(paused_fd, go_fd) {}

  // Stops here (for kAfterSave, which no step marks).
  void Wait() { held_.Hold(); }

 protected:
  std::ptrdiff_t WriteStep(int fd, const char* data, std::size_t size) override {
    const std::string path = testing_support::PathOfDescriptor(fd);
    if (pause_ == Pause::kBeforeJournal && IsJournal(path)) Wait();
    if (pause_ == Pause::kBeforeRecord && path.ends_with("/" + data_file_)) Wait();
    return LocalFileSystem::WriteStep(fd, data, size);
  }
  int RemoveStep(int folder, const std::string& name) override {
    if (pause_ == Pause::kBeforeRemoval && IsJournal("/" + name)) Wait();
    return LocalFileSystem::RemoveStep(folder, name);
  }

 private:
  bool IsJournal(const std::string& path) const {
    return path.ends_with("/" + JournalName(data_file_));
  }

  std::string data_file_;
  Pause pause_;
  testing_support::HeldStep held_;
};

// One file saved in place: its name, how to prepare it, and the save.
struct SavedFile {
  const char* name;
  std::function<void(platform::FileSystem&)> prepare;
  std::function<bool(platform::FileSystem&)> save;
  // The record the save replaces, as a reader of this file returns it
  // (nothing when the reader failed).
  std::function<std::optional<std::string>(platform::FileSystem&)> read;
};

RecordBytes ChangedEmployee() {
  EmployeeRecord employee = testing_support::SampleEmployee(3);
  employee.fam_name = "Öttl";
  return *EncodeEmployeeRecord(employee);
}

RecordBytes ChangedPeriod() {
  PayrollRecord period = testing_support::SamplePayroll(3, 2, 2020);
  period.lohnsteuer_betrag += 7;
  return *EncodePayrollRecord(period);
}

// A save of the module's file under its marker.
bool SaveModuleRecord(platform::FileSystem& fs, const ModuleFileKind& kind,
                      const RecordBytes& record) {
  ModuleRecordFile file(fs, kBase, kind);
  auto marker = file.TakeMarker(kMarkerTextSave);
  return marker.ok() && file.Save(*marker, record).done();
}

std::vector<SavedFile> SavedFiles() {
  return {
      {"ACME.PER",
       [](platform::FileSystem& fs) {
         const EmployeeRecord employees[] = {testing_support::SampleEmployee(1),
                                             testing_support::SampleEmployee(3)};
         testing_support::WriteEmployeeFile(fs, kBase, employees);
       },
       [](platform::FileSystem& fs) {
         return RecordFileSave(fs, kBase, kEmployeeExtension, ChangedEmployee(), true).value;
       },
       [](platform::FileSystem& fs) -> std::optional<std::string> {
         auto read = RecordFileRead(fs, kBase, kEmployeeExtension, 3);
         if (!read.value) return std::nullopt;
         return *read.value;
       }},
      {"ACME.ABR",
       [](platform::FileSystem& fs) {
         std::vector<PayrollRecord> periods;
         for (std::int32_t month : {1, 2, 3}) {
           periods.push_back(testing_support::SamplePayroll(3, month, 2020));
         }
         testing_support::WritePayrollFile(fs, kBase, periods);
       },
       [](platform::FileSystem& fs) {
         return SavePayrollRecord(fs, kBase, kPayrollExtension, ChangedPeriod(), true).value;
       },
       [](platform::FileSystem& fs) -> std::optional<std::string> {
         auto read = LoadPayrollRecord(fs, kBase, kPayrollExtension, {3, 2020, 2, 0}, false);
         if (!read.value) return std::nullopt;
         return *EncodePayrollRecord(*read.value);
       }},
      {"ACME.KIN",
       [](platform::FileSystem& fs) {
         ASSERT_TRUE(fs.WriteAtomic("ACME.KIN", EncodeChildRecord(SampleChild(1, "Müller")) +
                                                    EncodeChildRecord(SampleChild(2, "Huber"))));
       },
       [](platform::FileSystem& fs) {
         return SaveModuleRecord(fs, kChildrenFileKind,
                                 EncodeChildRecord(SampleChild(2, "Gruber")));
       },
       [](platform::FileSystem& fs) -> std::optional<std::string> {
         auto read = ReadChildrenFile(fs, kBase);
         if (!read.done() || read.value.size() != 2) return std::nullopt;
         return EncodeChildRecord(read.value[1]);
       }},
      {"ACME.STO",
       [](platform::FileSystem& fs) {
         ASSERT_TRUE(
             fs.WriteAtomic("ACME.STO", EncodeLocationRecord(SampleLocation(1, "Wien")) +
                                            EncodeLocationRecord(SampleLocation(2, "Graz"))));
       },
       [](platform::FileSystem& fs) {
         return SaveModuleRecord(fs, kLocationsFileKind,
                                 EncodeLocationRecord(SampleLocation(2, "Gmünd")));
       },
       [](platform::FileSystem& fs) -> std::optional<std::string> {
         auto read = ReadLocationsFile(fs, kBase);
         if (!read.done() || read.value.size() != 2) return std::nullopt;
         return EncodeLocationRecord(read.value[1]);
       }},
  };
}

// Every file below the data directory but the backups, each with its
// size and a hash of its bytes (short enough to print).
std::map<std::string, std::string> DataFiles(const TempDataDir& dir) {
  std::map<std::string, std::string> files;
  for (const auto& [name, bytes] : testing_support::FilesBelow(dir.path())) {
    if (name.starts_with("AutoBackup/")) continue;
    files[name] = std::to_string(bytes.size()) + " bytes, hash " +
                  std::to_string(std::hash<std::string>()(bytes));
  }
  return files;
}

// The bytes of the file before and after the save, learnt from a run
// without anyone in between.
struct States {
  std::string before;
  std::string after;
};

States StatesOf(const SavedFile& file) {
  TempDataDir dir;
  file.prepare(dir.fs());
  States states{dir.Read(file.name), ""};
  EXPECT_TRUE(file.save(dir.fs())) << file.name;
  states.after = dir.Read(file.name);
  EXPECT_NE(states.before, states.after) << file.name;
  return states;
}

// The record at the saved position in either state.
std::string RecordOf(const std::string& bytes, std::size_t record_size) {
  return bytes.substr(record_size, record_size);
}

// Which state `seen` is: "before", "after" or "torn".
std::string StateOf(const std::string& seen, const std::string& before, const std::string& after) {
  if (seen == before) return "before";
  return seen == after ? "after" : "torn";
}

// What a reader running in the middle of a save may do: read, and answer
// whether what it got is the file before or after the save.
using Reader = std::function<void(TempDataDir& dir, const SavedFile& file, const States& states)>;

// Runs `file`'s save in a child process that stops at `pause`, runs
// `reader` there, lets the save go on, and checks that the save was
// reported done and stays in the file, and that the reader changed no
// file.
void RunInterleaved(const SavedFile& file, Pause pause, const Reader& reader) {
  SCOPED_TRACE(std::string(file.name) + ", reader " + NameOf(pause));
  const States states = StatesOf(file);
  TempDataDir dir;
  file.prepare(dir.fs());
  ForgetSessionFiles();
  int paused[2];
  int go[2];
  ASSERT_EQ(::pipe(paused), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(paused[0]);
    ::close(go[1]);
    PausingFileSystem writer(dir.path(), file.name, pause, paused[1], go[0]);
    const bool saved = file.save(writer);
    if (pause == Pause::kAfterSave) writer.Wait();
    ::_exit(saved ? 0 : 1);
  }
  ::close(paused[1]);
  ::close(go[0]);
  char byte = 0;
  const bool stopped = ::read(paused[0], &byte, 1) == 1;
  EXPECT_TRUE(stopped) << "the writer never came to the step";
  const auto files_before = DataFiles(dir);
  reader(dir, file, states);
  EXPECT_EQ(DataFiles(dir), files_before) << "the reader changed a file";
  if (stopped) {
    ASSERT_EQ(::write(go[1], "g", 1), 1);
  }
  ::close(go[1]);
  ::close(paused[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save was not reported done";
  EXPECT_EQ(StateOf(dir.Read(file.name), states.before, states.after), "after")
      << "the save is not in the file";
  EXPECT_FALSE(dir.Exists(JournalName(file.name)));
}

constexpr Pause kPauses[] = {Pause::kBeforeJournal, Pause::kBeforeRecord, Pause::kBeforeRemoval,
                             Pause::kAfterSave};

std::size_t RecordSizeOf(const SavedFile& file) {
  return std::string(file.name).ends_with(".ABR") ? kPayrollRecordSize : kEmployeeRecordSize;
}

// The employee window, a report, the L16 file, the municipal-tax return:
// each reads its file through the session's kept files.
TEST(ConcurrentSaveTest, ASessionReaderInTheMiddleOfASaveNeitherUndoesNorChangesIt) {
  for (const SavedFile& file : SavedFiles()) {
    for (const Pause pause : kPauses) {
      RunInterleaved(file, pause, [](TempDataDir& dir, const SavedFile& f, const States& states) {
        const auto record = f.read(dir.fs());
        ASSERT_TRUE(record.has_value());
        const std::size_t size = RecordSizeOf(f);
        EXPECT_NE(StateOf(*record, RecordOf(states.before, size), RecordOf(states.after, size)),
                  "torn");
      });
    }
  }
}

TEST(ConcurrentSaveTest, AWholeReadInTheMiddleOfASaveSeesTheFileBeforeOrAfterIt) {
  for (const SavedFile& file : SavedFiles()) {
    for (const Pause pause : kPauses) {
      RunInterleaved(file, pause, [](TempDataDir& dir, const SavedFile& f, const States& states) {
        auto records = RecordFile(dir.fs(), f.name, RecordSizeOf(f)).Load();
        ASSERT_TRUE(records.ok()) << records.message();
        std::string bytes;
        for (const auto& record : *records) bytes += record;
        EXPECT_NE(StateOf(bytes, states.before, states.after), "torn");
      });
    }
  }
}

// The backup at the end of another program copies the file as a reader
// would see it and leaves the file and the journal alone. The children
// file is not backed up.
TEST(ConcurrentSaveTest, TheAutomaticBackupInTheMiddleOfASaveCopiesAWholeStateAndChangesNothing) {
  for (const SavedFile& file : SavedFiles()) {
    if (std::string(file.name) == "ACME.KIN") continue;
    for (const Pause pause : kPauses) {
      RunInterleaved(file, pause, [](TempDataDir& dir, const SavedFile& f, const States& states) {
        const platform::FixedClock clock({2020, 3, 5, 8, 4, 9, 7, 4});
        ASSERT_TRUE(AutoBackup(dir.fs(), clock, kBase));
        const std::string copy = dir.Read(std::string(kBackupFolder) + "/" + f.name);
        EXPECT_NE(StateOf(copy, states.before, states.after), "torn");
      });
    }
  }
}

// A new period added while another program reads the payroll file or
// backs it up: the reader gets the file before or after the addition,
// never a part of the record, and the period stays.
TEST(ConcurrentSaveTest, AReaderInTheMiddleOfAnAdditionSeesTheFileBeforeOrAfterIt) {
  const SavedFile added = {
      "ACME.ABR",
      [](platform::FileSystem& fs) {
        std::vector<PayrollRecord> periods;
        for (std::int32_t month : {1, 2}) {
          periods.push_back(testing_support::SamplePayroll(3, month, 2020));
        }
        testing_support::WritePayrollFile(fs, kBase, periods);
      },
      [](platform::FileSystem& fs) {
        const RecordBytes march = *EncodePayrollRecord(testing_support::SamplePayroll(3, 3, 2020));
        return SaveNewPayrollRecord(fs, kBase, kPayrollExtension, march).done();
      },
      nullptr};
  for (const Pause pause : kPauses) {
    RunInterleaved(added, pause, [](TempDataDir& dir, const SavedFile& f, const States& states) {
      ForgetSessionFiles();
      auto kept = PayrollFile::Read(dir.fs(), f.name);
      ASSERT_TRUE(kept.ok()) << kept.message();
      EXPECT_NE(StateOf(kept->ToBlock().bytes(), states.before, states.after), "torn");
      auto records = RecordFile(dir.fs(), f.name, kPayrollRecordSize).LoadBlock();
      ASSERT_TRUE(records.ok()) << records.message();
      EXPECT_NE(StateOf(records->bytes(), states.before, states.after), "torn");
      const platform::FixedClock clock({2020, 3, 5, 8, 4, 9, 7, 4});
      ASSERT_TRUE(AutoBackup(dir.fs(), clock, kBase));
      const std::string copy = dir.Read(std::string(kBackupFolder) + "/" + f.name);
      EXPECT_NE(StateOf(copy, states.before, states.after), "torn");
    });
  }
}

}  // namespace
}  // namespace store
