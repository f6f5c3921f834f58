/*
 * Holds an employee file as record pages of kEmployeeRecordSize. Copies share those pages through
 * a shared pointer. A record's key is its leading int32. Lookups use the pages' key-ordered index:
 * PartitionPoint searches the keys, the index's KeyAt gives the i-th key in key order, and
 * PositionAt gives that entry's position in the file. When a key appears more than once, the entry
 * last in key order is the one found. Position lists are sorted back into file order when the file
 * is not stored in key order.
 */
#include "store/records/employee_file.h"

#include <algorithm>

#include "store/record_files/record_sizes.h"

namespace store {

std::int32_t EmployeeKeyOf(std::string_view record) { return GetInt32(record, 0); }

EmployeeFile::EmployeeFile()
    : contents_(std::make_shared<Contents>(RecordPages(kEmployeeRecordSize, nullptr, 0))) {}

EmployeeFile::EmployeeFile(const RecordBlock& block)
    : contents_(std::make_shared<Contents>(RecordPages(block))) {}

platform::Result<EmployeeFile> EmployeeFile::Read(platform::FileSystem& fs,
                                                  const std::string& file_name) {
  auto file = Contents::Read(fs, file_name, kEmployeeRecordSize, "EmployeeFile");
  if (!file) return file.status();
  return EmployeeFile(std::move(*file));
}

std::int32_t EmployeeFile::KeyAt(std::size_t position) const {
  return EmployeeKeyOf(RecordAt(position));
}

EmployeeRecord EmployeeFile::EmployeeAt(std::size_t position) const {
  return DecodeEmployeeRecord(RecordAt(position));
}

std::size_t EmployeeFile::UpperBound(std::int32_t key) const {
  // The first index in key order whose key is greater than `key`.
  return contents_->PartitionPoint([key](std::int32_t k, std::size_t) { return k <= key; });
}

std::optional<std::size_t> EmployeeFile::LastPosition(std::int32_t key) const {
  const std::size_t end = UpperBound(key);
  // An end of 0 means every key is greater; otherwise the entry just before end must equal `key`.
  if (end == 0 || contents_->KeyAt(end - 1) != key) return std::nullopt;
  return contents_->PositionAt(end - 1);
}

std::optional<EmployeeRecord> EmployeeFile::Find(std::int32_t key) const {
  const auto position = LastPosition(key);
  if (!position) return std::nullopt;
  return EmployeeAt(*position);
}

std::size_t EmployeeFile::Count(std::int32_t key) const {
  // The first index whose key is not smaller, so the count is the run of equal keys between the
  // two bounds.
  const std::size_t first =
      contents_->PartitionPoint([key](std::int32_t k, std::size_t) { return k < key; });
  return UpperBound(key) - first;
}

std::int32_t EmployeeFile::NextId() const {
  // Taken from the largest key, which is last in key order, or from 0 when the file is empty.
  return NextKeyAfter(size() == 0 ? 0 : contents_->KeyAt(size() - 1));
}

std::vector<std::int32_t> EmployeeFile::Keys() const {
  std::vector<std::int32_t> keys;
  for (std::size_t i = 0; i < size(); ++i) {
    const std::int32_t key = contents_->KeyAt(i);
    // The index is in key order, so dropping adjacent repeats leaves each key once, in ascending
    // order.
    if (keys.empty() || keys.back() != key) keys.push_back(key);
  }
  return keys;
}

std::vector<std::size_t> EmployeeFile::LastPositions() const {
  std::vector<std::size_t> positions;
  const std::size_t count = size();
  positions.reserve(count);  // grown by doubling it would be held twice for a while
  for (std::size_t i = 0; i < count; ++i) {
    // An entry is the last of its key when it is the final entry or the next key differs.
    if (i + 1 == count || contents_->KeyAt(i + 1) != contents_->KeyAt(i)) {
      positions.push_back(contents_->PositionAt(i));
    }
  }
  // Sorting puts the positions into file order when the index order differs from it.
  if (!in_key_order()) std::sort(positions.begin(), positions.end());
  return positions;
}

std::vector<std::size_t> EmployeeFile::LastPositionsOf(std::int32_t chosen) const {
  std::vector<std::size_t> positions = LastPositions();
  if (chosen != 0) {
    // Filters on the key stored at each file position; 0 means keep all.
    std::erase_if(positions, [&](std::size_t i) { return KeyAt(i) != chosen; });
  }
  return positions;
}

std::size_t EmployeeFile::InsertPosition(std::int32_t key) const {
  const std::size_t end =
      contents_->PartitionPoint([key](std::int32_t k, std::size_t) { return k < key; });
  // In key order, the new record goes in front of the first record with an equal or greater key.
  if (in_key_order()) return end;
  std::size_t position = 0;
  // Otherwise it goes behind the furthest record with a smaller key. For example, smaller keys at
  // positions 0 and 4 give 5; with no smaller key the result is 0.
  for (std::size_t i = 0; i < end; ++i) {
    position = std::max(position, contents_->PositionAt(i) + 1);
  }
  return position;
}

}  // namespace store
