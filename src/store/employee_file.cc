#include "store/employee_file.h"

#include <algorithm>
#include <limits>

#include "store/record_sizes.h"

namespace store {
namespace {

using Entry = std::pair<std::int32_t, std::uint32_t>;

constexpr auto kFirstPosition = std::numeric_limits<std::uint32_t>::min();
constexpr auto kLastPosition = std::numeric_limits<std::uint32_t>::max();

}  // namespace

EmployeeFile::EmployeeFile(RecordBlock block) : block_(std::move(block)) {
  index_.reserve(block_.count());
  for (std::size_t i = 0; i < block_.count(); ++i) {
    index_.emplace_back(KeyAt(i), static_cast<std::uint32_t>(i));
  }
  std::sort(index_.begin(), index_.end());
}

platform::Result<EmployeeFile> EmployeeFile::Read(platform::FileSystem& fs,
                                                  const std::string& file_name) {
  auto block = RecordFile(fs, file_name, kEmployeeRecordSize).LoadBlock();
  if (!block) return block.status();
  return EmployeeFile(std::move(*block));
}

std::int32_t EmployeeFile::KeyAt(std::size_t position) const {
  return GetInt32(block_.at(position), 0);
}

EmployeeRecord EmployeeFile::EmployeeAt(std::size_t position) const {
  return DecodeEmployeeRecord(block_.at(position));
}

std::optional<std::size_t> EmployeeFile::LastPosition(std::int32_t key) const {
  auto it = std::upper_bound(index_.begin(), index_.end(), Entry{key, kLastPosition});
  if (it == index_.begin() || std::prev(it)->first != key) return std::nullopt;
  return std::prev(it)->second;
}

std::optional<EmployeeRecord> EmployeeFile::Find(std::int32_t key) const {
  const auto position = LastPosition(key);
  if (!position) return std::nullopt;
  return EmployeeAt(*position);
}

std::size_t EmployeeFile::Count(std::int32_t key) const {
  const auto [first, last] =
      std::equal_range(index_.begin(), index_.end(), Entry{key, 0},
                       [](const Entry& a, const Entry& b) { return a.first < b.first; });
  return static_cast<std::size_t>(last - first);
}

std::int32_t EmployeeFile::NextId() const {
  return NextKeyAfter(index_.empty() ? 0 : index_.back().first);
}

std::vector<std::int32_t> EmployeeFile::Keys() const {
  std::vector<std::int32_t> keys;
  for (const Entry& e : index_) {
    if (keys.empty() || keys.back() != e.first) keys.push_back(e.first);
  }
  return keys;
}

std::vector<std::size_t> EmployeeFile::LastPositions() const {
  std::vector<std::size_t> positions;
  for (auto it = index_.begin(); it != index_.end(); ++it) {
    const auto next = std::next(it);
    if (next == index_.end() || next->first != it->first) positions.push_back(it->second);
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

std::size_t EmployeeFile::InsertPosition(std::int32_t key) const {
  auto end = std::lower_bound(index_.begin(), index_.end(), Entry{key, kFirstPosition});
  std::size_t position = 0;
  for (auto it = index_.begin(); it != end; ++it) {
    position = std::max<std::size_t>(position, it->second + 1);
  }
  return position;
}

RecordBlock EmployeeFile::TakeBlock() && {
  index_.clear();
  return std::move(block_);
}

}  // namespace store
