/*
 * Tests the key helpers on record lists, and RecordFile's load, append, rewrite and block edits in
 * a temporary directory. The records are 8 bytes, with a key at offset 0 and a tag at offset 4.
 * The tests also check that a wrongly sized record or a damaged file leaves the file's bytes
 * unchanged.
 */
#include "store/record_files/record_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;

constexpr std::size_t kSize = 8;

// Builds a test record with `key` at offset 0 and `tag` at offset 4, zero elsewhere.
RecordBytes Rec(std::int32_t key, std::int32_t tag = 0) {
  RecordBytes r(kSize, '\0');
  PutInt32(r, 0, key);
  PutInt32(r, 4, tag);
  return r;
}

std::vector<std::int32_t> Keys(const Records& records) {
  std::vector<std::int32_t> keys;
  for (const auto& r : records) keys.push_back(KeyAtOffsetZero(r));
  return keys;
}

// 5 lands behind 3, the last smaller key. -2, smaller than every key, goes to the front. Key 3
// with another tag is refused even though its bytes differ.
TEST(RecordFileTest, InsertKeepsKeyOrderAndRefusesExistingAndZeroKeys) {
  Records records = {Rec(1), Rec(3), Rec(7)};
  EXPECT_EQ(InsertSorted(records, Rec(5)), InsertOutcome::kInserted);
  EXPECT_EQ(Keys(records), (std::vector<std::int32_t>{1, 3, 5, 7}));
  EXPECT_EQ(InsertSorted(records, Rec(3, 9)), InsertOutcome::kKeyExists);
  EXPECT_EQ(InsertSorted(records, Rec(0)), InsertOutcome::kKeyZero);
  EXPECT_EQ(Keys(records), (std::vector<std::int32_t>{1, 3, 5, 7}));
  EXPECT_EQ(InsertSorted(records, Rec(9)), InsertOutcome::kInserted);
  EXPECT_EQ(InsertSorted(records, Rec(-2)), InsertOutcome::kInserted);
  EXPECT_EQ(Keys(records), (std::vector<std::int32_t>{-2, 1, 3, 5, 7, 9}));
}

// Key 2 sits at index 0 and 2. Only the last is found and replaced, so its tag becomes 3 while the
// first keeps 1, but RemoveIf drops both.
TEST(RecordFileTest, DuplicateKeysLastCountsReplaceChangesLastDeleteRemovesAll) {
  Records records = {Rec(2, 1), Rec(4), Rec(2, 2)};
  EXPECT_EQ(FindLastKey(records, 2), 2u);
  ASSERT_TRUE(ReplaceLast(records, Rec(2, 3)));
  EXPECT_EQ(GetInt32(records[0], 4), 1);
  EXPECT_EQ(GetInt32(records[2], 4), 3);
  EXPECT_FALSE(ReplaceLast(records, Rec(8)));
  EXPECT_EQ(RemoveIf(records, [](const RecordBytes& r) { return KeyAtOffsetZero(r) == 2; }), 2u);
  EXPECT_EQ(Keys(records), std::vector<std::int32_t>{4});
}

// An empty list gives 1, {2, 9} gives 10, and a lone negative key counts as 0 and gives 1.
TEST(RecordFileTest, NextKeyCountsKeysBelowOneAsZero) {
  EXPECT_EQ(NextKey({}), 1);
  EXPECT_EQ(NextKey({Rec(2), Rec(9)}), 10);
  EXPECT_EQ(NextKey({Rec(-5)}), 1);
}

// Constant evaluation refuses signed overflow, so this fails to compile
// should the step after the largest key ever overflow again.
static_assert(NextKeyAfter(std::numeric_limits<std::int32_t>::max()) ==
              std::numeric_limits<std::int32_t>::min());

// A largest key of INT32_MAX wraps to INT32_MIN, while the key just below it still steps to
// INT32_MAX.
TEST(RecordFileTest, NextKeyAfterTheLargestInt32WrapsAsStored) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  EXPECT_EQ(NextKey({Rec(3), Rec(kMax)}), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(NextKey({Rec(kMax - 1)}), kMax);
}

// Append and the whole Rewrite both refuse the 7-byte record with the same message, and the file
// keeps its two original records.
TEST(RecordFileTest, RecordOfAnotherSizeIsRefusedAndNothingWritten) {
  TempDataDir dir;
  const std::string before = Rec(1) + Rec(3);
  dir.Write("T.DAT", before);
  RecordFile file(dir.fs(), "T.DAT", kSize);
  const RecordBytes short_record = Rec(2).substr(0, kSize - 1);
  const std::string expected =
      "Interner Fehler: Datensatz mit 7 statt 8 Bytes für \"T.DAT\" – die Datei wurde "
      "nicht verändert.";
  EXPECT_EQ(file.Append(short_record).message(), expected);
  EXPECT_EQ(file.Rewrite(Records{Rec(1), short_record, Rec(3)}).message(), expected);
  EXPECT_EQ(dir.Read("T.DAT"), before);
}

// Create leaves 0 bytes. Appends lay bare records end to end with no header, and a sorted insert
// followed by a rewrite puts key 2 between them.
TEST(RecordFileTest, LoadAppendRewriteKeepTheBareRecordFormat) {
  TempDataDir dir;
  RecordFile file(dir.fs(), "T.DAT", kSize);
  ASSERT_TRUE(file.Create());
  EXPECT_EQ(dir.Size("T.DAT"), 0);
  ASSERT_TRUE(file.Append(Rec(1)));
  ASSERT_TRUE(file.Append(Rec(3)));
  EXPECT_EQ(dir.Read("T.DAT"), Rec(1) + Rec(3));
  auto loaded = file.Load();
  ASSERT_TRUE(loaded.ok());
  Records records = *loaded;
  ASSERT_EQ(InsertSorted(records, Rec(2)), InsertOutcome::kInserted);
  ASSERT_TRUE(file.Rewrite(records));
  EXPECT_EQ(dir.Read("T.DAT"), Rec(1) + Rec(2) + Rec(3));
}

// Trace: 1,3,7,3 becomes 1,3,5,7,3 after the insert at 2, then tag 9 goes on record 0, removing
// key 3 leaves 1,5,7, and inserting at count() gives 1,5,7,8.
TEST(RecordFileTest, BlockEditsKeepTheBareRecordFormat) {
  TempDataDir dir;
  dir.Write("T.DAT", Rec(1) + Rec(3) + Rec(7) + Rec(3, 2));
  RecordFile file(dir.fs(), "T.DAT", kSize);
  auto block = file.LoadBlock();
  ASSERT_TRUE(block.ok());
  ASSERT_EQ(block->count(), 4u);
  EXPECT_EQ(block->at(3), Rec(3, 2));
  block->Insert(2, Rec(5));
  block->Overwrite(0, Rec(1, 9));
  EXPECT_EQ(block->RemoveIf([](std::string_view r) { return GetInt32(r, 0) == 3; }), 2u);
  block->Insert(block->count(), Rec(8));
  ASSERT_TRUE(file.Rewrite(*block));
  EXPECT_EQ(dir.Read("T.DAT"), Rec(1, 9) + Rec(5) + Rec(7) + Rec(8));
}

// 8 + 3 = 11 bytes is no multiple of 8, so Load and LoadBlock both report the damaged size, Append
// is refused, and the bytes stay as they were.
TEST(RecordFileTest, DamagedSizeIsReportedAndTheFileLeftUntouched) {
  TempDataDir dir;
  const std::string damaged = Rec(1) + "abc";
  dir.Write("T.DAT", damaged);
  RecordFile file(dir.fs(), "T.DAT", kSize);
  auto loaded = file.Load();
  ASSERT_FALSE(loaded.ok());
  EXPECT_EQ(loaded.message(), DamagedFileText("T.DAT", kSize));
  EXPECT_EQ(file.LoadBlock().message(), DamagedFileText("T.DAT", kSize));
  EXPECT_FALSE(file.Append(Rec(2)));
  EXPECT_EQ(dir.Read("T.DAT"), damaged);
}

// A missing file fails the existence test, the availability test and the load.
TEST(RecordFileTest, MissingFileFailsToLoad) {
  TempDataDir dir;
  RecordFile file(dir.fs(), "NONE.DAT", kSize);
  EXPECT_FALSE(file.Exists());
  EXPECT_FALSE(file.CanOpen());
  EXPECT_FALSE(file.Load().ok());
}

}  // namespace
}  // namespace store
