#include "store/sharing/removal_intent.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "store/record_files/record_bytes.h"
#include "store/sharing/record_journal.h"

namespace store {
namespace {

RemovalIntent Sample() {
  RemovalIntent intent;
  intent.key = -7;
  intent.files[0] = {"Müller.ABR", 12, 4, 3, 0x0123456789ABCDEFull};
  intent.files[1] = {"Müller.PER", 8, 0, 1, 42};
  return intent;
}

// The same with what goes with the key once both files are done.
RemovalIntent SampleWithFollowing() {
  RemovalIntent intent = Sample();
  intent.following = {
      {FollowingRemoval::Kind::kRecords, "Kinder", "Müller.KIN", 2420, 1192},
      {FollowingRemoval::Kind::kFile, "Notizen", "Müller_PersNr_-7_Notizen.TXT"},
      {FollowingRemoval::Kind::kFolder, "Ordner für Dokumente", "Müller_PersNr_-7"}};
  return intent;
}

// A kill while the intent is written leaves a journal cut short: read as
// one, it is removed without touching the files (the renames come after
// it). A byte changed on the disk reads so too. An intent without
// following removals keeps the earlier version's mark, which that
// version settles.
TEST(RemovalIntentTest, OnlyTheWholeIntentReadsAsOne) {
  for (const auto& [intent, mark] :
       {std::pair{Sample(), "VXJNR001"}, std::pair{SampleWithFollowing(), "VXJNR002"}}) {
    SCOPED_TRACE(mark);
    const std::string bytes = EncodeRemovalIntent(intent);
    EXPECT_EQ(bytes.substr(0, 8), mark);
    EXPECT_EQ(DecodeRemovalIntent(bytes), intent);
    EXPECT_EQ(DecodeJournal(bytes).form, JournalForm::kRemoval);
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
      EXPECT_FALSE(DecodeRemovalIntent(bytes.substr(0, cut))) << cut;
      EXPECT_EQ(DecodeJournal(bytes.substr(0, cut)).form, JournalForm::kIncomplete) << cut;
    }
    for (std::size_t at = 0; at < bytes.size(); ++at) {
      std::string damaged = bytes;
      damaged[at] ^= 0x10;
      EXPECT_FALSE(DecodeRemovalIntent(damaged)) << at;
    }
  }
}

// Records of 8 bytes keyed at byte 4: the key's records are found, told
// apart from others of the same count, and removed keeping the order of
// the rest and a part of a record at the end.
TEST(RemovalIntentTest, TheKeysRecordsTellHowFarTheRemovalGot) {
  const auto record = [](char tag, std::int32_t key) {
    RecordBytes r(8, tag);
    PutInt32(r, 4, key);
    return r;
  };
  std::string file = record('a', 7) + record('b', 9) + record('c', 7) + "xyz";
  const KeyedRecords found = FindKeyedRecords(file.data(), file.size(), 8, 4, 7);
  EXPECT_EQ(found.count, 2u);
  const KeyedRemoval removal{"F", 8, 4, found.count, found.checksum};
  EXPECT_EQ(StateOf(removal, found), RemovalState::kDue);
  const std::string other = record('a', 7) + record('d', 7);
  EXPECT_EQ(StateOf(removal, FindKeyedRecords(other.data(), other.size(), 8, 4, 7)),
            RemovalState::kForeign);
  file.resize(RemoveKeyedRecords(file.data(), file.size(), 8, 4, 7));
  EXPECT_EQ(file, record('b', 9) + "xyz");
  EXPECT_EQ(StateOf(removal, FindKeyedRecords(file.data(), file.size(), 8, 4, 7)),
            RemovalState::kDone);
}

TEST(RemovalIntentTest, FilesAreFoundWithoutRegardToCase) {
  EXPECT_EQ(IndexOf(Sample(), "MÜLLER.per"), 1u);
  EXPECT_EQ(IndexOf(Sample(), "müller.abr"), 0u);
  EXPECT_EQ(IndexOf(Sample(), "Müller.KIN"), std::nullopt);
}

}  // namespace
}  // namespace store
