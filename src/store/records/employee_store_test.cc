/*
 * Each test writes an employee file into a fresh temporary data directory with EmployeeFileBytes,
 * calls one store routine, and checks both the reply (status, value and messages) and the file's
 * bytes afterwards. Named and Bytes build records that differ only in key and family name, so the
 * expected file is built the same way as the input. Two table-driven tests run the routines on a
 * held file, on a cut-short file and with records of the wrong size. The last test checks the
 * in-memory index of EmployeeFile directly.
 */
#include "store/records/employee_store.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_file.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::EmployeeFileBytes;
using testing_support::SampleEmployee;
using testing_support::TempDataDir;
using Messages = std::vector<std::string>;

// Every other field comes from SampleEmployee, so records with the same key differ only in the
// name, which lets tests tell duplicates apart (e.g. "erste" and "zweite").
EmployeeRecord Named(std::int32_t id, const std::string& name) {
  EmployeeRecord e = SampleEmployee(id);
  e.fam_name = name;
  return e;
}

RecordBytes Bytes(const EmployeeRecord& e) { return *EncodeEmployeeRecord(e); }

// Records are laid out in the given order, unsorted, so a test can build files with keys out of
// order or repeated (see the {2, 4, 2} file below).
std::string FileOf(const std::vector<EmployeeRecord>& records) {
  return EmployeeFileBytes(records);
}

// Key 5 is missing, so the first save inserts behind 3 and before 7 and confirms. With may_replace
// the second save overwrites in place without a message. With may_replace false the key's presence
// sends the third save to the insert, which writes nothing.
TEST(EmployeeStoreTest, SaveInsertsInKeyOrderThenReplacesInPlace) {
  TempDataDir dir;
  dir.Write("ACME.PER", FileOf({Named(1, "A"), Named(3, "C"), Named(7, "G")}));

  auto inserted = RecordFileSave(dir.fs(), "ACME", "PER", Bytes(Named(5, "Öhler")), true);
  EXPECT_TRUE(inserted.done() && inserted.value);
  EXPECT_EQ(inserted.messages, Messages{kRecordAddedText});
  EXPECT_EQ(dir.Read("ACME.PER"),
            FileOf({Named(1, "A"), Named(3, "C"), Named(5, "Öhler"), Named(7, "G")}));

  auto replaced = RecordFileSave(dir.fs(), "ACME", "PER", Bytes(Named(5, "Özil")), true);
  EXPECT_TRUE(replaced.done() && replaced.value);
  EXPECT_TRUE(replaced.messages.empty());
  EXPECT_EQ(dir.Read("ACME.PER"),
            FileOf({Named(1, "A"), Named(3, "C"), Named(5, "Özil"), Named(7, "G")}));

  // Value false with kDone and no message: an existing key is neither an error nor a write.
  auto kept = RecordFileSave(dir.fs(), "ACME", "PER", Bytes(Named(5, "X")), false);
  EXPECT_TRUE(kept.done());
  EXPECT_FALSE(kept.value);
  EXPECT_TRUE(kept.messages.empty());
}

// The refusal comes before any write, so the file is compared byte for byte with its state before
// the call.
TEST(EmployeeStoreTest, KeyZeroIsRefusedAndNothingWritten) {
  TempDataDir dir;
  const std::string before = FileOf({Named(1, "A")});
  dir.Write("ACME.PER", before);
  auto reply = RecordFileSave(dir.fs(), "ACME", "PER", Bytes(Named(0, "Neu")), true);
  EXPECT_EQ(reply.status, StoreStatus::kRefused);
  EXPECT_EQ(reply.messages, Messages{kKeyZeroText});
  EXPECT_EQ(dir.Read("ACME.PER"), before);
}

// The file holds key 2 twice, at positions 0 and 2. Read and Replace both use the last one, so
// "erste" survives the replacement. DeleteId without erase only counts, and it confirms only after
// an actual delete; with erase, both records go.
TEST(EmployeeStoreTest, DuplicateKeysLastCountsReplaceChangesLastDeleteRemovesAll) {
  TempDataDir dir;
  dir.Write("ACME.PER", FileOf({Named(2, "erste"), Named(4, "D"), Named(2, "zweite")}));

  auto read = RecordFileRead(dir.fs(), "ACME", "PER", 2);
  ASSERT_TRUE(read.value.has_value());
  EXPECT_EQ(DecodeEmployeeRecord(*read.value).fam_name, "zweite");

  ASSERT_TRUE(RecordFileReplace(dir.fs(), "ACME", "PER", Bytes(Named(2, "dritte"))).value);
  EXPECT_EQ(dir.Read("ACME.PER"), FileOf({Named(2, "erste"), Named(4, "D"), Named(2, "dritte")}));

  auto counted = RecordFileDeleteId(dir.fs(), "ACME", "PER", 2, true, false);
  EXPECT_EQ(counted.value, 2);
  EXPECT_TRUE(counted.messages.empty());
  auto deleted = RecordFileDeleteId(dir.fs(), "ACME", "PER", 2, true, true);
  EXPECT_EQ(deleted.value, 2);
  EXPECT_EQ(deleted.messages, Messages{kEmployeeDeletedText});
  EXPECT_EQ(dir.Read("ACME.PER"), FileOf({Named(4, "D")}));

  // An absent id gives texts.no_record even with erase set, and the file is left unchanged.
  auto none = RecordFileDeleteId(dir.fs(), "ACME", "PER", 9, true, true);
  EXPECT_EQ(none.value, 0);
  EXPECT_EQ(none.messages, Messages{kNoEmployeeText});
  EXPECT_EQ(dir.Read("ACME.PER"), FileOf({Named(4, "D")}));
}

// For K the keys are 2, 9 and -4; -4 counts as 0, the largest is 9, so the result is 10. The empty
// E gives 1.
TEST(EmployeeStoreTest, NextIdIsLargestKeyPlusOne) {
  TempDataDir dir;
  dir.Write("E.PER", "");
  dir.Write("K.PER", FileOf({Named(2, "B"), Named(9, "I"), Named(-4, "neg")}));
  EXPECT_EQ(RecordFileNextId(dir.fs(), "E", "PER").value, 1);
  EXPECT_EQ(RecordFileNextId(dir.fs(), "K", "PER").value, 10);
}

// Every routine on a file held by another program, and on a file cut
// short: the documented answer, and the file stays as it was.
TEST(EmployeeStoreTest, FileInUseOrDamagedIsReportedAndLeftUntouched) {
  using Outcome = std::pair<StoreStatus, Messages>;
  using Routine = std::function<Outcome(platform::FileSystem&)>;
  // Reduces each reply to status and messages, so routines with different value types fit in one
  // table.
  const auto outcome = [](const auto& reply) { return Outcome{reply.status, reply.messages}; };
  const RecordBytes five = Bytes(Named(5, "E"));
  struct Case {
    const char* name;
    Routine run;
    Messages in_use;
  };
  const Case cases[] = {
      {"HasId",
       [&](auto& fs) { return outcome(RecordFileHasId(fs, "ACME", "PER", 1)); },
       {kFileInUseText}},
      {"HasIdChecked",
       [&](auto& fs) { return outcome(RecordFileHasIdChecked(fs, "ACME", "PER", 1)); },
       {kFileInUseText}},
      {"Read",
       [&](auto& fs) { return outcome(RecordFileRead(fs, "ACME", "PER", 1)); },
       {kFileInUseText}},
      {"NextId",
       [&](auto& fs) { return outcome(RecordFileNextId(fs, "ACME", "PER")); },
       {kFileInUseText}},
      {"Replace",
       [&](auto& fs) { return outcome(RecordFileReplace(fs, "ACME", "PER", five)); },
       {kFileInUseText}},
      {"Insert",
       [&](auto& fs) { return outcome(RecordFileInsertSorted(fs, "ACME", "PER", five, true)); },
       {kFileInUseText}},
      {"Save",
       [&](auto& fs) { return outcome(RecordFileSave(fs, "ACME", "PER", five, true)); },
       {kFileInUseText}},
      {"DeleteId",
       [&](auto& fs) { return outcome(RecordFileDeleteId(fs, "ACME", "PER", 1, true, true)); },
       {kFileInUseText}},
  };
  // Removing 7 bytes leaves a length that is not a multiple of kEmployeeRecordSize, which every
  // routine must report as damaged rather than read a partial record.
  const std::string intact = FileOf({Named(1, "A"), Named(3, "C")});
  const std::string damaged = intact.substr(0, intact.size() - 7);
  // A new directory for each case, so writes or markers left by one routine cannot change the next
  // case's outcome.
  for (const Case& c : cases) {
    TempDataDir dir;
    dir.Write("ACME.PER", intact);
    {
      // The file is held only inside this block; the comparison after it runs once the hold is
      // released.
      testing_support::HeldFile held(dir.fs(), "ACME.PER");
      EXPECT_EQ(c.run(dir.fs()), Outcome(StoreStatus::kInUse, c.in_use)) << c.name;
    }
    EXPECT_EQ(dir.Read("ACME.PER"), intact) << c.name;

    // The same directory is reused, now with the shortened bytes overwriting the intact file.
    dir.Write("ACME.PER", damaged);
    EXPECT_EQ(c.run(dir.fs()),
              Outcome(StoreStatus::kFailed, {DamagedFileText("ACME.PER", kEmployeeRecordSize)}))
        << c.name;
    EXPECT_EQ(dir.Read("ACME.PER"), damaged) << c.name;
  }
}

// A record of another size would shift every record behind it.
TEST(EmployeeStoreTest, RecordOfAnotherSizeIsRefusedByEveryWritingRoutine) {
  using Write = std::function<StoreReply<bool>(platform::FileSystem&, const RecordBytes&)>;
  struct Case {
    const char* name;
    // Key 3 exists, so the call reaches the replacing path. Key 2 is absent, so it reaches the
    // inserting path. Each size check is therefore exercised on the path that would really write.
    std::int32_t key;  // one the routine would write
    Write run;
  };
  const Case cases[] = {
      {"Replace", 3,
       [](auto& fs, const auto& r) { return RecordFileReplace(fs, "ACME", "PER", r); }},
      {"Insert", 2,
       [](auto& fs, const auto& r) { return RecordFileInsertSorted(fs, "ACME", "PER", r, true); }},
      {"Save replacing", 3,
       [](auto& fs, const auto& r) { return RecordFileSave(fs, "ACME", "PER", r, true); }},
      {"Save inserting", 2,
       [](auto& fs, const auto& r) { return RecordFileSave(fs, "ACME", "PER", r, false); }},
  };
  const std::string intact = FileOf({Named(1, "A"), Named(3, "C")});
  for (const Case& c : cases) {
    // One byte short and one byte over, both refused with a message naming the actual size and the
    // expected one.
    for (std::size_t size : {kEmployeeRecordSize - 1, kEmployeeRecordSize + 1}) {
      TempDataDir dir;
      dir.Write("ACME.PER", intact);
      RecordBytes record = Bytes(Named(c.key, "Neu"));
      // Shrinking cuts the tail; growing pads with 0x07. The key at offset 0 stays intact either
      // way.
      record.resize(size, '\x07');
      const auto reply = c.run(dir.fs(), record);
      EXPECT_EQ(reply.status, StoreStatus::kFailed) << c.name << size;
      EXPECT_EQ(reply.messages,
                Messages{WrongRecordSizeText("ACME.PER", size, kEmployeeRecordSize)})
          << c.name << size;
      EXPECT_EQ(dir.Read("ACME.PER"), intact) << c.name << size;
    }
  }
}

// The existing file is spelled in lower case, while Create gets "ACME" and "PER", so the refusal
// shows that the existence test ignores case.
TEST(EmployeeStoreTest, CreateNeverEmptiesAnExistingFile) {
  TempDataDir dir;
  dir.Write("acme.per", FileOf({Named(1, "A")}));
  auto refused = RecordFileCreate(dir.fs(), "ACME", "PER");
  EXPECT_EQ(refused.status, StoreStatus::kRefused);
  EXPECT_EQ(refused.messages, Messages{"Datei existiert bereits!"});
  EXPECT_EQ(dir.Read("acme.per"), FileOf({Named(1, "A")}));

  auto created = RecordFileCreate(dir.fs(), "NEU", "PER");
  EXPECT_TRUE(created.done() && created.value);
  EXPECT_EQ(dir.Size("NEU.PER"), 0);
}

// A missing locations file is a plain kDone with no value and no message, unlike RecordFileRead.
TEST(EmployeeStoreTest, LocationRecordIsTheLastOfItsNumberAndAMissingFileFindsNothing) {
  TempDataDir dir;
  auto missing = ReadLocationRecord(dir.fs(), "ACME", kLocationsExtension, 1);
  EXPECT_TRUE(missing.done());
  EXPECT_FALSE(missing.value.has_value());
  EXPECT_TRUE(missing.messages.empty());

  dir.Write("ACME.STO", FileOf({Named(1, "Graz"), Named(2, "Linz"), Named(1, "Wels")}));
  auto found = ReadLocationRecord(dir.fs(), "ACME", kLocationsExtension, 1);
  ASSERT_TRUE(found.value.has_value());
  // Reads the family name set by Named straight from the raw bytes (offset 117, width 50); of the
  // two key-1 records, the later "Wels" wins.
  EXPECT_EQ(GetShortText(*found.value, 117, 50), "Wels");
}

// The foreign ".SAB" makes the whole take fail before ".SPE" is created, and that marker stays.
TEST(EmployeeStoreTest, DeletionMarkersRefuseWhenEitherExistsAndKeepForeignOnes) {
  TempDataDir dir;
  dir.Write("ACME.SAB", "Daten (Typ) bearbeiten");
  auto refused = TakeEmployeeDeletionMarkers(dir.fs(), "ACME");
  EXPECT_EQ(refused.message(), kMarkerRefusalText);
  EXPECT_TRUE(dir.Exists("ACME.SAB"));
  EXPECT_FALSE(dir.Exists("ACME.SPE"));

  TempDataDir clean;
  {
    // The guard lives only in this block; leaving it must remove both markers it created.
    auto guard = TakeEmployeeDeletionMarkers(clean.fs(), "ACME");
    ASSERT_TRUE(guard.ok());
    EXPECT_TRUE(clean.Exists("ACME.SPE") && clean.Exists("ACME.SAB"));
  }
  EXPECT_FALSE(clean.Exists("ACME.SPE") || clean.Exists("ACME.SAB"));
}

// With keys 3, 1, 3, 8 at positions 0 to 3, Keys are the distinct keys sorted, and LastPositions
// gives each key's last position in key order: 1→1, 3→2, 8→3. Count and Find see both 3s, and Find
// returns the later "C2".
TEST(EmployeeFileTest, IndexAnswersWithoutRescanning) {
  RecordBlock block(kEmployeeRecordSize,
                    FileOf({Named(3, "C"), Named(1, "A"), Named(3, "C2"), Named(8, "H")}));
  const EmployeeFile file(std::move(block));
  EXPECT_EQ(file.Keys(), (std::vector<std::int32_t>{1, 3, 8}));
  EXPECT_EQ(file.LastPositions(), (std::vector<std::size_t>{1, 2, 3}));
  EXPECT_EQ(file.LastPosition(3), 2u);
  EXPECT_EQ(file.Count(3), 2u);
  EXPECT_FALSE(file.Has(5));
  EXPECT_EQ(file.Find(3)->fam_name, "C2");
  EXPECT_EQ(file.NextId(), 9);
  // For 5, the last smaller key is the 3 at position 2, so the insert goes to 3. Key 0 has no
  // smaller key, so it goes to the front.
  EXPECT_EQ(file.InsertPosition(2), 2u);  // behind the 1 at position 1
  EXPECT_EQ(file.InsertPosition(5), 3u);
  EXPECT_EQ(file.InsertPosition(0), 0u);
}

}  // namespace
}  // namespace store
