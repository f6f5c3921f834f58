// An employee-layout record file read whole once and indexed by the key at
// offset 0: the employee file (base + ".PER"), and the children (".KIN")
// and locations (".STO") files, which share its size and key. Lookups
// search the order by key (indexed_records.h) and never rescan the bytes;
// the last record of a key counts.
// The content read is kept for the session (session_files.h) and shared by
// every copy: the program's own appends and in-place writes show in it.
#ifndef VODRIX_STORE_RECORDS_EMPLOYEE_FILE_H_
#define VODRIX_STORE_RECORDS_EMPLOYEE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/record_files/indexed_records.h"
#include "store/record_files/record_file.h"
#include "store/records/employee_record.h"

namespace store {

// The key at offset 0.
std::int32_t EmployeeKeyOf(std::string_view record);

class EmployeeFile {
 public:
  // An empty file.
  EmployeeFile();
  // A copy of `block`, which holds records of kEmployeeRecordSize bytes.
  explicit EmployeeFile(const RecordBlock& block);

  // The file as kept for the session, read when it changed. Fails with the
  // platform's error (a missing file included) or DamagedFileText; makes
  // no availability test.
  static platform::Result<EmployeeFile> Read(platform::FileSystem& fs,
                                             const std::string& file_name);

  // Records in file order, by position (0 = first).
  std::size_t size() const { return contents_->records().count(); }
  std::size_t record_size() const { return contents_->records().record_size(); }
  std::string_view RecordAt(std::size_t position) const {
    return contents_->records().at(position);
  }
  std::int32_t KeyAt(std::size_t position) const;
  EmployeeRecord EmployeeAt(std::size_t position) const;

  // The last record with the key, and how many carry it.
  std::optional<std::size_t> LastPosition(std::int32_t key) const;
  bool Has(std::int32_t key) const { return LastPosition(key).has_value(); }
  std::optional<EmployeeRecord> Find(std::int32_t key) const;
  std::size_t Count(std::int32_t key) const;

  // NextKeyAfter the largest key, so an empty file gives 1.
  std::int32_t NextId() const;
  // Every key once, ascending.
  std::vector<std::int32_t> Keys() const;
  // The last record of every key, in file order: each employee once, as
  // the reports go through them.
  std::vector<std::size_t> LastPositions() const;
  // As LastPositions, only that of `chosen` when it is not 0 (the reports'
  // "every employee or one").
  std::vector<std::size_t> LastPositionsOf(std::int32_t chosen) const;
  // Where an insert of `key` goes: just behind the last record (in file
  // order) whose key is smaller; 0 when there is none.
  std::size_t InsertPosition(std::int32_t key) const;

  // The records in one block, for a whole rewrite.
  RecordBlock ToBlock() const { return contents_->records().ToBlock(); }

  // Whether the keys never descend in file order (then no order of them is
  // kept); the answers above are the same either way.
  bool in_key_order() const { return contents_->in_key_order(); }

 private:
  using Contents = IndexedRecords<std::int32_t, EmployeeKeyOf>;

  // The first entry whose key is above `key`.
  std::size_t UpperBound(std::int32_t key) const;

  explicit EmployeeFile(std::shared_ptr<Contents> contents) : contents_(std::move(contents)) {}

  std::shared_ptr<Contents> contents_;
};

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_EMPLOYEE_FILE_H_
