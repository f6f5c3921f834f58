#include "store/sharing/journaled_read.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "store/record_files/record_file.h"
#include "store/sharing/paired_removal.h"
#include "store/sharing/record_journal.h"

namespace store {
namespace {

// Reads of a file changed each time: a save takes a few milliseconds, so
// this gives way to a run of saves of some hundred milliseconds.
constexpr int kAttempts = 20;

// The bytes of a complete journal beside `name`; nothing when there is
// none or it is not complete yet (its writer has not touched the file),
// and for a file never saved in place (`record_size` 0).
platform::Result<std::optional<std::string>> CompleteJournal(platform::FileSystem& fs,
                                                             const std::string& name,
                                                             std::size_t record_size) {
  if (record_size == 0) return std::optional<std::string>();
  // One removed between the look and the read went with its ended save.
  auto bytes = platform::ReadIfThere(fs, JournalName(name));
  if (!bytes || !*bytes) return bytes;
  if (DecodeJournal(**bytes).form == JournalForm::kIncomplete) return std::optional<std::string>();
  return bytes;
}

// What to apply to what was taken of a file beside whose complete journal
// it was taken: the record to put back (or the size before an addition)
// of a save at work, or the records a removal's intent takes away. Either
// way the file was read around a journal, not as it will stay.
struct ToApply {
  std::optional<JournalEntry> entry;
  std::optional<KeyToRemove> removal;
  bool around = false;
};

platform::Result<ToApply> WhatToApply(platform::FileSystem& fs, const std::string& name,
                                      std::size_t record_size, const std::string& journal) {
  const DecodedJournal decoded = DecodeJournal(journal);
  if (decoded.form == JournalForm::kRemoval) {
    auto removal = KeyToRemoveOnRead(fs, name, *DecodeRemovalIntent(journal));
    if (!removal) return removal.status();
    return ToApply{std::nullopt, *removal, true};
  }
  auto entry = RecordToPutBack(fs, name, record_size, decoded);
  if (!entry) return entry.status();
  return ToApply{*entry, std::nullopt, entry->has_value()};
}

// Takes the file (a read or a copy) by `take`, which gives its stamp when
// opened, until it took one state, and returns what to apply to what it
// took: nothing when no save touched the file meanwhile, else what the
// journal of the one change at work all along asks (only its record can
// have changed, or the file be rewritten by the removal). With
// `settle_dead` a journal whose writer is gone is settled on the disk
// first; without, it is applied as a live one. `take` is told the size
// the file had before an addition at work (kWhole without one): what lies
// behind it is not to be taken, a copy cannot be cut afterwards.
constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();
platform::Result<ToApply> TakeOneState(
    platform::FileSystem& fs, const std::string& name, std::size_t record_size, bool settle_dead,
    const std::function<platform::Result<platform::FileStamp>(std::uint64_t up_to)>& take) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
    // Mostly there is none: one look serves the settling and the state
    // before the take (a file never saved in place has no such state). A
    // look that fails is no "none": the file may stand half changed.
    bool journal = false;
    if (settle_dead || record_size != 0) {
      auto there = fs.LookForFile(JournalName(name));
      if (!there) return there.status();
      journal = *there;
    }
    if (settle_dead && journal) {
      if (auto st = RollBackJournal(fs, name, record_size); !st) return st;
    }
    auto before = journal ? CompleteJournal(fs, name, record_size)
                          : platform::Result<std::optional<std::string>>(std::nullopt);
    if (!before) return before.status();
    std::uint64_t up_to = kWhole;
    if (*before) {
      const DecodedJournal live = DecodeJournal(**before);
      if (live.entry.kind == JournalKind::kAddition) up_to = live.entry.file_size;
    }
    auto opened = take(up_to);
    if (!opened) return opened.status();
    auto now = fs.Stamp(name);
    if (!now) return now.status();
    auto after = CompleteJournal(fs, name, record_size);
    if (!after) return after.status();
    if (!*before && !*after && *now == *opened) return ToApply();
    if (*before && *before == *after) return WhatToApply(fs, name, record_size, **after);
  }
  return platform::Status::Error(FileBeingSavedText(name));
}

// ReadJournaled, settling a journal whose writer is gone only with
// `settle_dead`.
platform::Result<JournaledBytes> ReadInOneState(platform::FileSystem& fs, const std::string& name,
                                                std::size_t record_size, bool settle_dead) {
  JournaledBytes out;
  auto apply = TakeOneState(fs, name, record_size, settle_dead, [&](std::uint64_t) {
    auto read = fs.ReadStamped(name);
    if (!read) return platform::Result<platform::FileStamp>(read.status());
    out.read = std::move(*read);
    return platform::Result<platform::FileStamp>(out.read.stamp);
  });
  if (!apply) return apply.status();
  out.whole = !apply->around;
  if (apply->removal) {
    const KeyToRemove& removal = *apply->removal;
    out.read.size = RemoveKeyedRecords(out.read.data.get(), out.read.size, removal.record_size,
                                       removal.key_offset, removal.key);
  }
  if (apply->entry) {
    const JournalEntry& before = *apply->entry;
    // It fits the file as it stands (RecordToPutBack); a read shorter
    // than that was of a file cut meanwhile.
    if (before.offset + before.old_bytes.size() > out.read.size) {
      return platform::Status::Error(FileBeingSavedText(name));
    }
    if (before.kind == JournalKind::kAddition) {
      out.read.size = before.file_size;
    } else {
      std::memcpy(out.read.data.get() + before.offset, before.old_bytes.data(),
                  before.old_bytes.size());
    }
  }
  return out;
}

}  // namespace

platform::Result<JournaledBytes> ReadJournaled(platform::FileSystem& fs, const std::string& name,
                                               std::size_t record_size) {
  return ReadInOneState(fs, name, record_size, true);
}

platform::Status CopyJournaled(platform::FileSystem& fs, const std::string& source,
                               const std::string& target, std::size_t record_size) {
  std::unique_ptr<platform::FileWriter> copy;
  auto apply = TakeOneState(fs, source, record_size, false, [&](std::uint64_t up_to) {
    platform::FileStamp opened;
    auto opened_copy = fs.OpenCopy(source, target, &opened, up_to);
    if (!opened_copy) return platform::Result<platform::FileStamp>(opened_copy.status());
    copy = std::move(*opened_copy);
    return platform::Result<platform::FileStamp>(opened);
  });
  if (!apply) return apply.status();
  if (apply->removal) {
    // Records leave from anywhere in the file, which a streamed copy
    // cannot follow: a file so rarely met is read whole instead.
    copy.reset();
    auto read = ReadInOneState(fs, source, record_size, false);
    if (!read) return read.status();
    auto whole = fs.OpenWriter(target, platform::WriteMode::kAtomic);
    (void)whole->Write(std::string_view(read->read.data.get(), read->read.size));
    return whole->Finish();
  }
  // An addition's copy ends where the file ended before it (TakeOneState).
  if (apply->entry && apply->entry->kind == JournalKind::kInPlace) {
    (void)copy->Patch(apply->entry->offset, apply->entry->old_bytes);
  }
  return copy->Finish();
}

}  // namespace store
