// Files made anew where they are missing: a look for the file that fails
// (a read error of the disk or share, refused access) never has a new
// file written over the stored one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <limits>
#include <map>
#include <string>

#include "platform/clock.h"
#include "platform/files/file_errors.h"
#include "store/data_folder/auto_backup.h"
#include "store/data_folder/employer_deletion.h"
#include "store/data_folder/note_files.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/settings.h"
#include "store/data_folder/switch_file.h"
#include "store/record_files/incomplete_record.h"
#include "store/record_files/record_sizes.h"
#include "store/record_files/record_store.h"
#include "store/records/address_record.h"
#include "store/records/employee_store.h"
#include "store/records/location_record.h"
#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using ::testing::HasSubstr;

AddressRecord Address(std::int16_t number, const std::string& name) {
  AddressRecord record = ResetAddressTemplate();
  record.number = number;
  record.name = name;
  return record;
}

const platform::FixedClock& Clock() {
  static const platform::FixedClock clock({2020, 3, 16, 9, 30, 0});
  return clock;
}

// Two employers' files, their addresses, the program's settings and a
// protocol with one entry: what a data folder in use holds.
void PrepareStoredFiles(platform::FileSystem& fs) {
  for (const char* name : {"DEMO.PER", "DEMO.ABR"}) {
    ASSERT_TRUE(fs.WriteAtomic(name, std::string(kEmployeeRecordSize, 'x')));
  }
  ASSERT_TRUE(fs.WriteAtomic("DEMO.ADR", EncodeAddressRecord(Address(1, "Muster GmbH")) +
                                             EncodeAddressRecord(Address(3, "Lager Nord"))));
  auto settings = DefaultProgramSettings("qorb");
  ASSERT_TRUE(settings.ok());
  settings->last_employer = "DEMO";
  ASSERT_TRUE(fs.WriteAtomic(kProgramSettingsFile, EncodeProgramSettings(*settings)));
  RecordBytes global = DefaultGlobalSettings();
  global[0] = static_cast<char>(global[0] ^ 1);
  ASSERT_TRUE(fs.WriteAtomic(kGlobalSettingsFile, global));
  ASSERT_TRUE(AppendProtocolEntry(fs, Clock(), "DEMO", "Programmstart", 1, 0, 0));
}

platform::Status StatusOf(const StoreReply<bool>& reply) {
  if (reply.done()) return platform::Status::Ok();
  std::string told;
  for (const std::string& message : reply.messages) told += message + "\n";
  return platform::Status::Error(told);
}

// Calls `check` with a clean run of `what` (`run` with no read failing)
// and each run in which one of the reads of `file` it makes fails, with
// EIO and with EACCES; a failure other than the clean run's names the file
// (or its journal) and the cause. A Run has the step's `done` and the
// `reads` of the file it made.
template <typename Run>
void EveryReadFailing(const std::string& what, const std::string& file,
                      const std::function<Run(int err, int fail_at)>& run,
                      const std::function<void(const Run& clean, const Run& failed)>& check) {
  const Run clean = run(EIO, std::numeric_limits<int>::max());
  ASSERT_GT(clean.reads, 0) << what << " never looks at " << file;
  for (const int err : {EIO, EACCES}) {
    for (int fail_at = 1; fail_at <= clean.reads; ++fail_at) {
      SCOPED_TRACE(what + ", read " + std::to_string(fail_at) + " of " + file + ": " +
                   platform::OsErrorReason(err));
      const Run failed = run(err, fail_at);
      check(clean, failed);
      if (!failed.done.ok() && failed.done.message() != clean.done.message()) {
        EXPECT_THAT(failed.done.message(), HasSubstr("\"" + file));
        EXPECT_THAT(failed.done.message(), HasSubstr(platform::OsErrorReason(err)));
      }
    }
  }
}

TEST(FailedLookTest, AStoredFileWhoseLookFailsIsNeverWrittenOver) {
  const struct {
    const char* what;
    // The stored file looked for.
    std::string file;
    std::function<platform::Status(platform::FileSystem&)> act;
    // A file of the prepared ones that is missing ("" for none).
    std::string missing = "";
  } cases[] = {
      {"a new employee file of a name in use", "DEMO.PER",
       [](platform::FileSystem& fs) { return StatusOf(RecordFileCreate(fs, "DEMO", "PER")); }},
      {"a new employer of a name in use, its employees", "DEMO.PER",
       [](platform::FileSystem& fs) { return CreateEmployer(fs, "DEMO").status(); }},
      {"a new employer whose payroll file is missing, its address", "DEMO.ADR",
       [](platform::FileSystem& fs) { return CreateEmployer(fs, "DEMO").status(); }, "DEMO.ABR"},
      {"an address added", "DEMO.ADR",
       [](platform::FileSystem& fs) {
         return AddressRecordInsert(fs, "DEMO", Address(2, "Filiale"));
       }},
      {"the employer's address saved", "DEMO.ADR",
       [](platform::FileSystem& fs) {
         return SaveEmployerAddress(fs, "DEMO", Address(1, "Muster GmbH & Co KG"));
       }},
      {"the program's settings at a start", kProgramSettingsFile,
       [](platform::FileSystem& fs) { return LoadProgramSettings(fs, "qorb").status(); }},
      {"the global settings at a start", kGlobalSettingsFile,
       [](platform::FileSystem& fs) { return LoadProgramSettings(fs, "qorb").status(); }},
      {"a protocol entry", "DEMO.DSP",
       [](platform::FileSystem& fs) {
         return AppendProtocolEntry(fs, Clock(), "DEMO", "Dienstnehmer gespeichert", 1, 3, 0);
       }},
  };
  for (const auto& c : cases) {
    // What the action told, the reads of the file it made, and the file
    // after it.
    struct Run {
      platform::Status done;
      int reads = 0;
      std::string stored;
      std::string after;
    };
    const auto run = [&](int err, int fail_at) {
      testing_support::TempDataDir dir;
      PrepareStoredFiles(dir.fs());
      if (!c.missing.empty()) {
        EXPECT_TRUE(dir.fs().Remove(c.missing));
      }
      testing_support::LookFailingFileSystem fs(dir.path());
      Run out{platform::Status::Ok(), 0, dir.Read(c.file), {}};
      fs.ArmReads(c.file, err, fail_at);
      out.done = c.act(fs);
      out.reads = fs.steps();
      out.after = dir.Read(c.file);
      return out;
    };
    EveryReadFailing<Run>(c.what, c.file, run, [](const Run& clean, const Run& failed) {
      EXPECT_TRUE(failed.after == failed.stored ||
                  (failed.done.ok() && failed.after == clean.after))
          << "the stored file was written over";
    });
  }
}

// The program's settings as PrepareStoredFiles writes them, once.
const std::string& Settings() {
  static const std::string settings = [] {
    testing_support::TempDataDir dir;
    PrepareStoredFiles(dir.fs());
    return dir.Read(kProgramSettingsFile);
  }();
  return settings;
}

// Steps that remove, skip or choose something by whether a file is there:
// a look that fails ends the step, naming the file and the cause, and a
// step that says it is done left every file as it does without a failure.
TEST(FailedLookTest, ALookThatFailsEndsTheStepAndSkipsNothing) {
  const std::string switch_file = NoMunicipalAllowanceSwitch("DEMO");
  const std::string copy = "DEMO.ABR.20200316-093000.bak";
  const std::string note = "DEMO_PersNr_1_Notizen.TXT";
  const struct {
    const char* what;
    // The file looked for.
    std::string file;
    std::function<platform::Status(platform::FileSystem&)> act;
  } cases[] = {
      {"an employee's notes opened", note,
       [&](platform::FileSystem& fs) { return EnsureNoteFile(fs, note, "Notizen").status(); }},
      {"an incomplete record cut, beside a copy of that name", copy,
       [&](platform::FileSystem& fs) {
         return CutIncompleteRecord(fs, {"DEMO.ABR", kEmployeeRecordSize, kPayrollRecordSize},
                                    copy);
       }},
      {"an address replaced", "DEMO.ADR",
       [](platform::FileSystem& fs) {
         return AddressRecordReplace(fs, "DEMO", Address(3, "Lager Süd"));
       }},
      {"a location read", "DEMO.STO",
       [](platform::FileSystem& fs) {
         auto read = ReadLocationRecord(fs, "DEMO", "STO", 7);
         if (!read.done()) return StatusOf(Carry(std::move(read), false));
         if (!read.value) return platform::Status::Error("no location 7");
         return platform::Status::Ok();
       }},
      {"the municipal allowance's switch", switch_file,
       [&](platform::FileSystem& fs) {
         auto on = LookForSwitch(fs, switch_file);
         if (!on) return on.status();
         return *on ? platform::Status::Ok() : platform::Status::Error("the switch is off");
       }},
      {"a switch cleared", switch_file,
       [&](platform::FileSystem& fs) { return ClearSwitch(fs, switch_file); }},
      {"the backup to the drive it names", kBackupPathFile,
       [](platform::FileSystem& fs) { return AutoBackup(fs, Clock(), "DEMO"); }},
      {"the backup of the employee file", "DEMO.PER",
       [](platform::FileSystem& fs) { return AutoBackup(fs, Clock(), "DEMO"); }},
      {"an employer deleted", "DEMO.PER",
       [](platform::FileSystem& fs) { return DeleteEmployer(fs, "DEMO", Clock().Now()).status(); }},
  };
  for (const auto& c : cases) {
    // What the step told, the reads of the file it made, and the files
    // after it.
    struct Run {
      platform::Status done;
      int reads = 0;
      std::map<std::string, std::string> files;
    };
    const auto run = [&](int err, int fail_at) {
      testing_support::TempDataDir dir;
      PrepareStoredFiles(dir.fs());
      // The same bytes in every run: its password's salt is drawn anew.
      dir.Write(kProgramSettingsFile, Settings());
      LocationRecord location;
      location.number = 7;
      location.name = "Lager Linz";
      dir.Write("DEMO.STO", EncodeLocationRecord(location));
      dir.Write(note, "Notizen von gestern");
      dir.Write(copy, "die Kopie von gestern");
      dir.Write(switch_file, "DEMO ohne Freibetrag für KommSt berechnen");
      dir.Write(kBackupPathFile, "Laufwerk/");
      EXPECT_TRUE(dir.fs().MakeDirectories("Laufwerk"));
      testing_support::LookFailingFileSystem fs(dir.path());
      fs.ArmReads(c.file, err, fail_at);
      Run out{c.act(fs), fs.steps(), {}};
      out.files = testing_support::FilesBelow(dir.path());
      return out;
    };
    EveryReadFailing<Run>(c.what, c.file, run, [](const Run& clean, const Run& failed) {
      if (failed.done.ok()) {
        EXPECT_TRUE(failed.files == clean.files) << "done, but not as without the failure";
      }
    });
  }
}

// The start checks that the last employer's files are there: a look that
// fails is told, naming the file, never taken for a missing employer
// (which would open "DEMO" instead) or for one to be made anew.
TEST(FailedLookTest, TheStartTellsAFailedLookAtTheLastEmployersFiles) {
  for (const std::string employer : {"DEMO", "ACME"}) {
    for (const std::string& file : {employer + ".PER", employer + ".ABR"}) {
      const auto run = [&](int err, int fail_at, int* looks) {
        testing_support::TempDataDir dir;
        PrepareStoredFiles(dir.fs());
        for (const char* ext : {".PER", ".ABR"}) {
          EXPECT_TRUE(dir.fs().WriteAtomic(employer + ext, std::string(kEmployeeRecordSize, 'x')));
        }
        auto settings = DefaultProgramSettings("qorb");
        EXPECT_TRUE(settings.ok());
        EXPECT_TRUE(SaveLastEmployerSettings(dir.fs(), *settings, employer));
        testing_support::LookFailingFileSystem fs(dir.path());
        fs.ArmLooks(file, err, fail_at);
        auto loaded = LoadProgramSettings(fs, "qorb");
        *looks = fs.steps();
        return loaded;
      };
      int looks = 0;
      const auto clean = run(EIO, std::numeric_limits<int>::max(), &looks);
      ASSERT_TRUE(clean.ok()) << clean.message();
      ASSERT_EQ(clean->employer, employer);
      ASSERT_EQ(clean->messages, std::vector<std::string>());
      ASSERT_GT(looks, 0) << "the start never looks at " << file;
      for (const int err : {EIO, EACCES}) {
        for (int fail_at = 1; fail_at <= looks; ++fail_at) {
          SCOPED_TRACE(file + ", look " + std::to_string(fail_at) + ": " +
                       platform::OsErrorReason(err));
          int unused = 0;
          const auto loaded = run(err, fail_at, &unused);
          ASSERT_FALSE(loaded.ok() && loaded->employer != employer)
              << "the start went on with " << loaded->employer;
          if (loaded.ok()) {
            EXPECT_EQ(loaded->messages, std::vector<std::string>());
          } else {
            EXPECT_EQ(loaded.message(),
                      platform::FileErrorText(platform::FileStep::kRead, file, err));
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace store
