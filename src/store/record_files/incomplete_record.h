// The way out of a record file that ends in an incomplete record (a crash
// on another system, a copy cut short): such a file is refused by every
// routine until the user agrees to cut the incomplete record off. A copy
// of the whole file is kept beside it first; nothing is changed without
// that agreement.
#ifndef VODRIX_STORE_RECORD_FILES_INCOMPLETE_RECORD_H_
#define VODRIX_STORE_RECORD_FILES_INCOMPLETE_RECORD_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "platform/result.h"

namespace store {

struct IncompleteRecordFile {
  std::string name;  // as spelled on disk
  std::uint64_t size = 0;
  std::size_t record_size = 0;

  std::uint64_t whole_records() const { return size / record_size; }
  std::uint64_t extra_bytes() const { return size % record_size; }
};

// The employer's record files (base + ".PER", ".ABR", ".ADR", ".DSP",
// ".KIN", ".STO") whose length is no multiple of their record size, in
// that order.
std::vector<IncompleteRecordFile> FindIncompleteRecordFiles(const platform::FileSystem& fs,
                                                            const std::string& base);

// The name of the copy of the whole file: name + "." + yyyymmdd + "-" +
// hhmmss + ".bak".
std::string WholeFileCopyName(const std::string& name, const platform::DateTime& now);

// The question before the cut, naming the file, the bytes cut off and the
// copy.
std::string CutIncompleteRecordQuestion(const IncompleteRecordFile& file,
                                        const std::string& copy_name);
// The confirmation after it.
std::string IncompleteRecordCutText(const IncompleteRecordFile& file, const std::string& copy_name);

// Writes the whole file as it is to `copy_name` through the atomic
// rewrite (flushed, complete or absent; an existing file of that name is
// never overwritten), then rewrites the file atomically with its whole
// records only. Fails, changing nothing, when the
// file's length is no longer file.size (another program wrote meanwhile)
// or the copy cannot be written; a failed rewrite leaves the file whole
// and the copy beside it.
platform::Status CutIncompleteRecord(platform::FileSystem& fs, const IncompleteRecordFile& file,
                                     const std::string& copy_name);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_INCOMPLETE_RECORD_H_
