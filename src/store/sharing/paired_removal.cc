#include "store/sharing/paired_removal.h"

#include <memory>
#include <string_view>
#include <utility>

#include "store/record_files/following_removal.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/record_file.h"
#include "store/sharing/record_journal.h"
#include "store/sharing/session_files.h"

namespace store {
namespace {

// One file of the pair as it stands: its bytes (none when it is missing,
// which holds no record of the key) and how far the change got in it.
struct FileNow {
  std::optional<platform::StampedBytes> read;
  RemovalState state = RemovalState::kDone;
};

// Read as they stand, without their journals: those are the intent's. A
// look that fails is no missing file, which would count as done.
platform::Result<std::array<FileNow, 2>> ReadBoth(platform::FileSystem& fs,
                                                  const RemovalIntent& intent) {
  std::array<FileNow, 2> now;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const KeyedRemoval& file = intent.files[i];
    auto there = fs.LookForFile(file.name);
    if (!there) return there.status();
    if (!*there) continue;
    auto read = fs.ReadStamped(file.name);
    if (!read) return read.status();
    now[i].state = StateOf(file, FindKeyedRecords(read->data.get(), read->size, file.record_size,
                                                  file.key_offset, intent.key));
    now[i].read = std::move(*read);
  }
  return now;
}

bool AnyForeign(const std::array<FileNow, 2>& now) {
  return now[0].state == RemovalState::kForeign || now[1].state == RemovalState::kForeign;
}

// Whether neither file was rewritten yet: each that the intent removes
// records from still holds them (one it removes none from tells nothing).
bool NoneRewritten(const RemovalIntent& intent, const std::array<FileNow, 2>& now) {
  for (std::size_t i = 0; i < now.size(); ++i) {
    if (intent.files[i].count != 0 && now[i].state != RemovalState::kDue) return false;
  }
  return true;
}

enum class Finished {
  kDone,       // each file holds no record of the key
  kUntouched,  // neither file was rewritten yet, and is left so (when asked)
  kForeign,    // a file was changed by another program since: both left as they are
};

// Finishes the removal in the files where it is due, in the change's
// order; with `keep_untouched`, files that are both still due are left.
// The caller holds both journals.
platform::Result<Finished> Finish(platform::FileSystem& fs, const RemovalIntent& intent,
                                  bool keep_untouched) {
  auto now = ReadBoth(fs, intent);
  if (!now) return now.status();
  if (AnyForeign(*now)) return Finished::kForeign;
  if (keep_untouched && NoneRewritten(intent, *now)) return Finished::kUntouched;
  for (std::size_t i = 0; i < now->size(); ++i) {
    if ((*now)[i].state != RemovalState::kDue) continue;
    const KeyedRemoval& file = intent.files[i];
    platform::StampedBytes& read = *(*now)[i].read;
    const std::size_t size = RemoveKeyedRecords(read.data.get(), read.size, file.record_size,
                                                file.key_offset, intent.key);
    ForgetSessionFile(fs, file.name);
    if (auto st = fs.WriteAtomic(file.name, std::string(read.data.get(), size)); !st) return st;
  }
  return Finished::kDone;
}

// The journals of both files as the change holds them. Those still held
// at its end are removed, each tried twice as RewriteHold::End does; an
// intent that came back after a power failure would find both files done
// and only go again, so the removal need not be flushed.
struct HeldJournals {
  std::array<std::unique_ptr<platform::LockedFile>, 2> journals;

  ~HeldJournals() {
    for (auto& journal : journals) {
      if (journal && !journal->Discard()) (void)journal->Discard();
    }
  }
  // Takes the intent back, flushed: come back, it would finish a change
  // reported failed.
  void Withdraw() {
    for (auto& journal : journals) {
      if (journal && !journal->Remove()) (void)journal->Remove();
      journal.reset();
    }
  }
  // Leaves the intent to the next access.
  void Leave() {
    for (auto& journal : journals) journal.reset();
  }
};

// Whether the journal bytes `bytes` of `file`, the other of the intent's
// two files, hold the intent too: then the change was decided. Fails with
// JournalMismatchText for another intent.
platform::Result<bool> HoldsTheIntent(const KeyedRemoval& file, const RemovalIntent& intent,
                                      const std::string& bytes) {
  if (DecodeJournal(bytes).form != JournalForm::kRemoval) return false;
  if (DecodeRemovalIntent(bytes) == intent) return true;
  return platform::Status::Error(
      JournalMismatchText(file.name, "sie gehört zu einer anderen Änderung"));
}

// The other file's journal held for a settling, and whether it holds the
// intent; no journal when a program at work holds it.
struct OtherJournal {
  std::unique_ptr<platform::LockedFile> journal;
  bool holds_intent = false;
};

platform::Result<OtherJournal> HoldOtherJournal(platform::FileSystem& fs, const KeyedRemoval& file,
                                                const RemovalIntent& intent) {
  const std::string name = JournalName(file.name);
  for (int attempt = 0; attempt < 3; ++attempt) {
    auto there = fs.LookForFile(name);
    if (!there) return there.status();
    if (!*there) {
      auto made = fs.CreateLocked(name);
      if (made) return OtherJournal{std::move(*made), false};
      auto held = JournalHeldByAnother(fs, file.name);
      if (!held) return held.status();
      if (!*held) return made.status();
      return OtherJournal();  // another program's, begun meanwhile
    }
    auto locked = fs.TryLock(name);
    if (!locked) {
      if (auto st = platform::FailedUnlessGone(fs, name, locked.status()); !st) return st;
      continue;
    }
    if (!*locked) return OtherJournal();
    auto bytes = (*locked)->Read();
    if (!bytes) return bytes.status();
    const JournalForm form = DecodeJournal(*bytes).form;
    if (form == JournalForm::kIncomplete || form == JournalForm::kRemoval) {
      auto holds = HoldsTheIntent(file, intent, *bytes);
      if (!holds) return holds.status();
      return OtherJournal{std::move(*locked), *holds};
    }
    // A save of a program that is gone: undone as any access would, then
    // the journal is taken anew.
    locked->reset();
    if (auto st = RollBackJournal(fs, file.name, file.record_size); !st) return st;
  }
  return platform::Status::Error(FileBeingSavedText(file.name));
}

// Whether the other file's journal holds the intent too, looked at
// without taking it (a reader's look).
platform::Result<bool> OtherHoldsTheIntent(platform::FileSystem& fs, const KeyedRemoval& file,
                                           const RemovalIntent& intent) {
  auto bytes = platform::ReadIfThere(fs, JournalName(file.name));
  if (!bytes) return bytes.status();
  if (!*bytes) return false;
  return HoldsTheIntent(file, intent, **bytes);
}

platform::Status NotOfThePair(const std::string& name) {
  return platform::Status::Error(
      JournalMismatchText(name, "sie gehört zu einer Änderung anderer Dateien"));
}

}  // namespace

platform::Result<PairedRemoval> RemoveKeyFromBoth(platform::FileSystem& fs,
                                                  const std::array<KeyedFile, 2>& files,
                                                  std::int32_t key,
                                                  const std::vector<FollowingRemoval>& following) {
  // A settling takes both journals: an intent left beside the second file
  // must be settled before the first is held (the first's hold settles
  // its own).
  if (auto st = RollBackJournal(fs, files[1].name, files[1].record_size, LiveJournal::kWait); !st) {
    return st;
  }
  HeldJournals held;
  std::array<RecordBlock, 2> blocks;
  std::array<std::size_t, 2> removed{};
  RemovalIntent intent{key, {}};
  for (std::size_t i = 0; i < files.size(); ++i) {
    const KeyedFile& file = files[i];
    auto journal = HoldJournalToRewrite(fs, file.name, file.record_size);
    if (!journal) return journal.status();
    held.journals[i] = std::move(*journal);
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    const KeyedFile& file = files[i];
    auto block = RecordFile(fs, file.name, file.record_size).LoadBlock();
    if (!block) return block.status();
    const KeyedRecords found = FindKeyedRecords(block->bytes().data(), block->bytes().size(),
                                                file.record_size, file.key_offset, key);
    intent.files[i] = {file.name, file.record_size, file.key_offset, found.count, found.checksum};
    removed[i] = block->RemoveIf(
        [&](std::string_view record) { return GetInt32(record, file.key_offset) == key; });
    blocks[i] = std::move(*block);
  }
  // Nothing of the key: nothing follows either.
  if (removed[0] == 0 && removed[1] == 0) return PairedRemoval{removed, std::nullopt, {}};
  if ((removed[0] == 0 || removed[1] == 0) && following.empty()) {
    for (std::size_t i = 0; i < files.size(); ++i) {
      if (removed[i] == 0) continue;
      if (auto st = RecordFile(fs, files[i].name, files[i].record_size).RewriteHeld(blocks[i]);
          !st) {
        return st;
      }
    }
    return PairedRemoval{removed, std::nullopt, {}};
  }
  // With something to follow, a single rewrite is decided in the journals
  // too: a kill after it must leave what follows to whoever finishes.
  intent.following = following;
  const std::string bytes = EncodeRemovalIntent(intent);
  for (auto& journal : held.journals) {
    if (auto st = journal->Append(bytes); !st) {
      held.Withdraw();
      return st;
    }
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (removed[i] == 0) continue;
    auto st = RecordFile(fs, files[i].name, files[i].record_size).RewriteHeld(blocks[i]);
    if (st) continue;
    // Undone while neither file is rewritten, else finished: never one
    // file changed and the other not.
    auto finished = Finish(fs, intent, /*keep_untouched=*/true);
    if (!finished) {
      // Whether the first rename took place cannot be told: both journals
      // hold the intent, so the next access finishes the change.
      held.Leave();
      return PairedRemoval{removed, st.message()};
    }
    if (*finished == Finished::kUntouched) {
      held.Withdraw();
      return st;
    }
    // No other program writes while both journals are held: records of
    // the key it did not count mean the change cannot be trusted.
    if (*finished == Finished::kForeign) {
      held.Leave();
      return st;
    }
    break;
  }
  // Both files are done; the journals, held until the end, keep the
  // intent for whoever finishes should this be cut short.
  return PairedRemoval{removed, std::nullopt, RemoveFollowing(fs, key, following)};
}

platform::Result<bool> SettleRemovalIntent(platform::FileSystem& fs, const std::string& name,
                                           const RemovalIntent& intent,
                                           platform::LockedFile& journal,
                                           std::vector<RemovalLeft>* left) {
  const auto index = IndexOf(intent, name);
  if (!index) return NotOfThePair(name);
  auto other = HoldOtherJournal(fs, intent.files[1 - *index], intent);
  if (!other) return other.status();
  if (!other->journal) return false;
  // In one journal only, the intent was cut short by a kill before the
  // change was decided: it is undone unless a rename shows it had been.
  auto finished = Finish(fs, intent, /*keep_untouched=*/!other->holds_intent);
  if (!finished) return finished.status();
  if (*finished == Finished::kDone) {
    std::vector<std::string> lines = RemoveFollowing(fs, intent.key, intent.following);
    if (left && !lines.empty()) left->push_back({intent.key, std::move(lines)});
  }
  if (auto st = other->journal->Remove(); !st) return st;
  if (auto st = journal.Remove(); !st) return st;
  return true;
}

platform::Result<std::optional<KeyToRemove>> KeyToRemoveOnRead(platform::FileSystem& fs,
                                                               const std::string& name,
                                                               const RemovalIntent& intent) {
  const auto index = IndexOf(intent, name);
  if (!index) return NotOfThePair(name);
  auto now = ReadBoth(fs, intent);
  if (!now) return now.status();
  if (AnyForeign(*now)) return std::optional<KeyToRemove>();
  if (NoneRewritten(intent, *now)) {
    auto decided = OtherHoldsTheIntent(fs, intent.files[1 - *index], intent);
    if (!decided) return decided.status();
    if (!*decided) return std::optional<KeyToRemove>();
  }
  const KeyedRemoval& file = intent.files[*index];
  return std::optional<KeyToRemove>(KeyToRemove{file.record_size, file.key_offset, intent.key});
}

}  // namespace store
