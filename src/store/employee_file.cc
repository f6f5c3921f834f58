/*
 * Gives access to the records of an employee file through a shared Contents, which holds
 * fixed-size record pages and an index of (key, position) entries. The key is the 32-bit integer
 * at offset 0 of each record. The searches assume the index is ordered by key and then by
 * position, so the records of one key form a single run whose last entry has the highest position.
 * Lookups binary-search that run, and copies of an EmployeeFile share the same Contents.
 */
#include "store/employee_file.h"

#include <algorithm>
#include <limits>

#include "store/record_sizes.h"

namespace store {
namespace {

// These are the smallest and largest positions. Used as bounds with a key, they place a search
// before every entry of that key or after every one.
constexpr auto kFirstPosition = std::numeric_limits<std::uint32_t>::min();
constexpr auto kLastPosition = std::numeric_limits<std::uint32_t>::max();

}  // namespace

std::int32_t EmployeeKeyOf(std::string_view record) { return GetInt32(record, 0); }

// An empty file: pages of the employee record size with no data.
EmployeeFile::EmployeeFile()
    : contents_(std::make_shared<Contents>(RecordPages(kEmployeeRecordSize, nullptr, 0))) {}

EmployeeFile::EmployeeFile(const RecordBlock& block)
    : contents_(std::make_shared<Contents>(RecordPages(block))) {}

platform::Result<EmployeeFile> EmployeeFile::Read(platform::FileSystem& fs,
                                                  const std::string& file_name) {
  // Read errors are passed on unchanged.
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

// With the index {(1,0),(3,1),(3,4)}, key 3 gives an upper bound at the end, and the entry before
// it gives position 4. Key 2 finds (1,0) before the bound, whose key differs, so the result is
// nullopt.
std::optional<std::size_t> EmployeeFile::LastPosition(std::int32_t key) const {
  auto it =
      std::upper_bound(contents_->index.begin(), contents_->index.end(), Entry{key, kLastPosition});
  if (it == contents_->index.begin() || std::prev(it)->key != key) return std::nullopt;
  return std::prev(it)->position;
}

std::optional<EmployeeRecord> EmployeeFile::Find(std::int32_t key) const {
  const auto position = LastPosition(key);
  if (!position) return std::nullopt;
  return EmployeeAt(*position);
}

// The comparison uses the key alone, so the 0 position in the probe entry does not matter.
std::size_t EmployeeFile::Count(std::int32_t key) const {
  const auto [first, last] =
      std::equal_range(contents_->index.begin(), contents_->index.end(), Entry{key, 0},
                       [](const Entry& a, const Entry& b) { return a.key < b.key; });
  return static_cast<std::size_t>(last - first);
}

std::int32_t EmployeeFile::NextId() const {
  // The last index entry holds the highest key. An empty file starts from 0.
  return NextKeyAfter(contents_->index.empty() ? 0 : contents_->index.back().key);
}

std::vector<std::int32_t> EmployeeFile::Keys() const {
  std::vector<std::int32_t> keys;
  for (const Entry& e : contents_->index) {
    if (keys.empty() || keys.back() != e.key) keys.push_back(e.key);
  }
  return keys;
}

// The last entry of each key run is kept, and the positions are then sorted into file order. For
// {(1,0),(3,1),(3,4),(5,2)} the result is 0, 2, 4.
std::vector<std::size_t> EmployeeFile::LastPositions() const {
  std::vector<std::size_t> positions;
  for (auto it = contents_->index.begin(); it != contents_->index.end(); ++it) {
    const auto next = std::next(it);
    if (next == contents_->index.end() || next->key != it->key) positions.push_back(it->position);
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

// The result is one past the highest position of any smaller key, or 0 when there is none. For
// {(1,0),(3,1),(4,2)}, key 3 gives 1 and key 2 gives 1.
std::size_t EmployeeFile::InsertPosition(std::int32_t key) const {
  auto end = std::lower_bound(contents_->index.begin(), contents_->index.end(),
                              Entry{key, kFirstPosition});
  std::size_t position = 0;
  for (auto it = contents_->index.begin(); it != end; ++it) {
    position = std::max<std::size_t>(position, it->position + 1);
  }
  return position;
}

}  // namespace store
