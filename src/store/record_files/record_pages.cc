/*
 * Holds a session's records as one first buffer of the loaded records plus pages of kPageRecords
 * records for later appends. Each buffer is its own allocation, so records already stored keep
 * their address. A position below first_count_ lies in the first buffer; later ones lie in page
 * (position - first_count_) / kPageRecords. ToBlock copies everything back into one contiguous
 * RecordBlock.
 */
#include "store/record_files/record_pages.h"

#include <cassert>
#include <cstring>
#include <string>

namespace store {

RecordPages::RecordPages(std::size_t record_size, platform::LargeBuffer bytes, std::size_t count)
    : record_size_(record_size), first_count_(count), count_(count), first_(std::move(bytes)) {
  assert(record_size_ > 0);
}

RecordPages::RecordPages(const RecordBlock& block)
    : record_size_(block.record_size()), first_count_(block.count()), count_(block.count()) {
  first_ = platform::MakeLargeBuffer(block.bytes().size());
  std::memcpy(first_.get(), block.bytes().data(), block.bytes().size());
}

const char* RecordPages::Address(std::size_t position) const {
  assert(position < count_);
  if (position < first_count_) return first_.get() + position * record_size_;
  const std::size_t later = position - first_count_;
  return pages_[later / kPageRecords].get() + (later % kPageRecords) * record_size_;
}

// A new page is allocated only when the number of appended records is a multiple of kPageRecords,
// that is when no page exists yet or the last one is full.
void RecordPages::Append(std::string_view record) {
  assert(record.size() == record_size_);
  const std::size_t later = count_ - first_count_;
  if (later % kPageRecords == 0) {
    pages_.push_back(std::make_unique_for_overwrite<char[]>(kPageRecords * record_size_));
  }
  std::memcpy(pages_.back().get() + (later % kPageRecords) * record_size_, record.data(),
              record_size_);
  ++count_;
}

void RecordPages::Overwrite(std::size_t position, std::string_view record) {
  assert(record.size() == record_size_);
  std::memcpy(const_cast<char*>(Address(position)), record.data(), record_size_);
}

// The first buffer is copied in one append, and each later record is copied from its page.
RecordBlock RecordPages::ToBlock() const {
  if (record_size_ == 0) return RecordBlock();
  std::string bytes;
  bytes.reserve(byte_size());
  if (first_count_ > 0) bytes.append(first_.get(), first_count_ * record_size_);
  for (std::size_t i = first_count_; i < count_; ++i) bytes.append(at(i));
  return RecordBlock(record_size_, std::move(bytes));
}

}  // namespace store
