// Every store routine that changes a file, run once for each of its steps
// with that step failing: the files stay old or become new as a whole, no
// marker or temporary file stays behind, and the caller learns of the
// failure.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "store/account_options_set.h"
#include "store/address_record.h"
#include "store/employee_store.h"
#include "store/lock_marker.h"
#include "store/module_record_file.h"
#include "store/note_files.h"
#include "store/payroll_store.h"
#include "store/protocol.h"
#include "store/settings.h"
#include "store/switch_file.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"

namespace store {
namespace {

using ::testing::IsEmpty;
using testing_support::FindTornChanges;

// All routines work on the one employer "ACME" at one fixed time, so each run sees the same files.
constexpr char kBase[] = "ACME";
const platform::DateTime kNow{2020, 3, 15, 10, 0, 0, 0, 0};

// The file bytes of a single sample employee, as a save would receive them.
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
  // The two clocks give the protocol entries of two calendar years.
  const platform::FixedClock last_year({2019, 1, 10, 9, 0, 0, 0, 0});
  const platform::FixedClock this_year({2020, 3, 1, 9, 0, 0, 0, 0});
  ASSERT_TRUE(AppendProtocolEntry(fs, last_year, kBase, "Bericht alt", 1, 0, 0));
  ASSERT_TRUE(AppendProtocolEntry(fs, this_year, kBase, "Bericht neu", 1, 0, 0));
  AddressRecord address;
  // The name has a character outside ASCII, so the saved address carries one.
  address.name = "Älpler GmbH";
  address.number = 1;
  ASSERT_TRUE(SaveEmployerAddress(fs, kBase, address));
}

// Used by the routines that must create their file from nothing.
void PrepareNothing(platform::FileSystem&) {}

ChildRecord Child(std::int32_t id, const std::string& fam_name) {
  ChildRecord child;
  child.id = id;
  child.fam_name = fam_name;
  child.vorname = "Jörg";
  // Both children belong to employee 3.
  child.parent_pers_nr = 3;
  return child;
}

// The children file of "ACME" with the children 1 and 2.
void PrepareChildren(platform::FileSystem& fs) {
  // Both encoded records are written in one atomic write, so the file is either absent or whole.
  ASSERT_TRUE(fs.WriteAtomic(
      "ACME.KIN", EncodeChildRecord(Child(1, "Müller")) + EncodeChildRecord(Child(2, "Huber"))));
}

// The account options with one account and one note line.
AccountOptionsSet Accounts(const char* first) {
  AccountOptionsSet set;
  // Preparation uses "2000" and the change uses "2010", so the save really alters the file.
  set.accounts[0] = first;
  set.notes[0] = {"Löhne"};
  return set;
}

// Settings that name "ACME" as last employer, with a fixed password field
// (the defaults hash the password with a new salt each time).
ProgramSettings FixedSettings() {
  // Built from 416 zero bytes and encoded again, so every call gives the same bytes and the
  // prepare and change steps agree.
  ProgramSettings settings = DecodeProgramSettings(RecordBytes(416, '\0'));
  settings.last_employer = kBase;
  settings.raw = EncodeProgramSettings(settings);
  return settings;
}

void PrepareSettings(platform::FileSystem& fs) {
  ASSERT_TRUE(fs.WriteAtomic(kProgramSettingsFile, FixedSettings().raw));
}

// `change` returns whether the routine reported success, which the failure check compares with
// what happened to the files.
struct Routine {
  const char* name;
  testing_support::Prepare prepare;
  testing_support::Change change;
};

// The clock and the address are captured by value, so the returned lambdas do not depend on these
// locals.
std::vector<Routine> Routines() {
  const platform::FixedClock clock(kNow);
  AddressRecord address;
  address.name = "Öllinger & Söhne";
  address.town = "Wien";
  address.number = 1;
  return {
      {"insert an employee", PrepareEmployer,
       [](platform::FileSystem& fs) {
         // Employee 2 falls between the stored 1 and 3, so the insertion is in the middle of the
         // file.
         return RecordFileSave(fs, kBase, kEmployeeExtension, EmployeeBytes(2), false).done();
       }},
      {"replace an employee", PrepareEmployer,
       [](platform::FileSystem& fs) {
         RecordBytes changed = EmployeeBytes(3);
         // Flipping one bit makes the replacement differ from the stored record.
         changed[100] ^= 1;
         return RecordFileSave(fs, kBase, kEmployeeExtension, changed, true).done();
       }},
      {"delete an employee", PrepareEmployer,
       [](platform::FileSystem& fs) {
         return RecordFileDeleteId(fs, kBase, kEmployeeExtension, 1, false, true).done();
       }},
      {"delete an employee with his pay periods under markers", PrepareEmployer,
       [](platform::FileSystem& fs) {
         // When the markers cannot be taken, the routine fails before touching either file. Both
         // deletions must then succeed for it to count as done.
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
         // Flipping one bit makes the replacement differ from the stored pay period.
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
         // The same call runs with and without an existing protocol. The second case creates the
         // file.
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
         // The last employer has a character outside ASCII.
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
         // Clearing needs an existing switch, so the preparation sets one and stops the test when
         // it cannot.
         ASSERT_TRUE(SetSwitch(fs, kSwitchStopAutoBackup, "Autobackup ausgeschaltet"));
       },
       [](platform::FileSystem& fs) { return ClearSwitch(fs, kSwitchStopAutoBackup).ok(); }},
      {"release markers",
       [](platform::FileSystem& fs) {
         // Both markers are made with CreateNew. The change counts as done only when the returned
         // list has two entries.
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
         // The marker taken here is passed to the change. When it cannot be taken, the routine
         // fails without a change.
         auto marker = file.TakeMarker(kMarkerTextSave);
         return marker.ok() && file.Save(*marker, EncodeChildRecord(Child(2, "Gruber"))).done();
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
         // The note file's name comes from ExpenseNoteFileName for the base and the number 3.
         return EnsureNoteFile(fs, ExpenseNoteFileName(kBase, 3), "Spesen für März").ok();
       }},
  };
}

// FindTornChanges gets each routine's preparation and change. An empty result passes, and a
// failure names the routine.
TEST(FailureInjectionTest, EveryChangeOfAFileIsAllOrNothing) {
  for (const Routine& r : Routines()) {
    EXPECT_THAT(FindTornChanges(r.prepare, r.change), IsEmpty()) << r.name;
  }
}

}  // namespace
}  // namespace store
