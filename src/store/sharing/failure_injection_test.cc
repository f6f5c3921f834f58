// Every store routine that changes a file, run once for each of its steps
// with that step failing: the files stay old or become new as a whole, no
// marker or temporary file stays behind, and the caller learns of the
// failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <optional>

#include "platform/clock.h"
#include "platform/files/temporary_files.h"
#include "store/data_folder/account_options_set.h"
#include "store/data_folder/account_set_files.h"
#include "store/data_folder/auto_backup.h"
#include "store/data_folder/employer_deletion.h"
#include "store/data_folder/note_files.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/settings.h"
#include "store/data_folder/switch_file.h"
#include "store/record_files/incomplete_record.h"
#include "store/record_files/module_record_file.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/address_record.h"
#include "store/records/employee_store.h"
#include "store/records/payroll_store.h"
#include "store/sharing/lock_marker.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing_support::FindTornChanges;
using testing_support::SampleChild;

constexpr char kBase[] = "ACME";
const platform::DateTime kNow{2020, 3, 15, 10, 0, 0, 0, 0};

RecordBytes EmployeeBytes(std::int32_t pers_nr) {
  const store::EmployeeRecord record = testing_support::SampleEmployee(pers_nr);
  return testing_support::EmployeeFileBytes({&record, 1});
}

RecordBytes PayrollBytes(std::int32_t pers_nr, std::int32_t month) {
  const store::PayrollRecord record = testing_support::SamplePayroll(pers_nr, month, 2020);
  return testing_support::PayrollFileBytes({&record, 1});
}

// Two employees (1 and 3) with their pay periods of January and February
// 2020, a protocol with one entry of last year and one of this year, and
// the employer's address.
void PrepareEmployer(platform::FileSystem& fs) {
  testing_support::WriteEmployeeFile(
      fs, kBase, {{testing_support::SampleEmployee(1), testing_support::SampleEmployee(3)}});
  std::vector<store::PayrollRecord> periods;
  for (std::int32_t pers_nr : {1, 3}) {
    for (std::int32_t month : {1, 2}) {
      periods.push_back(testing_support::SamplePayroll(pers_nr, month, 2020));
    }
  }
  testing_support::WritePayrollFile(fs, kBase, periods);
  const platform::FixedClock last_year({2019, 1, 10, 9, 0, 0, 0, 0});
  const platform::FixedClock this_year({2020, 3, 1, 9, 0, 0, 0, 0});
  ASSERT_TRUE(AppendProtocolEntry(fs, last_year, kBase, "Bericht alt", 1, 0, 0));
  ASSERT_TRUE(AppendProtocolEntry(fs, this_year, kBase, "Bericht neu", 1, 0, 0));
  AddressRecord address;
  address.name = "Älpler GmbH";
  address.number = 1;
  ASSERT_TRUE(SaveEmployerAddress(fs, kBase, address));
}

void PrepareNothing(platform::FileSystem&) {}

// The employer of PrepareEmployer with files and folders beyond its data
// files: children, an option file, a notification store, a note in its
// documents folder; and a second employer that stays.
void PrepareEmployerWithItsOtherFiles(platform::FileSystem& fs) {
  PrepareEmployer(fs);
  for (const char* name : {"ACME.KIN", "ACMEDruOpt.dat", "ACME_EldaVM_3.DAT", "BETA.ABR"}) {
    ASSERT_TRUE(fs.WriteAtomic(name, std::string("Inhalt ") + name));
  }
  ASSERT_TRUE(fs.MakeDirectories("Vodrix-DOKUMENTE_ACME"));
  ASSERT_TRUE(fs.WriteAtomic("Vodrix-DOKUMENTE_ACME/3.pdf", "%PDF"));
}

// The children file of "ACME" with the children 1 and 2.
void PrepareChildren(platform::FileSystem& fs) {
  ASSERT_TRUE(fs.WriteAtomic("ACME.KIN", EncodeChildRecord(SampleChild(1, "Müller")) +
                                             EncodeChildRecord(SampleChild(2, "Huber"))));
}

// The account options with one account and one note line.
AccountOptionsSet Accounts(const char* first) {
  AccountOptionsSet set;
  set.accounts[0] = first;
  set.notes[0] = {"Löhne"};
  return set;
}

// Settings that name "ACME" as last employer, with a fixed password field
// (the defaults hash the password with a new salt each time).
ProgramSettings FixedSettings() {
  ProgramSettings settings = DecodeProgramSettings(RecordBytes(416, '\0'));
  settings.last_employer = kBase;
  settings.raw = EncodeProgramSettings(settings);
  return settings;
}

void PrepareSettings(platform::FileSystem& fs) {
  ASSERT_TRUE(fs.WriteAtomic(kProgramSettingsFile, FixedSettings().raw));
}

struct Routine {
  const char* name;
  testing_support::Prepare prepare;
  testing_support::Change change;
};

std::vector<Routine> Routines() {
  const platform::FixedClock clock(kNow);
  AddressRecord address;
  address.name = "Öllinger & Söhne";
  address.town = "Wien";
  address.number = 1;
  return {
      {"insert an employee", PrepareEmployer,
       [](platform::FileSystem& fs) {
         return RecordFileSave(fs, kBase, kEmployeeExtension, EmployeeBytes(2), false).done();
       }},
      {"replace an employee", PrepareEmployer,
       [](platform::FileSystem& fs) {
         RecordBytes changed = EmployeeBytes(3);
         changed[100] ^= 1;
         return RecordFileSave(fs, kBase, kEmployeeExtension, changed, true).done();
       }},
      {"delete an employee", PrepareEmployer,
       [](platform::FileSystem& fs) {
         return RecordFileDeleteId(fs, kBase, kEmployeeExtension, 1, false, true).done();
       }},
      {"delete an employee with his pay periods under markers", PrepareEmployer,
       [](platform::FileSystem& fs) {
         auto markers = TakeEmployeeDeletionMarkers(fs, kBase);
         if (!markers) return false;
         return RecordFileDeleteId(fs, kBase, kEmployeeExtension, 1, false, true).done() &&
                DeleteEmployeePayroll(fs, kBase, kPayrollExtension, 1, false, true).done();
       }},
      {"create an employee file", PrepareNothing,
       [](platform::FileSystem& fs) {
         return RecordFileCreate(fs, kBase, kEmployeeExtension).done();
       }},
      {"append a pay period", PrepareEmployer,
       [](platform::FileSystem& fs) {
         return SavePayrollRecord(fs, kBase, kPayrollExtension, PayrollBytes(1, 3), true).done();
       }},
      {"replace a pay period", PrepareEmployer,
       [](platform::FileSystem& fs) {
         RecordBytes changed = PayrollBytes(3, 2);
         changed[200] ^= 1;
         return SavePayrollRecord(fs, kBase, kPayrollExtension, changed, true).done();
       }},
      {"delete a pay period", PrepareEmployer,
       [](platform::FileSystem& fs) {
         return DeletePayrollRecords(fs, kBase, kPayrollExtension, {3, 2020, 1, 0}, false, true)
             .done();
       }},
      {"delete pay periods up to a month", PrepareEmployer,
       [](platform::FileSystem& fs) {
         return DeletePayrollUpTo(fs, kBase, kPayrollExtension, 202001, false, true).done();
       }},
      {"create a payroll file", PrepareNothing,
       [](platform::FileSystem& fs) {
         return CreateDataFile(fs, kBase, kPayrollExtension).done();
       }},
      {"append a protocol entry", PrepareEmployer,
       [clock](platform::FileSystem& fs) {
         return AppendProtocolEntry(fs, clock, kBase, "Bericht", 1, 3, 0).ok();
       }},
      {"append the first protocol entry", PrepareNothing,
       [clock](platform::FileSystem& fs) {
         return AppendProtocolEntry(fs, clock, kBase, "Bericht", 1, 3, 0).ok();
       }},
      {"append a protocol entry under its marker", PrepareEmployer,
       [clock](platform::FileSystem& fs) {
         return AppendProtocolEntryWithMarker(fs, clock, kBase, "Bericht").ok();
       }},
      {"purge the protocol with its own entry", PrepareEmployer,
       [clock](platform::FileSystem& fs) { return PurgeProtocol(fs, clock, kBase, true).ok(); }},
      {"delete an employer, moving its other files away", PrepareEmployerWithItsOtherFiles,
       [](platform::FileSystem& fs) { return DeleteEmployer(fs, kBase, kNow).ok(); }},
      {"save the employer's address", PrepareEmployer,
       [address](platform::FileSystem& fs) {
         return SaveEmployerAddress(fs, kBase, address).ok();
       }},
      {"save the first address", PrepareNothing,
       [address](platform::FileSystem& fs) {
         return SaveEmployerAddress(fs, kBase, address).ok();
       }},
      {"save the last employer", PrepareSettings,
       [](platform::FileSystem& fs) {
         ProgramSettings settings = FixedSettings();
         return SaveLastEmployerSettings(fs, settings, "Ärzte").ok();
       }},
      {"create the global settings and the fallback employer", PrepareSettings,
       [](platform::FileSystem& fs) { return LoadProgramSettings(fs, "qorb").ok(); }},
      {"create an employer", PrepareNothing,
       [](platform::FileSystem& fs) { return CreateEmployer(fs, "NEU").ok(); }},
      {"set a switch", PrepareNothing,
       [](platform::FileSystem& fs) {
         return SetSwitch(fs, kSwitchStopAutoBackup, "Autobackup ausgeschaltet").ok();
       }},
      {"clear a switch",
       [](platform::FileSystem& fs) {
         ASSERT_TRUE(SetSwitch(fs, kSwitchStopAutoBackup, "Autobackup ausgeschaltet"));
       },
       [](platform::FileSystem& fs) { return ClearSwitch(fs, kSwitchStopAutoBackup).ok(); }},
      {"release markers",
       [](platform::FileSystem& fs) {
         for (const char* suffix : {kMarkerEmployee, kMarkerPayroll}) {
           ASSERT_TRUE(fs.CreateNew(MarkerName(kBase, suffix), "x"));
         }
       },
       [](platform::FileSystem& fs) {
         return ReleaseMarkers(fs, kBase, {kMarkerEmployee, kMarkerPayroll}).size() == 2;
       }},
      {"save a child under the module's marker", PrepareChildren,
       [](platform::FileSystem& fs) {
         ModuleRecordFile file(fs, kBase, kChildrenFileKind);
         auto marker = file.TakeMarker(kMarkerTextSave);
         return marker.ok() &&
                file.Save(*marker, EncodeChildRecord(SampleChild(2, "Gruber"))).done();
       }},
      {"delete a child under the module's marker", PrepareChildren,
       [](platform::FileSystem& fs) {
         ModuleRecordFile file(fs, kBase, kChildrenFileKind);
         auto marker = file.TakeMarker(kMarkerTextDelete);
         return marker.ok() && file.DeleteId(*marker, 1, true).done();
       }},
      {"save the account options",
       [](platform::FileSystem& fs) { ASSERT_TRUE(SaveAccountOptionsSet(fs, Accounts("2000"))); },
       [](platform::FileSystem& fs) { return SaveAccountOptionsSet(fs, Accounts("2010")).ok(); }},
      {"create a note", PrepareNothing,
       [](platform::FileSystem& fs) {
         return EnsureNoteFile(fs, ExpenseNoteFileName(kBase, 3), "Spesen für März").ok();
       }},
  };
}

// The record with a byte changed near its start and one at its end, so
// that a write cut in half leaves it neither old nor new.
RecordBytes ChangedAtBothEnds(RecordBytes record) {
  record[100] ^= 1;
  record.back() ^= 1;
  return record;
}

// The saves that write a record through the journal, each with the read
// that is the next access to its file.
struct JournaledSave {
  const char* name;
  testing_support::Change change;
  testing_support::Change next_access;
};

std::vector<JournaledSave> InPlaceSaves() {
  return {
      {"replace an employee",
       [](platform::FileSystem& fs) {
         return RecordFileSave(fs, kBase, kEmployeeExtension, ChangedAtBothEnds(EmployeeBytes(3)),
                               true)
             .done();
       },
       [](platform::FileSystem& fs) {
         return RecordFileHasId(fs, kBase, kEmployeeExtension, 3).value;
       }},
      {"replace a pay period",
       [](platform::FileSystem& fs) {
         return SavePayrollRecord(fs, kBase, kPayrollExtension,
                                  ChangedAtBothEnds(PayrollBytes(3, 2)), true)
             .done();
       },
       [](platform::FileSystem& fs) {
         return PayrollRecordExists(fs, kBase, kPayrollExtension, {3, 2020, 2, 0}).value;
       }},
  };
}

// A crash at any step of the journal (writing or flushing it, writing or
// flushing the record, removing the journal) leaves the record old or new
// once the next read has rolled back what the crash left.
TEST(FailureInjectionTest, AReplacedRecordSurvivesACrashAtEveryStepOfItsJournal) {
  for (const JournaledSave& s : InPlaceSaves()) {
    EXPECT_THAT(FindTornChanges(PrepareEmployer, s.change, s.next_access), IsEmpty()) << s.name;
  }
}

std::vector<JournaledSave> Additions() {
  const platform::FixedClock clock(kNow);
  return {
      {"append a pay period",
       [](platform::FileSystem& fs) {
         return SavePayrollRecord(fs, kBase, kPayrollExtension, PayrollBytes(1, 3), true).done();
       },
       [](platform::FileSystem& fs) {
         return PayrollRecordExists(fs, kBase, kPayrollExtension, {1, 2020, 1, 0}).value;
       }},
      {"add a new pay period",
       [](platform::FileSystem& fs) {
         return SaveNewPayrollRecord(fs, kBase, kPayrollExtension, PayrollBytes(3, 3)).done();
       },
       [](platform::FileSystem& fs) {
         return PayrollRecordExists(fs, kBase, kPayrollExtension, {3, 2020, 1, 0}).value;
       }},
      {"append a protocol entry",
       [clock](platform::FileSystem& fs) {
         return AppendProtocolEntry(fs, clock, kBase, "Bericht", 1, 3, 0).ok();
       },
       [](platform::FileSystem& fs) {
         return RecordFile(fs, ProtocolFileName(kBase), kProtocolRecordSize).Load().ok();
       }},
  };
}

// A crash at any step of an addition leaves the file without the record or
// with the whole record once the next read has cut off what the crash
// left.
TEST(FailureInjectionTest, AnAddedRecordSurvivesACrashAtEveryStepOfItsJournal) {
  for (const JournaledSave& s : Additions()) {
    EXPECT_THAT(FindTornChanges(PrepareEmployer, s.change, s.next_access), IsEmpty()) << s.name;
  }
}

// The routines whose failures reach the user, each giving its failure
// text ("" when it succeeded).
struct ReportingRoutine {
  const char* name;
  testing_support::Prepare prepare;
  std::function<std::string(platform::FileSystem&)> run;
};

std::string Joined(const std::vector<std::string>& messages) {
  std::string text;
  for (const auto& m : messages) text += m + " ";
  return text;
}

template <typename T>
std::string FailureOf(const StoreReply<T>& reply) {
  return reply.done() ? "" : Joined(reply.messages);
}

std::string FailureOf(const platform::Status& status) { return status.message(); }

// The employer of PrepareEmployer whose payroll file ends in half a record.
void PrepareIncompletePayrollFile(platform::FileSystem& fs) {
  PrepareEmployer(fs);
  ASSERT_TRUE(fs.Append("ACME.ABR", std::string(1000, 'x')));
}

std::vector<ReportingRoutine> ReportingRoutines() {
  const platform::FixedClock clock(kNow);
  return {
      {"append a pay period", PrepareEmployer,
       [](platform::FileSystem& fs) {
         return FailureOf(
             SavePayrollRecord(fs, kBase, kPayrollExtension, PayrollBytes(1, 3), true));
       }},
      {"add a new pay period whose key was taken", PrepareEmployer,
       [](platform::FileSystem& fs) {
         return FailureOf(SaveNewPayrollRecord(fs, kBase, kPayrollExtension, PayrollBytes(1, 2)));
       }},
      {"add a new employee whose number was taken", PrepareEmployer,
       [](platform::FileSystem& fs) {
         return FailureOf(RecordFileInsertNew(fs, kBase, kEmployeeExtension, EmployeeBytes(3)));
       }},
      {"replace an employee", PrepareEmployer,
       [](platform::FileSystem& fs) {
         RecordBytes changed = EmployeeBytes(3);
         changed[100] ^= 1;
         return FailureOf(RecordFileSave(fs, kBase, kEmployeeExtension, changed, true));
       }},
      {"append a protocol entry under its marker", PrepareEmployer,
       [clock](platform::FileSystem& fs) {
         return FailureOf(AppendProtocolEntryWithMarker(fs, clock, kBase, "Bericht").status());
       }},
      {"save the account options",
       [](platform::FileSystem& fs) { ASSERT_TRUE(SaveAccountOptionsSet(fs, Accounts("2000"))); },
       [](platform::FileSystem& fs) {
         return FailureOf(SaveAccountOptionsSet(fs, Accounts("2010")));
       }},
      {"back up the employer", PrepareEmployer,
       [clock](platform::FileSystem& fs) { return FailureOf(AutoBackup(fs, clock, kBase)); }},
      {"cut an incomplete last record", PrepareIncompletePayrollFile,
       [](platform::FileSystem& fs) {
         const auto found = FindIncompleteRecordFiles(fs, kBase);
         if (found.size() != 1) return std::string("nicht gefunden");
         return FailureOf(CutIncompleteRecord(
             fs, found[0], WholeFileCopyName(found[0].name, {2020, 3, 15, 10, 0, 0, 0, 0})));
       }},
  };
}

// A kill at any step of "Lohndaten freigeben"'s cut (rolling back, copying
// the whole file, rewriting it): once the next start has cleared the
// killed program's temporaries, the copy is absent or whole under its
// name, and the file old or cut.
TEST(FailureInjectionTest, TheWholeFileCopySurvivesAKillAtEveryStepOfTheCut) {
  const auto cut = [](platform::FileSystem& fs) {
    const auto found = FindIncompleteRecordFiles(fs, kBase);
    return found.size() == 1 &&
           CutIncompleteRecord(fs, found[0], WholeFileCopyName(found[0].name, kNow)).ok();
  };
  const auto next_start = [](platform::FileSystem& fs) {
    for (const std::string& name : fs.List("")) {
      if (platform::ParseTemporaryName(name)) (void)fs.Remove(name);
    }
    return true;
  };
  EXPECT_THAT(FindTornChanges(PrepareIncompletePayrollFile, cut, next_start), IsEmpty());
}

// The account set as a reader finds it.
std::optional<AccountSetFiles> AccountSetAsRead(platform::FileSystem& fs) {
  auto files = ReadAccountSetFiles(fs);
  if (!files) return std::nullopt;
  return *files;
}

// A save of the account set failing, or killed, at any step: readers find
// the old set or the new one, never some files of each, and once the
// killed program's marker is released, the next save leaves nothing of
// it behind (no record, no temporary).
TEST(FailureInjectionTest, TheAccountSetIsOldOrNewAsAWholeAfterAFailureOrAKillAtEveryStep) {
  // The first note file and the INI file change: the first and the last
  // file a save replaces.
  const auto accounts = [](const char* first) {
    AccountOptionsSet set = Accounts(first);
    set.notes[0].push_back(first);
    return set;
  };
  const auto prepare = [&](platform::FileSystem& fs) {
    ASSERT_TRUE(SaveAccountOptionsSet(fs, accounts("2000")));
  };
  std::optional<AccountSetFiles> old_set;
  std::optional<AccountSetFiles> new_set;
  {
    testing_support::TempDataDir dir;
    prepare(dir.fs());
    old_set = AccountSetAsRead(dir.fs());
    ASSERT_TRUE(SaveAccountOptionsSet(dir.fs(), accounts("2010")));
    new_set = AccountSetAsRead(dir.fs());
  }
  std::vector<std::string> mixed;
  const auto save = [&](platform::FileSystem& fs) {
    const bool saved = SaveAccountOptionsSet(fs, accounts("2010")).ok();
    const auto seen = AccountSetAsRead(fs);
    if (seen != old_set && seen != new_set) mixed.push_back("a mixed set after a failed step");
    if (saved && seen != new_set) mixed.push_back("the old set after a save reported done");
    return saved;
  };
  const auto next_save = [&](platform::FileSystem& fs) {
    if (fs.Exists(kAccountOptionsMarker)) (void)fs.Remove(kAccountOptionsMarker);
    return SaveAccountOptionsSet(fs, accounts("2010")).ok();
  };
  EXPECT_THAT(FindTornChanges(prepare, save, next_save), IsEmpty());
  EXPECT_THAT(mixed, IsEmpty());
}

// The failing file system fails a write with a full disk and the other
// steps with a read or write error of the disk.
bool SaysTheReasonInGerman(const std::string& text) {
  return text.find(platform::OsErrorReason(ENOSPC)) != std::string::npos ||
         text.find(platform::OsErrorReason(EIO)) != std::string::npos;
}

TEST(FailureInjectionTest, EveryChangeOfAFileIsAllOrNothing) {
  for (const Routine& r : Routines()) {
    EXPECT_THAT(FindTornChanges(r.prepare, r.change), IsEmpty()) << r.name;
  }
}

// Each step failing once: the files are old or new as a whole, and a
// failure that is reported names its reason in German.
TEST(FailureInjectionTest, EveryReportedFailureSaysItsReasonInGerman) {
  for (const ReportingRoutine& r : ReportingRoutines()) {
    std::vector<std::string> unexplained;
    const auto change = [&](platform::FileSystem& fs) {
      const std::string failure = r.run(fs);
      const auto* failing = dynamic_cast<const testing_support::FailingFileSystem*>(&fs);
      if (failing != nullptr && failing->failed() && !failure.empty() &&
          !SaysTheReasonInGerman(failure)) {
        unexplained.push_back(failure);
      }
      return failure.empty();
    };
    EXPECT_THAT(FindTornChanges(r.prepare, change), IsEmpty()) << r.name;
    EXPECT_THAT(unexplained, IsEmpty()) << r.name;
  }
}

// Every data file is tested before it is replaced, not only the employee
// and payroll files: one that is read-only or held by another program is
// refused with what it is and kept as it was.
TEST(FailureInjectionTest, ReadOnlyOrHeldDataFilesAreRefusedAndKept) {
  using platform::Availability;
  const platform::FixedClock clock(kNow);
  AddressRecord address;
  address.name = "Öllinger";
  address.number = 1;
  struct Rewrite {
    const char* name;
    const char* file;
    std::function<std::string(platform::FileSystem&)> run;
    const char* held_text;  // the record files' own in-use text, or null for FileAccessText
  };
  const Rewrite rewrites[] = {
      {"employer's address", "ACME.ADR",
       [&](platform::FileSystem& fs) { return FailureOf(SaveEmployerAddress(fs, kBase, address)); },
       nullptr},
      {"protocol entry", "ACME.DSP",
       [&](platform::FileSystem& fs) {
         return FailureOf(AppendProtocolEntry(fs, clock, kBase, "Bericht", 1, 0, 0));
       },
       nullptr},
      {"protocol purge", "ACME.DSP",
       [&](platform::FileSystem& fs) { return PurgeProtocol(fs, clock, kBase, true).message(); },
       nullptr},
      {"program settings", kProgramSettingsFile,
       [](platform::FileSystem& fs) {
         ProgramSettings settings = FixedSettings();
         return FailureOf(SaveLastEmployerSettings(fs, settings, "Ärzte"));
       },
       nullptr},
      {"employee", "ACME.PER",
       [](platform::FileSystem& fs) {
         return FailureOf(RecordFileSave(fs, kBase, kEmployeeExtension, EmployeeBytes(2), true));
       },
       kFileInUseText},
      {"pay period", "ACME.ABR",
       [](platform::FileSystem& fs) {
         return FailureOf(
             SavePayrollRecord(fs, kBase, kPayrollExtension, PayrollBytes(1, 3), false));
       },
       kFileInUseText},
  };
  for (const Rewrite& r : rewrites) {
    for (const bool held : {false, true}) {
      testing_support::TempDataDir dir;
      PrepareEmployer(dir.fs());
      PrepareSettings(dir.fs());
      const auto before = testing_support::FilesBelow(dir.path());
      std::optional<testing_support::HeldFile> holder;
      if (held) {
        holder.emplace(dir.fs(), r.file);
      } else {
        ::chmod((dir.path() / r.file).c_str(), 0444);
      }
      const std::string expected =
          held && r.held_text != nullptr
              ? r.held_text
              : platform::FileAccessText(r.file,
                                         {held ? Availability::kHeld : Availability::kReadOnly});
      EXPECT_THAT(r.run(dir.fs()), HasSubstr(expected)) << r.name << " held " << held;
      holder.reset();
      EXPECT_EQ(testing_support::FilesBelow(dir.path()), before) << r.name << " held " << held;
    }
  }
}

}  // namespace
}  // namespace store
