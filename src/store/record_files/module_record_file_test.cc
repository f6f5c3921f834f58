/*
 * Checks the module record files in a temporary data directory: insert order, replacing, id zero,
 * counting and erasing deletes, exclusive markers and their release, reallocated new ids, held,
 * missing and failing files, base-name cutting, creation, and saves that interleave with other
 * writers or die mid-rewrite. Most tests loop over the kKinds table, so both kinds run the same
 * steps and differ only in expected texts. File-system subclasses inject one fault at a chosen
 * step: a failing removal, a hook before a replace, reads failing at a given count, or a kill
 * before replacing. Files are built from encoded records with FileOf and compared byte for byte.
 */
#include "store/record_files/module_record_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_errors.h"
#include "platform/files/temporary_files.h"
#include "platform/text/cp1252.h"
#include "store/record_files/record_file.h"
#include "store/records/employee_record.h"
#include "testing/failing_file_system.h"
#include "testing/kill_point_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;
using Messages = std::vector<std::string>;

// The default parent 12 is the parent the payroll-reader test filters by.
ChildRecord Child(std::int32_t id, const std::string& name, std::int32_t parent = 12) {
  ChildRecord c;
  c.id = id;
  c.fam_name = name;
  c.vorname = "Anna";
  c.parent_pers_nr = parent;
  return c;
}

LocationRecord Location(std::int32_t number, const std::string& name) {
  LocationRecord l;
  l.number = number;
  l.name = name;
  return l;
}

// Records of either module by id, so one table runs both.
RecordBytes Bytes(const ModuleFileKind& kind, std::int32_t id, const std::string& name) {
  // Chooses the encoder by the kind's address, so only the two constants themselves select
  // correctly; any other ModuleFileKind object is encoded as a location.
  return &kind == &kChildrenFileKind ? EncodeChildRecord(Child(id, name))
                                     : EncodeLocationRecord(Location(id, name));
}

// Encoded records back to back in the order given, which is how the tests write and compare a
// whole data file; an empty list gives the empty file Create makes.
std::string FileOf(const ModuleFileKind& kind,
                   const std::vector<std::pair<std::int32_t, std::string>>& records) {
  std::string bytes;
  for (const auto& [id, name] : records) bytes += Bytes(kind, id, name);
  return bytes;
}

struct Kind {
  const char* name;
  const ModuleFileKind* kind;
  Messages added;    // after an actual insert
  Messages deleted;  // after a delete
  const char* key_zero;
};

// The children kind expects empty message lists after an insert or a delete; the locations kind
// expects the two confirmations.
const Kind kKinds[] = {
    {"children", &kChildrenFileKind, {}, {}, kChildKeyZeroText},
    {"locations",
     &kLocationsFileKind,
     {"Datensatz wurde hinzugefügt!"},
     {"Datensatz wurde gelöscht!"},
     kLocationKeyZeroText},
};

TEST(ModuleRecordFileTest, InsertsInIdOrderReplacesInPlaceAndRefusesIdZero) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    TempDataDir dir;
    ModuleRecordFile file(dir.fs(), "DEMO", *k.kind);
    const std::string name = file.FileName();
    dir.Write(name, FileOf(*k.kind, {{3, "C"}, {7, "G"}}));
    auto marker = file.TakeMarker(kMarkerTextSave);
    ASSERT_TRUE(marker) << marker.message();

    // 5, 1 and 9 land in the middle of, before and after the 3 and 7 records; each is an actual
    // insert and so carries the kind's added text.
    for (const std::int32_t id : {5, 1, 9}) {
      const auto saved = file.Save(*marker, Bytes(*k.kind, id, "neu"));
      EXPECT_TRUE(saved.done() && saved.value);
      EXPECT_EQ(saved.messages, k.added);
    }
    EXPECT_EQ(dir.Read(name),
              FileOf(*k.kind, {{1, "neu"}, {3, "C"}, {5, "neu"}, {7, "G"}, {9, "neu"}}));

    // A second save of id 5 replaces in place, so no added text is given and the record keeps its
    // position.
    const auto replaced = file.Save(*marker, Bytes(*k.kind, 5, "Größer"));
    EXPECT_TRUE(replaced.done() && replaced.value);
    EXPECT_TRUE(replaced.messages.empty());
    const std::string after =
        FileOf(*k.kind, {{1, "neu"}, {3, "C"}, {5, "Größer"}, {7, "G"}, {9, "neu"}});
    EXPECT_EQ(dir.Read(name), after);

    // Id 0 is refused before any write, so the file still equals `after`.
    const auto zero = file.Save(*marker, Bytes(*k.kind, 0, "ohne"));
    EXPECT_EQ(zero.status, StoreStatus::kRefused);
    EXPECT_EQ(zero.messages, Messages{k.key_zero});
    EXPECT_EQ(dir.Read(name), after);
  }
}

TEST(ModuleRecordFileTest, DeleteCountsThenRemovesAndNamesAMissingId) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(k.name);
    TempDataDir dir;
    ModuleRecordFile file(dir.fs(), "DEMO", *k.kind);
    const std::string name = file.FileName();
    // Two records with id 2 around another show that DeleteId counts and removes every match, not
    // only the first.
    dir.Write(name, FileOf(*k.kind, {{2, "erste"}, {4, "D"}, {2, "zweite"}}));
    auto marker = file.TakeMarker(kMarkerTextDelete);
    ASSERT_TRUE(marker);

    const auto counted = file.DeleteId(*marker, 2, false);
    EXPECT_EQ(counted.value, 2);
    EXPECT_TRUE(counted.messages.empty());
    EXPECT_EQ(dir.Read(name), FileOf(*k.kind, {{2, "erste"}, {4, "D"}, {2, "zweite"}}));

    const auto deleted = file.DeleteId(*marker, 2, true);
    EXPECT_EQ(deleted.value, 2);
    EXPECT_EQ(deleted.messages, k.deleted);
    EXPECT_EQ(dir.Read(name), FileOf(*k.kind, {{4, "D"}}));

    const auto none = file.DeleteId(*marker, 9, true);
    EXPECT_EQ(none.value, 0);
    EXPECT_EQ(none.messages, Messages{kNoRecordWithIdText});
    EXPECT_EQ(dir.Read(name), FileOf(*k.kind, {{4, "D"}}));
  }
}

TEST(ModuleRecordFileTest, MarkerIsExclusiveHoldsItsTextAndGoesWithItsGuard) {
  TempDataDir dir;
  ModuleRecordFile file(dir.fs(), "DEMO", kChildrenFileKind);
  // An empty data file is enough for taking the marker.
  dir.Write("DEMO.KIN", "");
  {
    auto marker = file.TakeMarker(kMarkerTextDelete);
    ASSERT_TRUE(marker);
    EXPECT_EQ(dir.Read("DEMO.SKI"), platform::ToCp1252("Daten löschen"));
    // Held by its program: waited for, then refused without the release,
    // and the release leaves it and says so.
    const auto second = file.TakeMarker(kMarkerTextSave);
    // The first guard still lives in this program, so the second take waits and then gets the held
    // text, not the refusal with its release hint.
    EXPECT_FALSE(second);
    EXPECT_EQ(second.message(), kModuleMarkerHeldText);
    const auto kept = file.Release();
    EXPECT_EQ(kept.status, StoreStatus::kFailed);
    EXPECT_EQ(kept.messages, Messages{MarkerStaysText("DEMO.SKI", MarkerState::kHeld)});
    EXPECT_TRUE(dir.Exists("DEMO.SKI"));
  }
  // Leaving the block ended the guard, which removed the marker.
  EXPECT_FALSE(dir.Exists("DEMO.SKI"));

  // A marker left by another writer refuses and stays until released.
  dir.Write("DEMO.SKI", "Daten speichern");
  EXPECT_EQ(file.TakeMarker(kMarkerTextSave).message(), kModuleMarkerRefusalText);
  EXPECT_TRUE(dir.Exists("DEMO.SKI"));
  const auto released = file.Release();
  EXPECT_TRUE(released.done());
  EXPECT_EQ(released.messages, Messages{kModuleReleasedText});
  EXPECT_FALSE(dir.Exists("DEMO.SKI"));
  EXPECT_TRUE(file.TakeMarker(kMarkerTextSave));

  // Nothing to release is said the same way.
  EXPECT_EQ(file.Release().messages, Messages{kModuleReleasedText});
}

// A disk on which the removal of one file fails, every time.
class RemovalFailingFileSystem : public platform::LocalFileSystem {
 public:
  RemovalFailingFileSystem(std::filesystem::path root, std::string failing)
      : LocalFileSystem(std::move(root)), failing_(std::move(failing)) {}

 protected:
  // Only the named file fails to be removed; every other removal goes to the local file system.
  int RemoveStep(int folder, const std::string& name) override {
    if (name != failing_) return LocalFileSystem::RemoveStep(folder, name);
    // EIO selects the disk read-or-write error reason that the expected message quotes.
    errno = EIO;
    return -1;
  }

 private:
  std::string failing_;
};

// "Daten freigeben" tells a marker it could not remove, with the file and
// the cause, and does not call the data released.
TEST(ModuleRecordFileTest, AMarkerTheReleaseCannotRemoveIsNamedNotReleased) {
  TempDataDir dir;
  dir.Write("DEMO.KIN", "");
  dir.Write("DEMO.SKI", "Daten speichern");
  RemovalFailingFileSystem fs(dir.path(), "DEMO.SKI");
  const auto released = ModuleRecordFile(fs, "DEMO", kChildrenFileKind).Release();
  EXPECT_EQ(released.status, StoreStatus::kFailed);
  // The message names the file, the cause and the consequence of a marker that stays.
  EXPECT_EQ(released.messages,
            Messages{"Die Datei \"DEMO.SKI\" konnte nicht gelöscht werden: Der Datenträger "
                     "meldet einen Lese- oder Schreibfehler. Solange diese Sperrdatei dort steht, "
                     "kann nichts gespeichert werden, was sie schützt."});
  EXPECT_TRUE(dir.Exists("DEMO.SKI"));
}

TEST(ModuleRecordFileTest, WritingWithoutItsOwnMarkerIsAProgrammingError) {
  TempDataDir dir;
  dir.Write("DEMO.KIN", "");
  ModuleRecordFile children(dir.fs(), "DEMO", kChildrenFileKind);
  ModuleRecordFile locations(dir.fs(), "DEMO", kLocationsFileKind);
  // DEMO.SST is a real guard, only for the other module's file.
  auto other = locations.TakeMarker(kMarkerTextSave);
  ASSERT_TRUE(other);
  // RequireHeld throws before anything is written, so DEMO.KIN stays empty.
  EXPECT_THROW((void)children.Save(*other, EncodeChildRecord(Child(1, "A"))), std::logic_error);
  EXPECT_EQ(dir.Read("DEMO.KIN"), "");
}

TEST(ModuleRecordFileTest, NewIdTakenMeanwhileIsReallocatedNeverOverwritten) {
  TempDataDir dir;
  ModuleRecordFile file(dir.fs(), "DEMO", kChildrenFileKind);
  dir.Write("DEMO.KIN", FileOf(kChildrenFileKind, {{1, "A"}}));
  const auto proposed = file.NextId();
  ASSERT_EQ(proposed.value, 2);
  // Another parent's child takes 2 before this one is saved.
  dir.Write("DEMO.KIN", FileOf(kChildrenFileKind, {{1, "A"}, {2, "B"}}));

  auto marker = file.TakeMarker(kMarkerTextSave);
  ASSERT_TRUE(marker);
  const auto saved = file.SaveNew(*marker, EncodeChildRecord(Child(proposed.value, "Neu")));
  EXPECT_TRUE(saved.done());
  EXPECT_EQ(saved.value, 3);
  EXPECT_EQ(dir.Read("DEMO.KIN"), FileOf(kChildrenFileKind, {{1, "A"}, {2, "B"}, {3, "Neu"}}));

  // 5 is not taken, so SaveNew keeps it.
  const auto free = file.SaveNew(*marker, EncodeChildRecord(Child(5, "Frei")));
  EXPECT_EQ(free.value, 5);
}

TEST(ModuleRecordFileTest, HeldOrMissingFileIsReportedAndLeftUntouched) {
  TempDataDir dir;
  ModuleRecordFile file(dir.fs(), "DEMO", kLocationsFileKind);
  const std::string before = FileOf(kLocationsFileKind, {{1, "Wien"}});
  dir.Write("DEMO.STO", before);
  {
    // Only the data file is held; the marker is a different file, so it can still be taken.
    testing_support::HeldFile held(dir.fs(), "DEMO.STO");
    auto marker = file.TakeMarker(kMarkerTextSave);
    ASSERT_TRUE(marker);
    const auto saved = file.Save(*marker, EncodeLocationRecord(Location(2, "Graz")));
    EXPECT_EQ(saved.status, StoreStatus::kInUse);
    EXPECT_EQ(saved.messages, Messages{kFileInUseText});
    EXPECT_EQ(file.DeleteId(*marker, 1, true).messages, Messages{kFileInUseText});
    EXPECT_EQ(file.NextId().messages, Messages{kFileInUseText});
    // ReadAll answers a held file kInUse like the writes, but per its `tell` false without a
    // message.
    EXPECT_EQ(file.ReadAll().status, StoreStatus::kInUse);
  }
  EXPECT_EQ(dir.Read("DEMO.STO"), before);
  // The marker's guard ended with the block, so no .SST file is left behind.
  EXPECT_FALSE(dir.Exists("DEMO.SST"));

  ModuleRecordFile missing(dir.fs(), "OTHER", kLocationsFileKind);
  const auto all = missing.ReadAll();
  EXPECT_EQ(all.status, StoreStatus::kInUse);
  EXPECT_TRUE(all.messages.empty());
  // HasIdChecked on a missing, non-read-only file goes to the shared routine, which names the
  // missing file, unlike ReadAll.
  EXPECT_EQ(missing.HasIdChecked(1).messages, Messages{"Die Datei \"OTHER.STO\" fehlt."});
}

// Each step of the modules and of the payroll program's readers on the
// children file, with each of its reads or looks of the file failing
// once: a disk error or refused access names the file and the cause, and
// is never told as the file held by another program, which no program
// does here (the editor says so for a refusal without a message).
TEST(ModuleRecordFileTest, AFailedReadIsNamedAndNeverTakenForAnotherProgram) {
  const std::string before = FileOf(kChildrenFileKind, {{1, "A"}, {2, "B"}});
  struct Outcome {
    StoreStatus status;
    Messages messages;
  };
  // A failed take becomes a kFailed outcome carrying its message, so the checks below apply to it
  // as well.
  const auto with_marker = [](ModuleRecordFile& file, auto write) {
    auto marker = file.TakeMarker(kMarkerTextSave);
    if (!marker) return Outcome{StoreStatus::kFailed, {marker.message()}};
    auto written = write(*marker);
    return Outcome{written.status, written.messages};
  };
  const struct {
    const char* what;
    std::function<Outcome(platform::FileSystem&, ModuleRecordFile&)> act;
  } steps[] = {
      {"the editor's list",
       [](platform::FileSystem&, ModuleRecordFile& file) {
         auto all = file.ReadAll();
         return Outcome{all.status, all.messages};
       }},
      {"a child chosen",
       [](platform::FileSystem&, ModuleRecordFile& file) {
         auto has = file.HasIdChecked(1);
         if (!has.done()) return Outcome{has.status, has.messages};
         auto read = file.Read(1);
         return Outcome{read.status, read.messages};
       }},
      {"a new child's number",
       [](platform::FileSystem&, ModuleRecordFile& file) {
         auto next = file.NextId();
         return Outcome{next.status, next.messages};
       }},
      {"a child saved",
       [&](platform::FileSystem&, ModuleRecordFile& file) {
         return with_marker(file, [&](const MarkerGuard& marker) {
           return file.Save(marker, EncodeChildRecord(Child(1, "Neu")));
         });
       }},
      {"a new child saved",
       [&](platform::FileSystem&, ModuleRecordFile& file) {
         return with_marker(file, [&](const MarkerGuard& marker) {
           return file.SaveNew(marker, EncodeChildRecord(Child(3, "C")));
         });
       }},
      {"a child deleted",
       [&](platform::FileSystem&, ModuleRecordFile& file) {
         return with_marker(
             file, [&](const MarkerGuard& marker) { return file.DeleteId(marker, 1, true); });
       }},
      {"the payroll program's read",
       [](platform::FileSystem& fs, ModuleRecordFile&) {
         auto children = ReadChildrenFile(fs, "DEMO");
         return Outcome{children.status, children.messages};
       }},
      {"the list report's read",
       [](platform::FileSystem& fs, ModuleRecordFile&) {
         auto records = ReadModuleRecords(fs, "DEMO", kChildrenFileKind);
         return Outcome{records.status, records.messages};
       }},
  };
  for (const auto& step : steps) {
    // Each run starts in a fresh directory holding `before`, arms reads of DEMO.KIN to fail with
    // `err` at step `fail_at`, and returns the step count the file system saw.
    const auto run = [&](int err, int fail_at, int* reads, std::string* after) {
      TempDataDir dir;
      dir.Write("DEMO.KIN", before);
      testing_support::LookFailingFileSystem fs(dir.path());
      ModuleRecordFile file(fs, "DEMO", kChildrenFileKind);
      fs.ArmReads("DEMO.KIN", err, fail_at);
      const Outcome outcome = step.act(fs, file);
      *reads = fs.steps();
      *after = dir.Read("DEMO.KIN");
      return outcome;
    };
    int reads = 0;
    std::string clean_after;
    // A failure point past any count gives a clean run, whose step count bounds the loop below;
    // for example, 3 reads mean 3 failing runs for each of the two errors.
    const Outcome clean = run(EIO, std::numeric_limits<int>::max(), &reads, &clean_after);
    ASSERT_TRUE(clean.status == StoreStatus::kDone) << step.what;
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= reads; ++fail_at) {
        SCOPED_TRACE(std::string(step.what) + ", read " + std::to_string(fail_at) + ": " +
                     platform::OsErrorReason(err));
        int unused = 0;
        std::string after;
        const Outcome failed = run(err, fail_at, &unused, &after);
        const std::string told = ::testing::PrintToString(failed.messages);
        // kInUse with no messages is the form a held or missing file takes, so a read error must
        // never come back looking like it.
        EXPECT_FALSE(failed.status == StoreStatus::kInUse && failed.messages.empty())
            << "told as held by another program";
        EXPECT_EQ(told.find("anderen Anwendung"), std::string::npos) << told;
        // Only an outcome that differs from the clean run must name the file and the cause.
        if (failed.status != clean.status || failed.messages != clean.messages) {
          EXPECT_NE(told.find("\"DEMO.KIN"), std::string::npos) << told;
          EXPECT_NE(told.find(platform::OsErrorReason(err)), std::string::npos) << told;
        }
        // The file ends either untouched or exactly as the clean run left it, never between the
        // two.
        EXPECT_TRUE(after == before || after == clean_after) << told;
      }
    }
  }
}

TEST(ModuleRecordFileTest, BaseIsCutOnceAndEveryNameIsBaseDotExtension) {
  EXPECT_EQ(ModuleBaseName("Großhändler_Nord_GmbH"), "Großhändler_N");
  EXPECT_EQ(ModuleBaseName("DEMO"), "DEMO");

  TempDataDir dir;
  // Sixteen letters are cut to the first 13 before the names are formed.
  ModuleRecordFile file(dir.fs(), ModuleBaseName("ABCDEFGHIJKLMNOP"), kLocationsFileKind);
  EXPECT_EQ(file.FileName(), "ABCDEFGHIJKLM.STO");
  EXPECT_EQ(file.MarkerName(), "ABCDEFGHIJKLM.SST");
  EXPECT_FALSE(*file.LookFor());
  ASSERT_TRUE(file.Create().done());
  EXPECT_TRUE(*file.LookFor());
  {
    auto marker = file.TakeMarker(kMarkerTextSave);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(dir.Exists("ABCDEFGHIJKLM.SST"));
  }
  // An empty marker written in place of the removed one stands for a leftover, which Release
  // removes.
  dir.Write("ABCDEFGHIJKLM.SST", "");
  ASSERT_TRUE(file.Release().done());
  EXPECT_FALSE(dir.Exists("ABCDEFGHIJKLM.SST"));
}

TEST(ModuleRecordFileTest, CreateMakesAnEmptyFileOnceAndNeverEmptiesOne) {
  TempDataDir dir;
  ModuleRecordFile file(dir.fs(), "DEMO", kChildrenFileKind);
  const auto created = file.Create();
  EXPECT_TRUE(created.done());
  EXPECT_EQ(created.messages,
            Messages{"tarvello DEMO-Daten wurden angelegt und zur Bearbeitung geöffnet!"});
  EXPECT_EQ(dir.Size("DEMO.KIN"), 0);

  dir.Write("DEMO.KIN", FileOf(kChildrenFileKind, {{1, "A"}}));
  // A lower-case base still finds DEMO.KIN and is refused, and the upper-case file keeps its
  // record.
  ModuleRecordFile lower(dir.fs(), "demo", kChildrenFileKind);
  EXPECT_TRUE(*lower.LookFor());
  const auto again = lower.Create();
  EXPECT_EQ(again.status, StoreStatus::kRefused);
  EXPECT_EQ(again.messages, Messages{"tarvello demo-Daten existieren bereits!"});
  EXPECT_EQ(dir.Read("DEMO.KIN"), FileOf(kChildrenFileKind, {{1, "A"}}));
}

// Runs `between` once, when the first atomic rewrite has its temporary file
// complete and is about to replace its target: another program's whole
// save then falls into the middle of this one.
class InterleavingFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;
  std::function<void()> between;

 protected:
  platform::Status BeforeReplace(const std::filesystem::path&,
                                 const std::filesystem::path&) override {
    // std::exchange empties `between` before running it, so the hook fires for the first replace
    // only, and the test can tell that it ran because it is empty afterwards.
    if (auto run = std::exchange(between, nullptr)) run();
    // Returning Ok lets the pending replace go ahead after the hook.
    return platform::Status::Ok();
  }
};

TEST(ModuleRecordFileTest, ModulesAndThePayrollProgramSavingAtOnceKeepEveryFileWhole) {
  TempDataDir dir;
  dir.Write("DEMO.KIN", FileOf(kChildrenFileKind, {{3, "C"}}));
  dir.Write("DEMO.STO", FileOf(kLocationsFileKind, {{1, "Wien"}}));
  const EmployeeRecord employees[] = {testing_support::SampleEmployee(1)};
  testing_support::WriteEmployeeFile(dir.fs(), "DEMO", employees);

  // A second plain file system on the same directory acts as the other program.
  platform::LocalFileSystem other(dir.path());
  InterleavingFileSystem pelvana(dir.path());
  // In the gap, a location is saved under its own marker and an employee record goes to DEMO.PER.
  pelvana.between = [&] {
    ModuleRecordFile locations(other, "DEMO", kLocationsFileKind);
    auto marker = locations.TakeMarker(kMarkerTextSave);
    ASSERT_TRUE(marker);
    EXPECT_TRUE(locations.Save(*marker, EncodeLocationRecord(Location(2, "Graz"))).done());
    const auto employee = EncodeEmployeeRecord(testing_support::SampleEmployee(5));
    EXPECT_TRUE(RecordFileSave(other, "DEMO", "PER", *employee, true).done());
  };

  ModuleRecordFile children(pelvana, "DEMO", kChildrenFileKind);
  auto marker = children.TakeMarker(kMarkerTextSave);
  ASSERT_TRUE(marker);
  EXPECT_TRUE(children.Save(*marker, EncodeChildRecord(Child(5, "E"))).done());
  // Ending the guard reports nothing left over.
  EXPECT_TRUE(marker->Release().empty());
  EXPECT_FALSE(pelvana.between);  // the other saves did run in the middle

  EXPECT_EQ(dir.Read("DEMO.KIN"), FileOf(kChildrenFileKind, {{3, "C"}, {5, "E"}}));
  EXPECT_EQ(dir.Read("DEMO.STO"), FileOf(kLocationsFileKind, {{1, "Wien"}, {2, "Graz"}}));
  const EmployeeRecord both[] = {testing_support::SampleEmployee(1),
                                 testing_support::SampleEmployee(5)};
  EXPECT_EQ(dir.Read("DEMO.PER"), testing_support::EmployeeFileBytes(both));
  // Only the three data files remain, with no marker or temporary left.
  EXPECT_EQ(dir.fs().List(""), (std::vector<std::string>{"DEMO.KIN", "DEMO.PER", "DEMO.STO"}));
}

// A module killed just before its new copy replaces the file leaves the
// copy behind; the next rewrite of that file removes it, and so does "Daten
// freigeben". A temporary of a program still running stays.
TEST(ModuleRecordFileTest, AKilledSavesTemporaryGoesWithTheNextSaveOrTheRelease) {
  for (const Kind& k : kKinds) {
    for (const bool release : {false, true}) {
      SCOPED_TRACE(std::string(k.name) + (release ? " release" : " next save"));
      TempDataDir dir;
      ModuleRecordFile file(dir.fs(), "DEMO", *k.kind);
      dir.Write(file.FileName(), FileOf(*k.kind, {{3, "C"}}));
      // A temporary named for this running process and host stands for one of a live program; it
      // must survive both paths.
      const std::string running = file.FileName() + ".~" + std::to_string(::getpid()) + "~" +
                                  platform::ThisHost() + "~0123456789abcdef.tmp";
      dir.Write(running, "being written");
      ASSERT_TRUE(testing_support::KillAt(
          dir.path(), testing_support::FileSystemKind::kLocalDisk, file.FileName(),
          testing_support::KillPoint::kBeforeReplacing, [&k](platform::FileSystem& fs) {
            ModuleRecordFile killed(fs, "DEMO", *k.kind);
            auto marker = killed.TakeMarker(kMarkerTextSave);
            // The save is killed just before its copy replaces the file, leaving that copy and the
            // marker behind.
            if (marker) (void)killed.SaveNew(*marker, Bytes(*k.kind, 5, "E"));
          }));
      const auto temporaries = [&dir] {
        std::vector<std::string> names = dir.fs().List("");
        std::erase_if(names,
                      [](const std::string& name) { return !platform::ParseTemporaryName(name); });
        return names;
      };
      // Two temporaries: the killed save's copy and the live one.
      ASSERT_EQ(temporaries().size(), 2u) << "the killed save's copy stands";

      if (release) {
        EXPECT_TRUE(file.Release().done());
      } else {
        // The killed module's marker is removed alone: only the save is
        // left to remove its copy.
        ASSERT_TRUE(ReleaseMarkerFiles(dir.fs(), {file.MarkerName()}).all_gone());
        auto marker = file.TakeMarker(kMarkerTextSave);
        ASSERT_TRUE(marker.ok()) << marker.message();
        // 7 is free and is stored as 7.
        EXPECT_EQ(file.SaveNew(*marker, Bytes(*k.kind, 7, "G")).value, 7);
      }
      EXPECT_EQ(temporaries(), std::vector<std::string>{running});
    }
  }
}

TEST(ModuleRecordFileTest, PayrollReadersTakeChildrenInFileOrderAndTheLastLocation) {
  TempDataDir dir;
  std::string children;
  for (const ChildRecord& c : {Child(1, "A", 12), Child(2, "B", 7), Child(3, "C", 12)}) {
    children += EncodeChildRecord(c);
  }
  dir.Write("DEMO.KIN", children);
  const auto all = ReadChildrenFile(dir.fs(), "DEMO");
  ASSERT_TRUE(all.done());
  // Parents 12, 7, 12 give A and C for parent 12, in file order.
  const auto own = ChildrenOf(all.value, 12);
  ASSERT_EQ(own.size(), 2u);
  EXPECT_EQ(own[0].fam_name, "A");
  EXPECT_EQ(own[1].fam_name, "C");
  // A missing children file is kInUse, as ReadDecoded gives it.
  EXPECT_EQ(ReadChildrenFile(dir.fs(), "NONE").status, StoreStatus::kInUse);

  dir.Write("DEMO.STO", FileOf(kLocationsFileKind, {{1, "Wien"}, {2, "Graz"}, {1, "Linz"}}));
  const auto found = ReadLocation(dir.fs(), "DEMO", 1);
  ASSERT_TRUE(found.value.has_value());
  EXPECT_EQ(found.value->name, "Linz");
  EXPECT_FALSE(ReadLocation(dir.fs(), "DEMO", 3).value.has_value());
  const auto missing = ReadLocation(dir.fs(), "NONE", 1);
  EXPECT_TRUE(missing.done());
  EXPECT_FALSE(missing.value.has_value());
  EXPECT_TRUE(missing.messages.empty());
  // The whole-file reader keeps all three records, the duplicate number included.
  EXPECT_EQ(ReadLocationsFile(dir.fs(), "DEMO").value.size(), 3u);
}

}  // namespace
}  // namespace store
