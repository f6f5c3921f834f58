// The rollback journal of a record written in place. Before a record file
// is overwritten at one position, a journal beside it (JournalName) is
// created and written: which file it belongs to, the position, the bytes
// there and the bytes to come; it is flushed, then the new bytes are
// written and flushed, then the journal is removed. The writer holds the
// journal locked from its creation to its removal (FileSystem::
// CreateLocked), so a journal that another program finds locked belongs
// to a save still at work: it is left alone. Only a journal whose writer
// is gone (a crash, a kill) is rolled back, and only when it fits the file
// it lies beside (CheckJournal); one that does not is kept and reported.
// A record added at the end goes the same way under a journal of its own
// kind (AddThroughJournal), whose rollback cuts the file back to its size
// before the addition. A change of two files as one unit writes its
// intent into both files' journals (paired_removal.h); settling such a
// journal finishes the change in both.
//
// What a save must flush, and why (WriteThroughJournal):
//   1. the journal's bytes and its name (the folder): a record torn by a
//      crash can only be mended from a journal that is on the disk before
//      the record is touched;
//   2. the record's bytes, before the journal goes: a journal removed
//      before them would leave a torn record nothing can mend. Only the
//      bytes (fdatasync): the file keeps its length, and after a crash the
//      journal, not the file's times, tells what to do; so the flush
//      writes the record alone where it would also write the file's
//      metadata;
//   3. the journal's removal (the folder): a journal that came back after
//      a power failure would roll back a save already reported done.
#ifndef VODRIX_STORE_SHARING_RECORD_JOURNAL_H_
#define VODRIX_STORE_SHARING_RECORD_JOURNAL_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace store {

struct RemovalLeft;  // paired_removal.h

// name + ".JNL".
std::string JournalName(const std::string& name);

// `failure` (naming the file and the cause) + " Die Änderung wurde nicht
// gespeichert.": what a save says when one of its writes failed.
std::string ChangeNotStoredText(const std::string& failure);
// `text` without that ending, for a caller that says itself what became
// of the change; any other text as it is.
std::string WithoutChangeNotStored(std::string text);

// What a journal's save does to its file.
enum class JournalKind {
  kInPlace,   // overwrites one record, the file keeps its length
  kAddition,  // adds one record at the end
};

// What a journal says: the file it belongs to (its inode and its size
// before the save, which an in-place save keeps), the file's record size,
// and the position of the record with its bytes before and after the
// save. An addition's position is the size before; it has no old bytes.
struct JournalEntry {
  std::uint64_t inode = 0;
  std::uint64_t file_size = 0;
  std::uint64_t record_size = 0;
  std::uint64_t offset = 0;
  std::string old_bytes;
  std::string new_bytes;
  JournalKind kind = JournalKind::kInPlace;
  friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The journal's bytes: a fixed mark, the five numbers (little-endian 64
// bits each, the length of the record's bytes last), the old and the new
// bytes, and a checksum of all before. The new bytes themselves, not a
// hash of them: a record torn by a crash is a mix of old and new bytes,
// which only they can tell from a foreign record.
// An addition's journal has a mark of its own and no offset and no old
// bytes. A program that knows only the in-place journal reads it as one
// cut short (kIncomplete), whose save had not touched the file: it writes
// nothing from it, and leaves a killed addition in the file as its own
// appends did.
std::string EncodeJournal(const JournalEntry& entry);

// How a journal's bytes read.
enum class JournalForm {
  kIncomplete,  // cut short or failing its checksum: the file was not yet touched
  kEarlier,     // complete, of an earlier version: only position and old bytes
  kComplete,
  kRemoval,  // complete, the intent of a removal from two files (removal_intent.h); no entry
};
struct DecodedJournal {
  JournalForm form = JournalForm::kIncomplete;
  JournalEntry entry;  // kEarlier: offset and old_bytes only
};
DecodedJournal DecodeJournal(std::string_view bytes);

// Why `entry` cannot be rolled back into a file of `record_size` whose
// stamp is `file` and which holds `current` at the entry's offset (read
// for the entry's length, JournalLength): its position is no whole
// record, it holds no whole record, it reaches past the file's end, the
// file is another one or had another size, or `current` is neither the old
// nor the new bytes nor a mix of the two. An addition fits a file that is
// the one it names and holds no more than the size before and the added
// record, or a part of it; a crash may have left zeros in its place.
// Nothing when it fits.
std::optional<std::string> CheckJournal(const JournalEntry& entry, std::size_t record_size,
                                        const platform::FileStamp& file, std::string_view current);

// How many bytes from its offset on a journal concerns: its record's.
std::size_t JournalLength(const JournalEntry& entry);

// What the complete journal `journal` (DecodeJournal) asks of the file
// `name` of `record_size`-byte records as it stands: the record to put
// back (its position and old bytes) or, for an addition, the size to cut
// the file back to; or nothing for a journal of the earlier version whose
// old bytes stand at its position (then letting it go changes nothing).
// Fails with JournalMismatchText when the journal does not fit the file
// (CheckJournal), or is of the earlier version and its old bytes do not
// stand there: nothing tells whether it belongs to the file.
platform::Result<std::optional<JournalEntry>> RecordToPutBack(platform::FileSystem& fs,
                                                              const std::string& name,
                                                              std::size_t record_size,
                                                              const DecodedJournal& journal);

// The message of a journal that does not fit (`reason` from CheckJournal):
// DamagedFileText of the data file naming the journal, and the way out.
std::string JournalMismatchText(const std::string& name, const std::string& reason);

// Overwrites the record of `record_size` bytes at `offset` of `name`,
// which holds `old_bytes`, with `new_bytes`, through a journal. A journal
// left by a writer that is gone is rolled back first (RollBackJournal);
// one whose writer is still at work is waited for briefly, then the save
// fails with FileBeingSavedText. Once its own journal is held, the file is
// opened once (FileSystem::OpenForUpdate): the journal names that file,
// and the record is written and flushed through that opening. The save is
// refused with FileBeingSavedText, the file left as it is, when the old
// bytes no longer stand at `offset` (another program changed the file, or
// put another in its place, since it was read), or when after the write
// the name leads to another file (then the record went into the one
// replaced). When one of the save's writes fails (the journal's creation
// or bytes, the record's bytes or their flush, the journal's removal), or
// the look whether the name still leads to the file fails after the
// write, the old bytes are put back at once and the journal removed; what
// of that fails too is left to the next access, which puts them back. The
// new record is not kept even where only the journal's removal failed: the
// journal left would undo it at the next access. The first failure is
// returned as ChangeNotStoredText. `stamps`, when given, receives the
// stamps around the write of the new bytes.
platform::Status WriteThroughJournal(platform::FileSystem& fs, const std::string& name,
                                     std::size_t record_size, std::uint64_t offset,
                                     std::string_view old_bytes, std::string_view new_bytes,
                                     platform::ChangeStamps* stamps = nullptr);

// What an addition was decided on: the inode of the file that was
// scanned and how many of its bytes (the records read).
struct ScannedFile {
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
};

// Adds `record` of `record_size` bytes at the end of `name` through a
// journal, as WriteThroughJournal writes in place. A journal left by a
// writer that is gone is settled first; one of a writer at work is waited
// for briefly, then the addition fails with FileBeingSavedText. Once its
// own journal is held, the file is opened once (FileSystem::
// OpenForUpdate): the journal names that file and its size, and the record
// is written there and flushed through that opening. The addition is
// refused with FileBeingSavedText, the file left as it is, when the opened
// file is not the one `scanned` (another program replaced it, or added to
// it, since it was read), or when after the write the name leads to
// another file (the record is cut off again where it went). A file whose
// size is no multiple of `record_size` is refused with DamagedFileText.
// When one of its writes, or the look after the write, fails, the file is
// cut back to its size before at once and the journal removed (what of
// that fails too is left to the next access, which cuts the file back),
// and the failure is returned as ChangeNotStoredText, as
// WriteThroughJournal does. Without `scanned` (the caller read nothing of
// the file) the record goes behind whatever the file holds. `stamps`,
// when given, receives the stamps around the write of the record.
platform::Status AddThroughJournal(platform::FileSystem& fs, const std::string& name,
                                   std::size_t record_size, std::string_view record,
                                   const std::optional<ScannedFile>& scanned,
                                   platform::ChangeStamps* stamps = nullptr);

// What to do about a journal whose writer is still at work.
enum class LiveJournal {
  kLeave,  // a reader's: read around it (journaled_read.h)
  kWait,   // a writer's: wait briefly until it is gone, else fail in use
};

// Settles a journal left beside `name` (a file of `record_size`-byte
// records). When its writer is gone, the journal is locked, the file
// opened once to be checked and written through that opening, and the
// journal
// - removed when it is incomplete (the file was not yet touched), or when
//   it is of an earlier version and its old bytes stand at its position;
// - rolled back (its old bytes written back, or the file cut back to its
//   size before the addition, then removed) when it fits the file
//   (CheckJournal);
// - settled with the other file's journal when it holds a removal's
//   intent (SettleRemovalIntent), or treated as one whose writer is at
//   work while a program at work holds that other journal;
// - kept, failing with JournalMismatchText, otherwise.
// A journal whose writer is at work is left (kLeave) or waited for
// (kWait; FileBeingSavedText when it stays). Ok when no journal is left
// but a live one (kLeave). A look for the journal that fails is its read
// error, never taken for no journal; a journal that cannot be locked
// (no sign of a writer at work) is read around by a reader (kLeave),
// and is its failure to a writer (kWait).
platform::Status RollBackJournal(platform::FileSystem& fs, const std::string& name,
                                 std::size_t record_size, LiveJournal live = LiveJournal::kLeave);

// Whether a program at work holds the journal of `name`, asked where its
// creation failed: only a journal seen held is another program's save.
// Fails with the read error of a look that fails.
platform::Result<bool> JournalHeldByAnother(platform::FileSystem& fs, const std::string& name);

// Holds the journal of `name` (a file of `record_size`-byte records) for a
// change that rewrites the file whole, from before the read the change is
// made from until after its rename, so that no save in place lands in
// the file between the two and is lost with the old file: a save waits
// for the held journal as for another save's. A journal left beside the
// file is settled first (RollBackJournal, waiting for a live one); the
// hold's own journal stays empty, which readers read around as one whose
// save has not touched the file yet, unless a change of two files writes
// its intent into it (paired_removal.h). Fails as RollBackJournal does, or
// with FileBeingSavedText when another program's save began meanwhile.
// Discarding the held file ends the hold.
platform::Result<std::unique_ptr<platform::LockedFile>> HoldJournalToRewrite(
    platform::FileSystem& fs, const std::string& name, std::size_t record_size);

// The journal beside `name` at a release of the data: one whose writer is
// gone is settled (RollBackJournal), one whose writer is at work stays.
// Nothing when no journal is left; else what to tell: FileBeingSavedText
// for a live one (unless `tell_live` is clear: then it stays without a
// word, as at a program's start), the failure (JournalMismatchText) for
// one that does not fit, and the file's error for one that cannot be
// looked at, opened to be locked or read (no sign of a writer at work).
// What a removal it finishes leaves of what follows it goes to `left`,
// when given (SettleRemovalIntent).
std::optional<std::string> ReleaseJournal(platform::FileSystem& fs, const std::string& name,
                                          std::size_t record_size, bool tell_live = true,
                                          std::vector<RemovalLeft>* left = nullptr);

}  // namespace store

#endif  // VODRIX_STORE_SHARING_RECORD_JOURNAL_H_
