#include "elda/record_blocks.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "platform/text/cp1252.h"

namespace elda {
namespace {

// Large enough that few blocks are needed and each is its own mapping,
// returned when it is freed.
constexpr std::size_t kBlockBytes = std::size_t{1} << 18;

}  // namespace

// Records are mostly ASCII, the same bytes in both encodings: those runs
// are copied as they are, found eight bytes at a time, and only the runs
// of other bytes are converted. A multi-byte character never spans an
// ASCII byte, so the runs convert as the whole text would.
void AppendCp1252(std::string& out, std::string_view utf8) {
  const auto high = [](char c) { return (static_cast<std::uint8_t>(c) & 0x80) != 0; };
  const std::size_t size = utf8.size();
  std::size_t at = 0;
  while (at < size) {
    std::size_t end = at;
    for (std::uint64_t word; end + 8 <= size; end += 8) {
      std::memcpy(&word, utf8.data() + end, 8);
      if ((word & 0x8080808080808080ULL) != 0) break;
    }
    while (end < size && !high(utf8[end])) ++end;
    out.append(utf8.data() + at, end - at);
    at = end;
    while (end < size && high(utf8[end])) ++end;
    if (end > at) out += platform::ToCp1252(utf8.substr(at, end - at));
    at = end;
  }
}

void RecordBlocks::Add(std::string_view record) {
  // Encoded, a record is at most as long as it is now.
  const std::size_t most = record.size() + 2;
  if (blocks_.empty() || blocks_.back().size() + most > blocks_.back().capacity()) {
    blocks_.emplace_back().reserve(std::max(kBlockBytes, most));
  }
  std::string& block = blocks_.back();
  const std::size_t before = block.size();
  block += "\r\n";
  starts_.push_back(
      {static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size())});
  AppendCp1252(block, record);
  bytes_ += block.size() - before;
}

void RecordBlocks::Append(RecordBlocks&& later, std::int64_t first_number) {
  later.Renumber(first_number);
  const auto shift = static_cast<std::uint32_t>(blocks_.size());
  for (Start start : later.starts_) {
    start.block += shift;
    starts_.push_back(start);
  }
  for (std::string& block : later.blocks_) blocks_.push_back(std::move(block));
  bytes_ += later.bytes_;
  later = RecordBlocks();
}

void RecordBlocks::Renumber(std::int64_t first_number) {
  std::int64_t number = first_number;
  for (const Start start : starts_) {
    assert(number >= 0 && number <= 9'999'999);
    char* digits = blocks_[start.block].data() + start.offset + 2;
    for (int i = 6, rest = static_cast<int>(number); i >= 0; --i, rest /= 10) {
      digits[i] = static_cast<char>('0' + rest % 10);
    }
    ++number;
  }
}

void RecordBlocks::MoveTo(std::string& file) && {
  file.reserve(file.size() + bytes_);
  for (std::string& block : blocks_) {
    file += block;
    std::string().swap(block);  // a move assignment would keep its storage
  }
  *this = RecordBlocks();
}

bool RecordBlocks::WriteTo(platform::FileWriter& writer) && {
  bool written = true;
  for (std::string& block : blocks_) {
    written = written && writer.Write(block);
    std::string().swap(block);
  }
  *this = RecordBlocks();
  return written;
}

}  // namespace elda
