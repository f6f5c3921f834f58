/*
 * Builds the messages for refused record-file operations and implements RecordBlock, RecordFile
 * and the key helpers on in-memory record lists. Reads go through ReadJournaled and refuse a file
 * whose size is no multiple of the record size. Appends and in-place overwrites go through the
 * journal and then pass their change stamps to the session's kept files. Whole rewrites first roll
 * back a leftover journal, then forget the session file and write atomically. Each write path
 * checks record sizes before the file is touched.
 */
#include "store/record_files/record_file.h"

#include <algorithm>
#include <cassert>
#include <cstring>

#include "store/sharing/journaled_read.h"
#include "store/sharing/record_journal.h"
#include "store/sharing/session_files.h"

namespace store {

const char kFileInUseText[] = "Datei wird von einer anderen Anwendung verwendet";

std::string FileBeingSavedText(const std::string& name) {
  return "Die Datei \"" + name +
         "\" wird gerade von einem anderen Programm gespeichert. Bitte versuchen Sie es gleich "
         "noch einmal oder beenden Sie das andere Programm.";
}

const char kIncompleteRecordWayOutText[] =
    "Wählen Sie im Hauptmenü der Lohnverrechnung \"Extras / Lohndaten freigeben\": dort wird "
    "angeboten, den "
    "unvollständigen letzten Datensatz abzuschneiden; eine Kopie der ganzen Datei wird vorher "
    "daneben gespeichert.";

// The held case is tested first, so another program's hold always gives `in_use_text`. An access
// that is available now means the earlier refusal has passed, so the user is asked to try again.
std::string UnavailableText(const platform::FileAccess& access, const std::string& name,
                            const std::string& in_use_text) {
  if (access.kind == platform::Availability::kHeld) return in_use_text;
  if (access.available()) {
    return "Die Datei \"" + name +
           "\" konnte eben nicht geöffnet werden; jetzt ist sie wieder verfügbar. Bitte "
           "versuchen Sie es noch einmal.";
  }
  return platform::FileAccessText(name, access);
}

std::string UnavailableText(const platform::FileSystem& fs, const std::string& name,
                            const std::string& in_use_text) {
  // When the file passes now, the reason of the earlier refusal comes from LastRefusal. Should
  // that also read as available, the first overload gives the try-again text, so the message is
  // never empty.
  platform::FileAccess access = fs.Access(name);
  if (access.available()) access = fs.LastRefusal(name);
  return UnavailableText(access, name, in_use_text);
}

std::string DamagedFileText(const std::string& name, const std::string& reason) {
  return "Die Datei \"" + name + "\" ist beschädigt: " + reason +
         " Die Datei wurde nicht verändert.";
}

// For a record size of 8 the reason ends "von 8 Bytes.", and the way-out text follows after a
// space.
std::string DamagedFileText(const std::string& name, std::size_t record_size) {
  return DamagedFileText(name, "ihre Länge ist kein Vielfaches der Datensatzlänge von " +
                                   std::to_string(record_size) + " Bytes.") +
         " " + kIncompleteRecordWayOutText;
}

std::string WrongRecordSizeText(const std::string& name, std::size_t size,
                                std::size_t record_size) {
  return "Interner Fehler: Datensatz mit " + std::to_string(size) + " statt " +
         std::to_string(record_size) + " Bytes für \"" + name +
         "\" – die Datei wurde nicht verändert.";
}

platform::Status CheckRecordSize(const std::string& name, std::size_t record_size,
                                 std::string_view record) {
  if (record.size() == record_size) return platform::Status::Ok();
  return platform::Status::Error(WrongRecordSizeText(name, record.size(), record_size));
}

std::int32_t KeyAtOffsetZero(const RecordBytes& record) { return GetInt32(record, 0); }

RecordBlock::RecordBlock(std::size_t record_size, std::string bytes)
    : record_size_(record_size), bytes_(std::move(bytes)) {
  assert(record_size_ > 0 && bytes_.size() % record_size_ == 0);
}

// The view points into bytes_, so a later Insert, Overwrite or RemoveIf can leave it dangling.
std::string_view RecordBlock::at(std::size_t position) const {
  assert(position < count());
  return std::string_view(bytes_).substr(position * record_size_, record_size_);
}

void RecordBlock::Overwrite(std::size_t position, std::string_view record) {
  assert(position < count() && record.size() == record_size_);
  bytes_.replace(position * record_size_, record_size_, record);
}

void RecordBlock::Insert(std::size_t position, std::string_view record) {
  assert(position <= count() && record.size() == record_size_);
  bytes_.insert(position * record_size_, record);
}

std::size_t RecordBlock::RemoveIf(const std::function<bool(std::string_view)>& matches) {
  const std::size_t before = count();
  std::size_t kept = 0;
  // Compacts in place in one pass. kept never exceeds i, and when they differ kept < i, so the two
  // slots never overlap for memcpy. Slots from i on are not yet moved, so matches sees each
  // original record. Removing key 3 from 1, 3, 7, 3 moves 7 from slot 2 to slot 1, ends with kept
  // = 2 and returns 2.
  for (std::size_t i = 0; i < before; ++i) {
    if (matches(at(i))) continue;
    if (kept != i) {
      std::memcpy(bytes_.data() + kept * record_size_, bytes_.data() + i * record_size_,
                  record_size_);
    }
    ++kept;
  }
  bytes_.resize(kept * record_size_);
  return before - kept;
}

RecordFile::RecordFile(platform::FileSystem& fs, std::string name, std::size_t record_size)
    : fs_(fs), name_(std::move(name)), record_size_(record_size) {}

platform::Result<Records> RecordFile::Load() const {
  auto block = LoadBlock();
  if (!block) return block.status();
  Records records;
  records.reserve(block->count());
  for (std::size_t i = 0; i < block->count(); ++i) records.emplace_back(block->at(i));
  return records;
}

platform::Status RecordFile::Create() {
  // The session file is forgotten first, as on every whole rewrite.
  ForgetSessionFile(fs_, name_);
  return fs_.WriteAtomic(name_, {});
}

platform::Status RecordFile::Append(const RecordBytes& record,
                                    const std::optional<ScannedFile>& scanned) {
  // The size is checked before the journal is touched. The stamps filled by AddThroughJournal
  // reach NoteSessionAppend only after the record is written.
  if (auto st = CheckRecordSize(name_, record_size_, record); !st) return st;
  platform::ChangeStamps stamps;
  if (auto st = AddThroughJournal(fs_, name_, record_size_, record, scanned, &stamps); !st) {
    return st;
  }
  NoteSessionAppend(fs_, name_, stamps, record);
  return platform::Status::Ok();
}

platform::Status RecordFile::Rewrite(const Records& records) {
  std::string bytes;
  // The whole buffer is built first, so one wrongly sized record refuses the rewrite with neither
  // journal nor file touched.
  bytes.reserve(records.size() * record_size_);
  for (const auto& r : records) {
    if (auto st = CheckRecordSize(name_, record_size_, r); !st) return st;
    bytes += r;
  }
  // A journal left behind would later put its old record into the new file.
  if (auto st = RollBackJournal(fs_, name_, record_size_, LiveJournal::kWait); !st) return st;
  ForgetSessionFile(fs_, name_);
  return fs_.WriteAtomic(name_, bytes);
}

platform::Status RecordFile::Overwrite(std::size_t position, std::string_view old_record,
                                       std::string_view record) {
  if (auto st = CheckRecordSize(name_, record_size_, record); !st) return st;
  if (auto st = CheckRecordSize(name_, record_size_, old_record); !st) return st;
  platform::ChangeStamps stamps;
  // The byte offset is multiplied in 64 bits, so position * record_size cannot wrap in a 32-bit
  // size_t.
  if (auto st = WriteThroughJournal(fs_, name_, record_size_,
                                    static_cast<std::uint64_t>(position) * record_size_, old_record,
                                    record, &stamps);
      !st) {
    return st;
  }
  NoteSessionOverwrite(fs_, name_, stamps, position, record);
  return platform::Status::Ok();
}

platform::Result<RecordBlock> RecordFile::LoadBlock() const {
  auto read = ReadJournaled(fs_, name_, record_size_);
  if (!read) return read.status();
  // A partial record at the end fails here with the damaged-file text and its way out, and nothing
  // is written.
  if (read->read.size % record_size_ != 0) {
    return platform::Status::Error(DamagedFileText(name_, record_size_));
  }
  return RecordBlock(record_size_, std::string(read->read.data.get(), read->read.size));
}

platform::Status RecordFile::Rewrite(const RecordBlock& block) {
  // Checked before the journal is rolled back. RewriteHeld checks again because it is public and
  // can be called on its own.
  if (block.record_size() != record_size_) {
    return platform::Status::Error(WrongRecordSizeText(name_, block.record_size(), record_size_));
  }
  if (auto st = RollBackJournal(fs_, name_, record_size_, LiveJournal::kWait); !st) return st;
  return RewriteHeld(block);
}

platform::Status RecordFile::RewriteHeld(const RecordBlock& block) {
  if (block.record_size() != record_size_) {
    return platform::Status::Error(WrongRecordSizeText(name_, block.record_size(), record_size_));
  }
  // There is no journal rollback here, because the caller has held the journal since its read.
  ForgetSessionFile(fs_, name_);
  return fs_.WriteAtomic(name_, block.bytes());
}

std::optional<std::size_t> FindLast(const Records& records, const RecordFilter& matches) {
  // `i-- > 0` tests before it decrements, so an empty list runs no iteration and i never wraps
  // inside the body.
  for (std::size_t i = records.size(); i-- > 0;) {
    if (matches(records[i])) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> FindLastKey(const Records& records, std::int32_t key,
                                       const KeyOf& key_of) {
  return FindLast(records, [&](const RecordBytes& r) { return key_of(r) == key; });
}

std::int32_t NextKey(const Records& records, const KeyOf& key_of) {
  // Starting at 0 makes negative keys count as 0: {-5} gives 1, and {2, 9} gives 10.
  std::int32_t largest = 0;
  for (const auto& r : records) largest = std::max(largest, key_of(r));
  return NextKeyAfter(largest);
}

bool ReplaceLast(Records& records, const RecordBytes& record, const KeyOf& key_of) {
  // The key comes from the new record, so only the last record with that same key is replaced.
  const auto index = FindLastKey(records, key_of(record), key_of);
  if (!index) return false;
  records[*index] = record;
  return true;
}

InsertOutcome InsertSorted(Records& records, const RecordBytes& record, const KeyOf& key_of) {
  const std::int32_t key = key_of(record);
  if (key == 0) return InsertOutcome::kKeyZero;
  std::size_t position = 0;
  // The whole list is scanned, so a duplicate is found anywhere, and position ends after the last
  // smaller key met. Inserting 5 into 1, 3, 7: key 1 sets position 1, key 3 sets 2, and 7 is
  // larger, so 5 goes in at index 2.
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::int32_t k = key_of(records[i]);
    if (k == key) return InsertOutcome::kKeyExists;
    if (k < key) position = i + 1;
  }
  records.insert(records.begin() + static_cast<std::ptrdiff_t>(position), record);
  return InsertOutcome::kInserted;
}

std::size_t RemoveIf(Records& records, const RecordFilter& matches) {
  const auto before = records.size();
  // remove_if keeps the order of the remaining records, and the count is the difference in size.
  records.erase(std::remove_if(records.begin(), records.end(), matches), records.end());
  return before - records.size();
}

}  // namespace store
