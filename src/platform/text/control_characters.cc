#include "platform/text/control_characters.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/ordered_chunks.h"

namespace platform {
namespace {

// C1 controls are the two bytes 0xC2 0x80..0x9F in UTF-8.
bool ControlAt(std::string_view utf8, std::size_t i, std::size_t& length) {
  const auto c = static_cast<std::uint8_t>(utf8[i]);
  length = 1;
  if (c < 0x20 || c == 0x7F) return true;
  if (c == 0xC2 && i + 1 < utf8.size()) {
    const auto next = static_cast<std::uint8_t>(utf8[i + 1]);
    if (next >= 0x80 && next <= 0x9F) {
      length = 2;
      return true;
    }
  }
  return false;
}

bool IsUnassignedCp1252(std::uint8_t b) {
  return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Control bytes other than those of a CR LF pair and form feeds.
bool StrayControlByteAt(std::string_view bytes, std::size_t i) {
  const auto b = static_cast<std::uint8_t>(bytes[i]);
  if (b == '\f') return false;
  if (b == '\r') return i + 1 == bytes.size() || bytes[i + 1] != '\n';
  if (b == '\n') return i == 0 || bytes[i - 1] != '\r';
  return b < 0x20 || b == 0x7F || IsUnassignedCp1252(b);
}

}  // namespace

bool HasControlCharacters(std::string_view utf8) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (ControlAt(utf8, i, length)) return true;
  }
  return false;
}

std::string BlankControlCharacters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size(); i += length) {
    if (ControlAt(utf8, i, length)) {
      out += ' ';
    } else {
      out.append(utf8, i, length);
    }
  }
  return out;
}

namespace {

// Whether the 64 bytes at `p` may hold a stray control byte, tested 16 at
// a time with vector compares: a report is megabytes of text whose every
// line ends in CR LF, and testing each byte with its neighbours one by one
// took longer than writing the file. p[-1] and p[64] must be readable. A
// block that may hold one is tested byte by byte.
constexpr std::size_t kBlock = 64;
using Bytes16 = std::uint8_t __attribute__((vector_size(16)));

Bytes16 Load16(const std::uint8_t* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool BlockMayHoldStray(const std::uint8_t* p) {
  Bytes16 suspect = {};
  for (std::size_t i = 0; i < kBlock; i += sizeof(Bytes16)) {
    const Bytes16 c = Load16(p + i);
    const Bytes16 after = Load16(p + i + 1);
    const Bytes16 before = Load16(p + i - 1);
    const auto other_control = (c < 0x20) & (c != '\r') & (c != '\n') & (c != '\f');
    const auto unassigned =
        (c == 0x7F) | (c == 0x81) | (c == 0x8D) | (c == 0x8F) | (c == 0x90) | (c == 0x9D);
    // A CR must be followed by a LF and a LF preceded by a CR.
    const auto lone_cr = (c == '\r') & (after != '\n');
    const auto lone_lf = (c == '\n') & (before != '\r');
    suspect |= reinterpret_cast<Bytes16>(other_control | unassigned | lone_cr | lone_lf);
  }
  std::uint64_t halves[2];
  std::memcpy(halves, &suspect, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

// Calls `stray(i)` for every stray control byte of the blocks from
// `first_block` to before `last_block` until it returns false.
template <typename Stray>
void ForEachStrayByteIn(std::string_view bytes, std::size_t first_block, std::size_t last_block,
                        Stray&& stray) {
  const auto* b = reinterpret_cast<const std::uint8_t*>(bytes.data());
  const std::size_t size = bytes.size();
  for (std::size_t start = first_block * kBlock; start < std::min(last_block * kBlock, size);
       start += kBlock) {
    const std::size_t end = std::min(start + kBlock, size);
    // The first and the last block lack a neighbour byte: tested byte by byte.
    if (start > 0 && end < size && !BlockMayHoldStray(b + start)) continue;
    for (std::size_t i = start; i < end; ++i) {
      if (StrayControlByteAt(bytes, i) && !stray(i)) return;
    }
  }
}

std::size_t BlockCount(std::string_view bytes) { return (bytes.size() + kBlock - 1) / kBlock; }

// Calls `stray(i)` for every stray control byte until it returns false.
template <typename Stray>
void ForEachStrayByte(std::string_view bytes, Stray&& stray) {
  ForEachStrayByteIn(bytes, 0, BlockCount(bytes), stray);
}

// A report of many megabytes is tested in parts at once, each of at least
// this many blocks.
constexpr std::size_t kMinPartBlocks = (std::size_t{1} << 20) / kBlock;

}  // namespace

std::string BlankStrayControlBytes(std::string_view cp1252) {
  std::string out(cp1252);
  ForEachStrayByte(cp1252, [&](std::size_t i) {
    out[i] = ' ';
    return true;
  });
  return out;
}

bool HasStrayControlBytes(std::string_view cp1252) {
  const std::vector<char> found = RunInOrderedChunks<char>(
      BlockCount(cp1252), kMinPartBlocks, [&](std::size_t first, std::size_t last) {
        char found_here = 0;
        ForEachStrayByteIn(cp1252, first, last, [&](std::size_t) {
          found_here = 1;
          return false;
        });
        return found_here;
      });
  return std::find(found.begin(), found.end(), 1) != found.end();
}

}  // namespace platform
