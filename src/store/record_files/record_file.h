// Files of fixed-size records without header: the employee, payroll,
// address, protocol and companion files. Load reads a file whole once per
// operation; the employee-layout and payroll files are read through the
// session's kept files instead (session_files.h), which the appends and
// in-place writes here keep up to date. A record replaced at its position is written in
// place through a rollback journal (record_journal.h); appends go to the
// end through an addition's journal; every other change is made on the
// in-memory list and written back whole through the atomic rewrite, so a
// failure never leaves a half-written data file. Every access first rolls
// back a journal left by a write that did not finish (cuts off what an
// addition left); a journal of another program's save still at work is
// read around (journaled_read.h) or, by a writer, waited for.
#ifndef VODRIX_STORE_RECORD_FILES_RECORD_FILE_H_
#define VODRIX_STORE_RECORD_FILES_RECORD_FILE_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/record_bytes.h"
#include "store/sharing/record_journal.h"

namespace store {

// The in-use message of the employee and payroll stores: the availability
// test failed (another program holds the file).
extern const char kFileInUseText[];

// The refusal of a change while another program saves `name` (its journal
// is held beyond the brief wait, or the file changed under the change):
// names the file and what to do.
std::string FileBeingSavedText(const std::string& name);

// The message of a file that failed the availability test with `access`:
// `in_use_text` when another program holds it, else what is really wrong
// with it (missing, read-only, no regular file, the system's reason:
// FileAccessText).
std::string UnavailableText(const platform::FileAccess& access, const std::string& name,
                            const std::string& in_use_text = kFileInUseText);
// As above, for a file that failed FileSystem::CanOpen just before: the
// file is tested again, and when it passes now, the reason of that refusal
// (FileSystem::LastRefusal) is told. Never empty: a refusal whose reason
// is lost says that the file could not be opened just now.
std::string UnavailableText(const platform::FileSystem& fs, const std::string& name,
                            const std::string& in_use_text = kFileInUseText);

// "Die Datei "NAME" ist beschädigt: " + reason + " Die Datei wurde nicht
// verändert."
std::string DamagedFileText(const std::string& name, const std::string& reason);
// DamagedFileText of a record file whose size is no multiple of its record
// size, followed by the way out (IncompleteRecordWayOutText).
std::string DamagedFileText(const std::string& name, std::size_t record_size);
// Where the user is offered to cut an incomplete last record.
extern const char kIncompleteRecordWayOutText[];

// Message for a record to write whose size is not its file's record size.
std::string WrongRecordSizeText(const std::string& name, std::size_t size, std::size_t record_size);
// Ok when `record` has `record_size` bytes, else WrongRecordSizeText. Every
// routine that writes a record asks this before it reads a key from the
// record or touches the file: a record of another size would shift every
// record behind it.
platform::Status CheckRecordSize(const std::string& name, std::size_t record_size,
                                 std::string_view record);

using Records = std::vector<RecordBytes>;
using KeyOf = std::function<std::int32_t(const RecordBytes&)>;
using RecordFilter = std::function<bool(const RecordBytes&)>;

// The int32 at offset 0, the key of most record files.
std::int32_t KeyAtOffsetZero(const RecordBytes& record);

// All records of a file in one contiguous buffer, record i at byte
// i * record_size, as a whole rewrite writes them (one allocation, no copy
// per record); the files kept for the session hold theirs in RecordPages.
// Positions are record numbers counted from 0.
class RecordBlock {
 public:
  RecordBlock() = default;
  // `bytes` must hold whole records.
  RecordBlock(std::size_t record_size, std::string bytes);

  std::size_t record_size() const { return record_size_; }
  std::size_t count() const { return record_size_ == 0 ? 0 : bytes_.size() / record_size_; }
  std::string_view at(std::size_t position) const;
  const std::string& bytes() const { return bytes_; }

  // `record` must have the record size (checked by CheckRecordSize before);
  // the position must exist (for Insert: at most count()).
  void Overwrite(std::size_t position, std::string_view record);
  void Insert(std::size_t position, std::string_view record);
  // Removes every record for which `matches` holds, keeping the order of
  // the others; returns how many were removed.
  std::size_t RemoveIf(const std::function<bool(std::string_view)>& matches);

 private:
  std::size_t record_size_ = 0;
  std::string bytes_;
};

class RecordFile {
 public:
  RecordFile(platform::FileSystem& fs, std::string name, std::size_t record_size);

  const std::string& name() const { return name_; }
  std::size_t record_size() const { return record_size_; }

  bool Exists() const { return fs_.Exists(name_); }
  // As Exists, with a look that fails told as such (LookForFile).
  platform::Result<bool> LookFor() const { return fs_.LookForFile(name_); }
  // The availability test (FileCanOpen) of this file.
  bool CanOpen() const { return fs_.CanOpen(name_); }

  // All records in file order. A damaged size fails with DamagedFileText
  // and changes nothing.
  platform::Result<Records> Load() const;
  // Creates the file empty, truncating an existing one.
  platform::Status Create();
  // Writes one record at the end of the existing file, through the
  // addition's journal (AddThroughJournal): refused with
  // FileBeingSavedText when the file is no longer the one `scanned`, or
  // is replaced while the record is written. Refuses a record of another
  // size (CheckRecordSize) and a damaged file.
  platform::Status Append(const RecordBytes& record,
                          const std::optional<ScannedFile>& scanned = std::nullopt);
  // Replaces the whole file by `records`, atomically; a record of another
  // size refuses the whole rewrite (CheckRecordSize).
  platform::Status Rewrite(const Records& records);
  // Overwrites the record at `position` (counted from 0), which holds
  // `old_record`, by `record`, in place through the rollback journal; the
  // file keeps its length. Refuses a record of another size.
  platform::Status Overwrite(std::size_t position, std::string_view old_record,
                             std::string_view record);

  // As Load, into one buffer.
  platform::Result<RecordBlock> LoadBlock() const;
  // As Rewrite; the block must have this file's record size.
  platform::Status Rewrite(const RecordBlock& block);
  // As Rewrite, by a change that holds the file's journal itself
  // (HoldJournalToRewrite) since its read: there is no journal to settle.
  platform::Status RewriteHeld(const RecordBlock& block);

 private:
  platform::FileSystem& fs_;
  std::string name_;
  std::size_t record_size_;
};

// Index of the last record for which `matches` holds.
std::optional<std::size_t> FindLast(const Records& records, const RecordFilter& matches);
std::optional<std::size_t> FindLastKey(const Records& records, std::int32_t key,
                                       const KeyOf& key_of = KeyAtOffsetZero);

// The key after `largest`: largest + 1, a largest below 1 counting as 0.
// It wraps as the stored 32-bit arithmetic does (INT32_MAX gives
// INT32_MIN) instead of overflowing.
constexpr std::int32_t NextKeyAfter(std::int32_t largest) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(largest < 0 ? 0 : largest) + 1u);
}

// NextKeyAfter the largest key, so an empty file gives 1.
std::int32_t NextKey(const Records& records, const KeyOf& key_of = KeyAtOffsetZero);

// Overwrites the last record with the record's key; false when there is none.
bool ReplaceLast(Records& records, const RecordBytes& record,
                 const KeyOf& key_of = KeyAtOffsetZero);

enum class InsertOutcome { kInserted, kKeyExists, kKeyZero };

// Inserts behind the last record with a smaller key; an existing key or the
// key 0 leaves the list unchanged.
InsertOutcome InsertSorted(Records& records, const RecordBytes& record,
                           const KeyOf& key_of = KeyAtOffsetZero);

// Removes every record for which `matches` holds; returns how many.
std::size_t RemoveIf(Records& records, const RecordFilter& matches);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_RECORD_FILE_H_
