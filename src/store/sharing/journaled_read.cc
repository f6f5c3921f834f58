#include "store/sharing/journaled_read.h"

#include <chrono>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <thread>

#include "store/record_files/record_file.h"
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
  const std::string journal = JournalName(name);
  if (record_size == 0 || !fs.Exists(journal)) return std::optional<std::string>();
  auto bytes = fs.Read(journal);
  if (!bytes) {
    // Removed between the look and the read: its save ended.
    if (!fs.Exists(journal)) return std::optional<std::string>();
    return bytes.status();
  }
  if (DecodeJournal(*bytes).form == JournalForm::kIncomplete) return std::optional<std::string>();
  return std::optional<std::string>(std::move(*bytes));
}

// Takes the file (a read or a copy) by `take`, which gives its stamp when
// opened, until it took one state, and returns the journal to apply to
// what it took: none when no save touched the file meanwhile, else the
// journal of the one save at work all along (only its record can have
// changed). With `settle_dead` a journal whose writer is gone is settled
// on the disk first; without, it is applied as a live one. `take` is told
// the size the file had before an addition at work (kWhole without one):
// what lies behind it is not to be taken, a copy cannot be cut afterwards.
constexpr std::uint64_t kWhole = std::numeric_limits<std::uint64_t>::max();
platform::Result<std::optional<JournalEntry>> TakeOneState(
    platform::FileSystem& fs, const std::string& name, std::size_t record_size, bool settle_dead,
    const std::function<platform::Result<platform::FileStamp>(std::uint64_t up_to)>& take) {
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(attempt));
    // Mostly there is none: one look serves the settling and the state
    // before the take (a file never saved in place has no such state).
    const bool journal = (settle_dead || record_size != 0) && fs.Exists(JournalName(name));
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
    if (!*before && !*after && *now == *opened) return std::optional<JournalEntry>();
    if (*before && *before == *after) {
      return RecordToPutBack(fs, name, record_size, DecodeJournal(**after));
    }
  }
  return platform::Status::Error(FileBeingSavedText(name));
}

}  // namespace

platform::Result<JournaledBytes> ReadJournaled(platform::FileSystem& fs, const std::string& name,
                                               std::size_t record_size) {
  JournaledBytes out;
  auto entry = TakeOneState(fs, name, record_size, true, [&](std::uint64_t) {
    auto read = fs.ReadStamped(name);
    if (!read) return platform::Result<platform::FileStamp>(read.status());
    out.read = std::move(*read);
    return platform::Result<platform::FileStamp>(out.read.stamp);
  });
  if (!entry) return entry.status();
  if (*entry) {
    const JournalEntry& before = **entry;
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
    out.whole = false;
  }
  return out;
}

platform::Status CopyJournaled(platform::FileSystem& fs, const std::string& source,
                               const std::string& target, std::size_t record_size) {
  std::unique_ptr<platform::FileWriter> copy;
  auto entry = TakeOneState(fs, source, record_size, false, [&](std::uint64_t up_to) {
    platform::FileStamp opened;
    auto opened_copy = fs.OpenCopy(source, target, &opened, up_to);
    if (!opened_copy) return platform::Result<platform::FileStamp>(opened_copy.status());
    copy = std::move(*opened_copy);
    return platform::Result<platform::FileStamp>(opened);
  });
  if (!entry) return entry.status();
  // An addition's copy ends where the file ended before it (TakeOneState).
  if (*entry && (*entry)->kind == JournalKind::kInPlace) {
    (void)copy->Patch((*entry)->offset, (*entry)->old_bytes);
  }
  return copy->Finish();
}

}  // namespace store
