// The removal of one key's records from two record files as one change:
// an employee from the employee file and his pay periods from the payroll
// file. Each file is rewritten whole through the atomic rewrite, one after
// the other, under the holds of both journals (HoldJournalToRewrite), and
// a kill between the two renames must not leave one file changed and the
// other not. So before the first rename the change writes its intent
// (removal_intent.h) into both held journals, flushed: once both hold it,
// the change is decided. An intent whose writer is gone is settled as any
// dead journal is (RollBackJournal), by the next reader or writer of
// either file and by the release: a decided removal is finished in both
// files, in the change's order, then both journals go; one cut short
// before the second journal had it is undone, the files being untouched.
// Finishing is idempotent; a file that another program changed since (an
// earlier program, which removes the intent as a journal cut short) stops
// it, and both files stay as they are. A reader meeting a decided intent
// reads the file as it is after the removal (KeyToRemoveOnRead). What goes
// with the key (FollowingRemoval, following_removal.h) is removed once both
// files are done, before the journals go, by the change or by whoever
// finishes it; what of it fails stays, named to whoever can tell it, and
// the change stays done.
//
// Both journals are taken in the order the files are rewritten, by the
// change and by a settling alike. A writer holding one journal waits for
// another only briefly (RollBackJournal), and a settling that finds the
// other journal held gives its own back at once, so two programs never
// block each other for good.
#ifndef VODRIX_STORE_SHARING_PAIRED_REMOVAL_H_
#define VODRIX_STORE_SHARING_PAIRED_REMOVAL_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/sharing/removal_intent.h"

namespace store {

// A record file of the pair and where its records keep the key (an int32).
struct KeyedFile {
  std::string name;
  std::size_t record_size = 0;
  std::size_t key_offset = 0;
};

// What a removal from both files came to: how many records went from each
// file; for a change that was decided but could not be finished, the
// failure that stopped it (the next access finishes the change, and
// removes what follows it); and what of the following removals stayed
// (RemoveFollowing's lines).
struct PairedRemoval {
  std::array<std::size_t, 2> removed{};
  std::optional<std::string> unfinished;
  std::vector<std::string> left;
};

// What a settling left of the following removals of the key.
struct RemovalLeft {
  std::int32_t key = 0;
  std::vector<std::string> lines;
};

// Removes the records of `key` from both files as one change, rewriting
// them in the given order, and then `following`. A file holding none is
// not rewritten; with one file to change and nothing following its
// rewrite alone is the change, and where neither holds a record of the
// key nothing is changed and nothing follows. Refused with both
// files as they were as HoldJournalToRewrite and the reads refuse
// (FileBeingSavedText, JournalMismatchText, DamagedFileText, the
// platform's failure), or with the failure of the intent's write or of
// the first rewrite, which undoes the change. A failure once the change
// is decided (after the first rename, or where it cannot be told whether
// that took place) is answered by finishing the change at once; when that
// fails too, the change stays decided for the next access to finish, and
// `unfinished` says why.
platform::Result<PairedRemoval> RemoveKeyFromBoth(
    platform::FileSystem& fs, const std::array<KeyedFile, 2>& files, std::int32_t key,
    const std::vector<FollowingRemoval>& following = {});

// Settles `intent`, found in the journal of `name` (held by `journal`)
// whose writer is gone: holds the other file's journal too (created when
// missing; a dead save's journal there is rolled back first), finishes the
// removal where it is due unless a file of the two was changed by another
// program since or the intent is undecided (only in this journal, neither
// file rewritten), removes what follows it once both files are done (what
// stays of that goes to `left`, when given, and stops nothing), and
// removes both journals. False, with nothing changed,
// when a program at work holds the other journal. Fails with
// JournalMismatchText when `name` is neither of the intent's files or the
// other journal holds another intent, or with the failure of a rewrite
// (both journals stay for the next access).
platform::Result<bool> SettleRemovalIntent(platform::FileSystem& fs, const std::string& name,
                                           const RemovalIntent& intent,
                                           platform::LockedFile& journal,
                                           std::vector<RemovalLeft>* left = nullptr);

// What a reader of `name` removes from what it read while `intent` stands
// beside the file, its writer at work or gone (a copy settles nothing):
// the key's records as a settling would, or nothing when a file of the
// two was changed by another program since or the intent is undecided. Fails when a file cannot be
// read, or with JournalMismatchText when `name` is neither file.
struct KeyToRemove {
  std::size_t record_size = 0;
  std::size_t key_offset = 0;
  std::int32_t key = 0;
};
platform::Result<std::optional<KeyToRemove>> KeyToRemoveOnRead(platform::FileSystem& fs,
                                                               const std::string& name,
                                                               const RemovalIntent& intent);

}  // namespace store

#endif  // VODRIX_STORE_SHARING_PAIRED_REMOVAL_H_
