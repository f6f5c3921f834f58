// Steps the employee and payroll stores share: opening a record file for a
// store routine (the availability test, then one read), writing it back
// through the atomic rewrite, and the deletion by filter.
#ifndef VODRIX_STORE_RECORD_STORE_H_
#define VODRIX_STORE_RECORD_STORE_H_

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/file_system.h"
#include "store/record_file.h"
#include "store/store_reply.h"

namespace store {

// "Datei existiert bereits!"
extern const char kFileExistsText[];

// base + "." + ext.
std::string RecordFileName(const std::string& base, const std::string& ext);

// Reads `name` as a File (EmployeeFile, PayrollFile): kInUse without a
// message when the availability test fails, kFailed with the reason when
// the file is damaged or cannot be read.
template <typename File>
StoreReply<File> OpenRecordFile(platform::FileSystem& fs, const std::string& name) {
  if (!fs.CanOpen(name)) return {StoreStatus::kInUse, {}, {}};
  auto file = File::Read(fs, name);
  if (!file) return {StoreStatus::kFailed, {}, {file.message()}};
  return {StoreStatus::kDone, std::move(*file), {}};
}

// Rewrites the whole file atomically: `written` as kDone, or kFailed with
// the reason (the file keeps its old bytes).
StoreReply<bool> RewriteRecordFile(platform::FileSystem& fs, const std::string& name,
                                   const RecordBlock& block);

// The confirmation of a deletion, made from the count; empty = none.
using DeletedText = std::function<std::string(int count)>;

// Counts the records of `block` that match; when there are some and
// `erase` is set, removes them and rewrites the file, then adds the
// confirmation. The value is the count.
StoreReply<int> DeleteByFilter(platform::FileSystem& fs, const std::string& name,
                               RecordBlock block,
                               const std::function<bool(std::string_view)>& matches,
                               bool erase, const DeletedText& deleted_text);

// A confirmation that is always `text`; none when `confirm` is clear.
DeletedText FixedDeletedText(bool confirm, std::string text);

// Creates `name` empty unless a file of that name exists in any case
// spelling (then kRefused with kFileExistsText: an existing file is never
// emptied).
StoreReply<bool> CreateEmptyRecordFile(platform::FileSystem& fs, const std::string& name);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_STORE_H_
