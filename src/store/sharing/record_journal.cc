#include "store/sharing/record_journal.h"

#include <chrono>
#include <functional>
#include <thread>
#include <utility>

#include "store/record_files/record_file.h"
#include "store/sharing/checked_bytes.h"
#include "store/sharing/paired_removal.h"
#include "store/sharing/removal_intent.h"

namespace store {
namespace {

constexpr char kMark[] = "VXJNL002";
// The mark of the earlier journal: position, length and old bytes.
constexpr char kEarlierMark[] = "VXJNL001";
// The mark of an addition's journal: inode, size before, record size,
// length and the added bytes. Unknown to programs that know only the two
// above, which take it for a journal cut short.
constexpr char kAdditionMark[] = "VXJNA001";
constexpr std::size_t kMarkSize = sizeof(kMark) - 1;
constexpr std::size_t kHeaderSize = kMarkSize + 5 * 8;
constexpr std::size_t kEarlierHeaderSize = kMarkSize + 2 * 8;
constexpr std::size_t kAdditionHeaderSize = kMarkSize + 4 * 8;

// How long a writer waits for another program's save to end: a save
// takes a few flushes, far less even on a slow network share.
constexpr auto kLiveJournalWait = std::chrono::seconds(2);

}  // namespace

std::string JournalName(const std::string& name) { return name + ".JNL"; }

std::string ChangeNotStoredText(const std::string& failure) {
  return failure + " Die Änderung wurde nicht gespeichert.";
}

std::string WithoutChangeNotStored(std::string text) {
  const std::string ending = ChangeNotStoredText("");
  if (text.ends_with(ending)) text.resize(text.size() - ending.size());
  return text;
}

namespace {

std::string EncodeAddition(const JournalEntry& entry) {
  std::string out(kAdditionMark, kMarkSize);
  for (const std::uint64_t value :
       {entry.inode, entry.file_size, entry.record_size, std::uint64_t{entry.new_bytes.size()}}) {
    PutU64(out, value);
  }
  out += entry.new_bytes;
  PutU64(out, Checksum(out));
  return out;
}

DecodedJournal DecodeAddition(std::string_view in) {
  DecodedJournal decoded;
  const std::uint64_t length = GetU64(in, kMarkSize + 24);
  if (in.size() - kAdditionHeaderSize - kChecksumSize != length) return decoded;
  decoded.form = JournalForm::kComplete;
  decoded.entry.kind = JournalKind::kAddition;
  decoded.entry.inode = GetU64(in, kMarkSize);
  decoded.entry.file_size = GetU64(in, kMarkSize + 8);
  decoded.entry.record_size = GetU64(in, kMarkSize + 16);
  decoded.entry.offset = decoded.entry.file_size;
  decoded.entry.new_bytes = std::string(in.substr(kAdditionHeaderSize, length));
  return decoded;
}

}  // namespace

std::string EncodeJournal(const JournalEntry& entry) {
  if (entry.kind == JournalKind::kAddition) return EncodeAddition(entry);
  std::string out(kMark, kMarkSize);
  for (const std::uint64_t value : {entry.inode, entry.file_size, entry.record_size, entry.offset,
                                    std::uint64_t{entry.old_bytes.size()}}) {
    PutU64(out, value);
  }
  out += entry.old_bytes;
  out += entry.new_bytes;
  PutU64(out, Checksum(out));
  return out;
}

DecodedJournal DecodeJournal(std::string_view in) {
  DecodedJournal decoded;
  const std::string_view mark = in.substr(0, kMarkSize);
  if (mark == kMark && EndsInItsChecksum(in, kHeaderSize)) {
    const std::uint64_t length = GetU64(in, kMarkSize + 32);
    if (in.size() - kHeaderSize - kChecksumSize != 2 * length) return decoded;
    decoded.form = JournalForm::kComplete;
    decoded.entry = {GetU64(in, kMarkSize),
                     GetU64(in, kMarkSize + 8),
                     GetU64(in, kMarkSize + 16),
                     GetU64(in, kMarkSize + 24),
                     std::string(in.substr(kHeaderSize, length)),
                     std::string(in.substr(kHeaderSize + length, length))};
  } else if (mark == kEarlierMark && EndsInItsChecksum(in, kEarlierHeaderSize)) {
    const std::uint64_t length = GetU64(in, kMarkSize + 8);
    if (in.size() - kEarlierHeaderSize - kChecksumSize != length) return decoded;
    decoded.form = JournalForm::kEarlier;
    decoded.entry.offset = GetU64(in, kMarkSize);
    decoded.entry.old_bytes = std::string(in.substr(kEarlierHeaderSize, length));
  } else if (mark == kAdditionMark && EndsInItsChecksum(in, kAdditionHeaderSize)) {
    return DecodeAddition(in);
  } else if (DecodeRemovalIntent(in)) {
    decoded.form = JournalForm::kRemoval;
  }
  return decoded;
}

std::size_t JournalLength(const JournalEntry& entry) {
  return entry.kind == JournalKind::kAddition ? entry.new_bytes.size() : entry.old_bytes.size();
}

namespace {

// CheckJournal of an addition; `current` is what the file holds behind
// its size before.
std::optional<std::string> CheckAddition(const JournalEntry& entry, std::size_t record_size,
                                         const platform::FileStamp& file,
                                         std::string_view current) {
  if (entry.record_size != record_size || entry.new_bytes.size() != record_size) {
    return "sie enthält keinen ganzen Datensatz";
  }
  if (entry.file_size % record_size != 0) return "ihre Stelle ist kein Anfang eines Datensatzes";
  if (entry.inode != file.inode) return "sie gehört zu einer anderen Datei";
  if (file.size < entry.file_size || file.size - entry.file_size > record_size) {
    return "sie gehört zu einer Datei anderer Länge";
  }
  if (current.size() != file.size - entry.file_size) return "die Datei ist kürzer geworden";
  for (std::size_t i = 0; i < current.size(); ++i) {
    // A crash may leave the file longer by bytes that never reached the disk.
    if (current[i] != entry.new_bytes[i] && current[i] != '\0') {
      return "hinter ihrem Ende steht nicht der angefügte Datensatz";
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> CheckJournal(const JournalEntry& entry, std::size_t record_size,
                                        const platform::FileStamp& file, std::string_view current) {
  if (entry.kind == JournalKind::kAddition) return CheckAddition(entry, record_size, file, current);
  if (entry.record_size != record_size || entry.old_bytes.size() != record_size) {
    return "sie enthält keinen ganzen Datensatz";
  }
  if (entry.offset % record_size != 0) return "ihre Stelle ist kein Anfang eines Datensatzes";
  if (entry.offset > file.size || file.size - entry.offset < record_size) {
    return "sie zeigt auf oder hinter das Ende der Datei";
  }
  if (entry.inode != file.inode) return "sie gehört zu einer anderen Datei";
  if (entry.file_size != file.size) return "sie gehört zu einer Datei anderer Länge";
  if (current.size() != record_size) return "die Datei ist kürzer geworden";
  for (std::size_t i = 0; i < record_size; ++i) {
    if (current[i] != entry.old_bytes[i] && current[i] != entry.new_bytes[i]) {
      return "an ihrer Stelle stehen weder die alten noch die neuen Daten";
    }
  }
  return std::nullopt;
}

std::string JournalMismatchText(const std::string& name, const std::string& reason) {
  const std::string journal = JournalName(name);
  return DamagedFileText(name, "die Wiederherstellungsdatei \"" + journal +
                                   "\" passt nicht zu ihr (" + reason + ").") +
         " Stellen Sie die Datei aus einer Sicherung (Ordner \"AutoBackup\") wieder her; wenn "
         "sie so stimmt, verschieben Sie \"" +
         journal + "\" in einen anderen Ordner.";
}

namespace {

// RecordToPutBack for the file whose stamp is `file` and which holds
// `current` at the journal's position.
platform::Result<std::optional<JournalEntry>> PutBackInto(const std::string& name,
                                                          std::size_t record_size,
                                                          const DecodedJournal& journal,
                                                          const platform::FileStamp& file,
                                                          std::string_view current) {
  const JournalEntry& entry = journal.entry;
  if (journal.form == JournalForm::kEarlier) {
    // Nothing tells whether it belongs to this file: it is only let go
    // where that changes nothing.
    if (current == entry.old_bytes) return std::optional<JournalEntry>();
    return platform::Status::Error(JournalMismatchText(
        name, "sie stammt von einer früheren Programmversion und lässt sich nicht prüfen"));
  }
  if (auto problem = CheckJournal(entry, record_size, file, current)) {
    return platform::Status::Error(JournalMismatchText(name, *problem));
  }
  return std::optional<JournalEntry>(entry);
}

}  // namespace

platform::Result<std::optional<JournalEntry>> RecordToPutBack(platform::FileSystem& fs,
                                                              const std::string& name,
                                                              std::size_t record_size,
                                                              const DecodedJournal& journal) {
  auto stamp = fs.Stamp(name);
  if (!stamp) return stamp.status();
  auto current = fs.ReadRange(name, journal.entry.offset, JournalLength(journal.entry));
  if (!current) return current.status();
  return PutBackInto(name, record_size, journal, *stamp, *current);
}

namespace {

platform::Result<bool> Removed(platform::LockedFile& journal) {
  if (auto st = journal.Remove(); !st) return st;
  return true;
}

// Settles the journal of a writer that is gone, held in `journal`. The file
// is checked and written through one opening: a file another program put
// in its place meanwhile is never written into (the journal does not fit
// it and stays). False when it is a removal's intent whose other journal a
// program at work holds: nothing was changed.
platform::Result<bool> RollBackDead(platform::FileSystem& fs, const std::string& name,
                                    std::size_t record_size, platform::LockedFile& journal,
                                    std::vector<RemovalLeft>* left = nullptr) {
  auto bytes = journal.Read();
  if (!bytes) return bytes.status();
  const DecodedJournal decoded = DecodeJournal(*bytes);
  if (decoded.form == JournalForm::kRemoval) {
    return SettleRemovalIntent(fs, name, *DecodeRemovalIntent(*bytes), journal, left);
  }
  if (decoded.form == JournalForm::kIncomplete) return Removed(journal);
  auto file = fs.OpenForUpdate(name);
  if (!file) return file.status();
  auto stamp = (*file)->Stamp();
  if (!stamp) return stamp.status();
  auto current = (*file)->ReadRange(decoded.entry.offset, JournalLength(decoded.entry));
  if (!current) return current.status();
  auto back = PutBackInto(name, record_size, decoded, *stamp, *current);
  if (!back) return back.status();
  if (*back) {
    const JournalEntry& entry = **back;
    auto st = entry.kind == JournalKind::kAddition
                  ? (*file)->CutTo(entry.file_size)
                  : (*file)->WriteAt(entry.offset, entry.old_bytes);
    if (!st) return st;
  }
  return Removed(journal);
}

// The journal of the save of `new_bytes` over `old_bytes` at `offset` of
// the opened `file`, made from the file's own stamp; fails with
// FileBeingSavedText when the old bytes no longer stand there (another
// program changed the file or put another in its place since it was
// read).
platform::Result<JournalEntry> EntryFor(platform::UpdateFile& file, const std::string& name,
                                        std::size_t record_size, std::uint64_t offset,
                                        std::string_view old_bytes, std::string_view new_bytes) {
  auto stamp = file.Stamp();
  if (!stamp) return stamp.status();
  auto current = file.ReadRange(offset, old_bytes.size());
  if (!current) return current.status();
  if (*current != old_bytes) return platform::Status::Error(FileBeingSavedText(name));
  return JournalEntry{stamp->inode,           stamp->size,           record_size, offset,
                      std::string(old_bytes), std::string(new_bytes)};
}

}  // namespace

platform::Status RollBackJournal(platform::FileSystem& fs, const std::string& name,
                                 std::size_t record_size, LiveJournal live) {
  const std::string journal = JournalName(name);
  const auto until = std::chrono::steady_clock::now() + kLiveJournalWait;
  for (;;) {
    // A look that fails tells nothing of a journal: no change goes on
    // past one that may stand there.
    auto there = fs.LookForFile(journal);
    if (!there) return there.status();
    if (!*there) return platform::Status::Ok();
    auto locked = fs.TryLock(journal);
    if (locked && *locked) {
      auto settled = RollBackDead(fs, name, record_size, **locked);
      if (!settled || *settled) return settled.status();
    }
    // Held by its writer, or not to be locked here (then a reader treats
    // it as held: nothing is changed on a guess), or an intent whose other
    // journal is held: given back before the wait, so that its holder can
    // settle it.
    if (live == LiveJournal::kLeave) return platform::Status::Ok();
    if (!locked) {
      // No program was seen at work: a writer tells the failure, unless
      // the journal went with its save just then.
      if (auto st = platform::FailedUnlessGone(fs, journal, locked.status()); !st) return st;
      continue;
    }
    if (std::chrono::steady_clock::now() >= until) {
      return platform::Status::Error(FileBeingSavedText(name));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

platform::Result<bool> JournalHeldByAnother(platform::FileSystem& fs, const std::string& name) {
  const std::string journal = JournalName(name);
  auto there = fs.LookForFile(journal);
  if (!there) return there.status();
  if (!*there) return false;
  const platform::LockFileLook look = fs.LookAtLockFile(journal);
  if (look.state == platform::LockFileState::kFailed) return platform::LookFailure(journal, look);
  return look.state == platform::LockFileState::kHeld;
}

namespace {

platform::Status NotStored(const platform::Status& failure) {
  return platform::Status::Error(ChangeNotStoredText(failure.message()));
}

// A save's journal held for `name`, the file opened under it, and the
// entry `make` forms from that opening, already in the journal. The file
// is opened once the journal is held, so that the check, the journal and
// the write all concern the one file a rollback would find.
struct JournaledOpening {
  std::unique_ptr<platform::LockedFile> journal;
  std::unique_ptr<platform::UpdateFile> file;
  JournalEntry entry;
};

platform::Result<JournaledOpening> OpenThroughJournal(
    platform::FileSystem& fs, const std::string& name, std::size_t record_size,
    const std::function<platform::Result<JournalEntry>(platform::UpdateFile&)>& make) {
  if (auto settled = RollBackJournal(fs, name, record_size, LiveJournal::kWait); !settled) {
    return settled;
  }
  auto journal = fs.CreateLocked(JournalName(name));
  if (!journal) {
    auto held = JournalHeldByAnother(fs, name);
    if (!held) return NotStored(held.status());
    // Another program's save began meanwhile.
    if (*held) return platform::Status::Error(FileBeingSavedText(name));
    return NotStored(journal.status());
  }
  auto file = fs.OpenForUpdate(name);
  auto entry = file ? make(**file) : platform::Result<JournalEntry>(file.status());
  if (!entry) {
    (void)(*journal)->Remove();
    return entry.status();
  }
  if (const platform::Status written = (*journal)->Append(EncodeJournal(*entry)); !written) {
    (void)(*journal)->Remove();
    return NotStored(written);
  }
  return JournaledOpening{std::move(*journal), std::move(*file), std::move(*entry)};
}

}  // namespace

platform::Status WriteThroughJournal(platform::FileSystem& fs, const std::string& name,
                                     std::size_t record_size, std::uint64_t offset,
                                     std::string_view old_bytes, std::string_view new_bytes,
                                     platform::ChangeStamps* stamps) {
  auto opened = OpenThroughJournal(fs, name, record_size, [&](platform::UpdateFile& file) {
    return EntryFor(file, name, record_size, offset, old_bytes, new_bytes);
  });
  if (!opened) return opened.status();
  auto& [journal, file, entry] = *opened;
  platform::Status written = file->WriteAt(offset, new_bytes, stamps);
  if (written) {
    const platform::Result<bool> named = file->StillNamed();
    if (named && !*named) {
      // Another program put a file in its place after the check: the record
      // went where no name leads, and the file under the name is untouched.
      (void)journal->Remove();
      return platform::Status::Error(FileBeingSavedText(name));
    }
    // Whether the record went into the file under the name cannot be
    // told: it is taken back below, so that the change is surely unstored.
    written = named ? journal->Remove() : named.status();
  }
  if (written) return written;
  // The file must not keep half of the new record, nor the new one after
  // a failure is reported: a journal left now would undo it later.
  if (file->WriteAt(offset, entry.old_bytes)) (void)journal->Remove();
  return NotStored(written);
}

platform::Result<std::unique_ptr<platform::LockedFile>> HoldJournalToRewrite(
    platform::FileSystem& fs, const std::string& name, std::size_t record_size) {
  if (auto settled = RollBackJournal(fs, name, record_size, LiveJournal::kWait); !settled) {
    return settled;
  }
  auto journal = fs.CreateLocked(JournalName(name));
  if (journal) return journal;
  auto held = JournalHeldByAnother(fs, name);
  if (!held) return held.status();
  if (*held) return platform::Status::Error(FileBeingSavedText(name));
  return journal;
}

std::optional<std::string> ReleaseJournal(platform::FileSystem& fs, const std::string& name,
                                          std::size_t record_size, bool tell_live,
                                          std::vector<RemovalLeft>* left) {
  const std::string journal = JournalName(name);
  // A look that fails tells nothing of the journal: it is no release.
  auto there = fs.LookForFile(journal);
  if (!there) return there.message();
  if (!*there) return std::nullopt;
  auto locked = fs.TryLock(journal);
  if (!locked) {
    // Gone just now with its save; else a journal that cannot be read,
    // which tells nothing of a program at work.
    there = fs.LookForFile(journal);
    if (there && !*there) return std::nullopt;
    return locked.message();
  }
  if (*locked != nullptr) {
    auto settled = RollBackDead(fs, name, record_size, **locked, left);
    if (!settled) return settled.message();
    (*locked).reset();
  }
  there = fs.LookForFile(journal);
  if (!there) return there.message();
  if (*there && tell_live) return FileBeingSavedText(name);
  return std::nullopt;
}

namespace {

// The journal of the addition of `record` to the opened `file`, made from
// the file's own stamp; fails with FileBeingSavedText when it is not the
// file `scanned` (another program replaced it or added to it since it was
// read), and with DamagedFileText when it holds a part of a record at its
// end.
platform::Result<JournalEntry> AdditionFor(platform::UpdateFile& file, const std::string& name,
                                           std::size_t record_size, std::string_view record,
                                           const std::optional<ScannedFile>& scanned) {
  auto stamp = file.Stamp();
  if (!stamp) return stamp.status();
  if (scanned && (stamp->inode != scanned->inode || stamp->size != scanned->size)) {
    return platform::Status::Error(FileBeingSavedText(name));
  }
  if (stamp->size % record_size != 0) {
    return platform::Status::Error(DamagedFileText(name, record_size));
  }
  JournalEntry entry;
  entry.kind = JournalKind::kAddition;
  entry.inode = stamp->inode;
  entry.file_size = stamp->size;
  entry.record_size = record_size;
  entry.offset = stamp->size;
  entry.new_bytes = std::string(record);
  return entry;
}

}  // namespace

platform::Status AddThroughJournal(platform::FileSystem& fs, const std::string& name,
                                   std::size_t record_size, std::string_view record,
                                   const std::optional<ScannedFile>& scanned,
                                   platform::ChangeStamps* stamps) {
  auto opened = OpenThroughJournal(fs, name, record_size, [&](platform::UpdateFile& file) {
    return AdditionFor(file, name, record_size, record, scanned);
  });
  if (!opened) return opened.status();
  auto& [journal, file, entry] = *opened;
  platform::Status written = file->WriteAt(entry.offset, record, stamps);
  if (written) {
    const platform::Result<bool> named = file->StillNamed();
    if (named && !*named) {
      // Another program put a file in its place after the check, or moved
      // it away: the record went where the name no longer leads, and is
      // taken out of that file again.
      (void)file->CutTo(entry.file_size);
      (void)journal->Remove();
      return platform::Status::Error(FileBeingSavedText(name));
    }
    // Where the record went cannot be told: it is cut off below.
    written = named ? journal->Remove() : named.status();
  }
  if (written) return written;
  // The file must not keep a part of the record, nor the record once a
  // failure is reported: a journal left now would cut it off later.
  if (file->CutTo(entry.file_size)) (void)journal->Remove();
  return NotStored(written);
}

}  // namespace store
