// The records of one file in memory: the records read at once in one
// buffer, records appended later in pages of their own, so that no record
// moves once it is in memory. A view of a record stays valid while the
// pages live, appends included.
#ifndef VODRIX_STORE_RECORD_FILES_RECORD_PAGES_H_
#define VODRIX_STORE_RECORD_FILES_RECORD_PAGES_H_

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/large_buffer.h"
#include "store/record_files/record_file.h"

namespace store {

class RecordPages {
 public:
  RecordPages() = default;
  // `bytes` holds `count` records of `record_size` bytes.
  RecordPages(std::size_t record_size, platform::LargeBuffer bytes, std::size_t count);
  // A copy of the block's records.
  explicit RecordPages(const RecordBlock& block);

  std::size_t record_size() const { return record_size_; }
  std::size_t count() const { return count_; }
  std::size_t byte_size() const { return count_ * record_size_; }
  std::string_view at(std::size_t position) const { return {Address(position), record_size_}; }

  // `record` must have the record size.
  void Append(std::string_view record);
  // Overwrites an existing record with one of the record size.
  void Overwrite(std::size_t position, std::string_view record);

  // All records in one contiguous copy, for a whole rewrite.
  RecordBlock ToBlock() const;

 private:
  // Records per page of appended records (a little over half a megabyte
  // for the payroll file).
  static constexpr std::size_t kPageRecords = 256;

  const char* Address(std::size_t position) const;

  std::size_t record_size_ = 0;
  std::size_t first_count_ = 0;
  std::size_t count_ = 0;
  platform::LargeBuffer first_;
  std::vector<std::unique_ptr<char[]>> pages_;
};

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_RECORD_PAGES_H_
