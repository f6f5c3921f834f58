// Steps the employee and payroll stores share: opening a record file for a
// store routine (the availability test, then one read), writing it back
// through the atomic rewrite or one record in place, and the deletion by
// filter.
#ifndef VODRIX_STORE_RECORD_FILES_RECORD_STORE_H_
#define VODRIX_STORE_RECORD_FILES_RECORD_STORE_H_

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/files/file_system.h"
#include "store/record_files/record_file.h"
#include "store/record_files/store_reply.h"

namespace store {

// "Datei existiert bereits!"
extern const char kFileExistsText[];

// base + "." + ext.
std::string RecordFileName(const std::string& base, const std::string& ext);

// Reads the file `name` as a File (EmployeeFile, PayrollFile) after its
// availability test gave `access`: kInUse when that failed (with
// UnavailableText of `access` when `tell_in_use`: kFileInUseText for a
// file another program holds), kFailed with the reason when the file is
// damaged or cannot be read.
template <typename File>
StoreReply<File> ReadRecordFile(platform::FileSystem& fs, const std::string& name,
                                const platform::FileAccess& access, bool tell_in_use) {
  // The reason is the test's own: asked again, a trouble of a moment
  // would be gone and leave nothing to say.
  if (!access.available()) {
    if (!tell_in_use) return {StoreStatus::kInUse, {}, {}};
    return {StoreStatus::kInUse, {}, {UnavailableText(access, name)}};
  }
  auto file = File::Read(fs, name);
  if (!file) return {StoreStatus::kFailed, {}, {file.message()}};
  return {StoreStatus::kDone, std::move(*file), {}};
}

// ReadRecordFile of base + "." + ext after its availability test.
template <typename File>
StoreReply<File> OpenRecordFile(platform::FileSystem& fs, const std::string& base,
                                const std::string& ext, bool tell_in_use) {
  const std::string name = RecordFileName(base, ext);
  return ReadRecordFile<File>(fs, name, fs.Access(name), tell_in_use);
}

// OpenRecordFile for a lookup, which must tell a file it could not read
// from one that lacks the entry: a missing file is an empty one (kDone);
// one that fails the availability test otherwise is kInUse with
// UnavailableText, one that cannot be read kFailed with the reason.
template <typename File>
StoreReply<File> OpenRecordFileToLook(platform::FileSystem& fs, const std::string& base,
                                      const std::string& ext) {
  const std::string name = RecordFileName(base, ext);
  const platform::FileAccess access = fs.Access(name);
  if (access.kind == platform::Availability::kMissing) return {StoreStatus::kDone, File(), {}};
  return ReadRecordFile<File>(fs, name, access, /*tell_in_use=*/true);
}

// The hold of a record file for a change that rewrites it whole, taken
// before the read the change is made from and ended after the rename
// (HoldJournalToRewrite): a save of the file in place waits for it, so
// none lands between the read and the rename and is lost.
class RewriteHold {
 public:
  RewriteHold() = default;
  RewriteHold(const RewriteHold&) = delete;
  RewriteHold& operator=(const RewriteHold&) = delete;
  ~RewriteHold() { End(); }

  // kDone once held; kFailed with the reason (FileBeingSavedText while
  // another program's save stays at work, JournalMismatchText).
  StoreReply<bool> Take(platform::FileSystem& fs, const std::string& name, std::size_t record_size);
  bool held() const { return journal_ != nullptr; }
  // Ends the hold: its journal is removed (tried twice, as a marker is).
  void End();

 private:
  std::unique_ptr<platform::LockedFile> journal_;
};

// As OpenRecordFile, for a change that rewrites the file: the file is held
// (`hold`) between the availability test and the read. A hold that cannot
// be taken is kFailed with its reason.
template <typename File>
StoreReply<File> OpenRecordFileHeld(platform::FileSystem& fs, const std::string& base,
                                    const std::string& ext, std::size_t record_size,
                                    bool tell_in_use, RewriteHold& hold) {
  const std::string name = RecordFileName(base, ext);
  const platform::FileAccess access = fs.Access(name);
  if (!access.available()) return ReadRecordFile<File>(fs, name, access, tell_in_use);
  auto held = hold.Take(fs, name, record_size);
  if (!held.done()) return {held.status, {}, std::move(held.messages)};
  return ReadRecordFile<File>(fs, name, access, tell_in_use);
}

// A reply of another value with the same status and messages.
template <typename T, typename U>
StoreReply<T> Carry(StoreReply<U>&& from, T value) {
  return Reply(from.status, std::move(value), std::move(from.messages));
}

// The first step of a store routine that writes `record` into `name`: kDone
// when it has `record_size` bytes, else kFailed with WrongRecordSizeText,
// before a key is read from the record or the file is touched.
StoreReply<bool> CheckRecordToWrite(const std::string& name, std::size_t record_size,
                                    const RecordBytes& record);

// CheckRecordToWrite, then OpenRecordFile telling the in-use message.
template <typename File>
StoreReply<File> OpenRecordFileToWrite(platform::FileSystem& fs, const std::string& base,
                                       const std::string& ext, std::size_t record_size,
                                       const RecordBytes& record) {
  auto checked = CheckRecordToWrite(RecordFileName(base, ext), record_size, record);
  if (!checked.done()) return Carry(std::move(checked), File());
  return OpenRecordFile<File>(fs, base, ext, true);
}

// A record file that a change rewrites: its name and record size.
struct FileToRewrite {
  std::string name;
  std::size_t record_size;
};

// The test before a change that rewrites several files one after the
// other, made before the first of them is changed, so that a refusal comes
// while all are as they were: each file passes the availability test
// (else kInUse with UnavailableText), and has no journal left beside it (a
// dead one is rolled back, a live one waited for briefly; else kFailed
// with FileBeingSavedText or JournalMismatchText). Nothing is changed but
// the rollback of a dead journal.
StoreReply<bool> ReadyToRewrite(platform::FileSystem& fs,
                                std::initializer_list<FileToRewrite> files);

// Rewrites the whole file atomically: `written` as kDone, or kFailed with
// the reason (the file keeps its old bytes). Under `hold`, when it holds
// the file, the rewrite is the hold's (RecordFile::RewriteHeld) and ends
// it.
StoreReply<bool> RewriteRecordFile(platform::FileSystem& fs, const std::string& name,
                                   const RecordBlock& block, RewriteHold* hold = nullptr);

// The confirmation of a deletion, made from the count; empty = none.
using DeletedText = std::function<std::string(int count)>;

// Overwrites `old_record` at `position` by `record` in place
// (RecordFile::Overwrite): kDone with true, or kFailed with the reason
// (the file keeps its old bytes).
StoreReply<bool> OverwriteRecordInPlace(platform::FileSystem& fs, const std::string& name,
                                        std::size_t record_size, std::size_t position,
                                        std::string_view old_record, const RecordBytes& record);

// Overwrites the last record with `key` in place (the file keeps its
// length and order; only that record is written); kDone with false when
// no record has it.
template <typename File, typename Key>
StoreReply<bool> ReplaceLastRecord(platform::FileSystem& fs, const std::string& name,
                                   const File& file, const Key& key, const RecordBytes& record) {
  const auto position = file.LastPosition(key);
  if (!position) return Reply(StoreStatus::kDone, false);
  return OverwriteRecordInPlace(fs, name, file.record_size(), *position, file.RecordAt(*position),
                                record);
}

// Counts the records of `block` that match; when there are some and
// `erase` is set, removes them and rewrites the file (under `hold`, which
// held it since `block` was read), then adds the confirmation. The value
// is the count.
StoreReply<int> DeleteByFilter(platform::FileSystem& fs, const std::string& name, RecordBlock block,
                               const std::function<bool(std::string_view)>& matches, bool erase,
                               const DeletedText& deleted_text, RewriteHold* hold = nullptr);

// A confirmation that is always `text`; none when `confirm` is clear.
DeletedText FixedDeletedText(bool confirm, std::string text);

// Creates `name` empty unless a file of that name exists in any case
// spelling (then kRefused with kFileExistsText: an existing file is never
// emptied).
StoreReply<bool> CreateEmptyRecordFile(platform::FileSystem& fs, const std::string& name);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_RECORD_STORE_H_
