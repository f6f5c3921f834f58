/*
 * Stores lines in blocks, each holding one text buffer, the end offset of every line and the index
 * of its first line. Adding always writes to the last block. Append moves whole blocks from
 * another list and renumbers them, so a lookup finds the block by binary search on first_line and
 * slices the line out by its end offsets.
 */
#include "ui/controls/text_lines.h"

#include <algorithm>
#include <iterator>

#include "platform/text/cp1252.h"

namespace ui {

TextLines::TextLines(std::initializer_list<std::string_view> lines) {
  for (const std::string_view line : lines) Add(line);
}

TextLines::TextLines(const std::vector<std::string>& lines) {
  std::size_t bytes = 0;
  for (const auto& line : lines) bytes += line.size();
  Reserve(lines.size(), bytes);
  for (const auto& line : lines) Add(line);
}

std::string_view TextLines::operator[](std::size_t i) const {
  auto block = blocks_.begin();
  if (blocks_.size() > 1) {
    // upper_bound finds the first block starting after i, and the block before it holds line i.
    // With blocks starting at 0 and 2 and i = 3, it returns end, prev gives the second block, and
    // k becomes 1.
    block = std::prev(
        std::upper_bound(blocks_.begin(), blocks_.end(), i,
                         [](std::size_t line, const Block& b) { return line < b.first_line; }));
  }
  const std::size_t k = i - block->first_line;
  const std::size_t begin = k == 0 ? 0 : block->ends[k - 1];
  return std::string_view(block->text).substr(begin, block->ends[k] - begin);
}

TextLines::Block& TextLines::Last() {
  // A list with no blocks gets its first block on the first write.
  if (blocks_.empty()) blocks_.emplace_back();
  return blocks_.back();
}

void TextLines::Reserve(std::size_t lines, std::size_t bytes) {
  Block& last = Last();
  last.ends.reserve(last.ends.size() + lines);
  last.text.reserve(last.text.size() + bytes);
}

void TextLines::Add(std::string_view line) {
  Block& last = Last();
  last.text += line;
  last.ends.push_back(last.text.size());
}

void TextLines::AddFromCp1252(std::string_view line) {
  Block& last = Last();
  platform::AppendFromCp1252(line, last.text);
  last.ends.push_back(last.text.size());
}

void TextLines::Append(TextLines&& more) {
  const std::size_t at = size();
  // An empty block would hold no line to find.
  std::erase_if(blocks_, [](const Block& b) { return b.ends.empty(); });
  for (Block& block : more.blocks_) {
    if (block.ends.empty()) continue;
    // Moved blocks are shifted by the lines already present: a block starting at 0, appended after
    // 2 lines, then starts at 2.
    block.first_line += at;
    blocks_.push_back(std::move(block));
  }
  // `more` is left without blocks, so it reads as empty.
  more.blocks_.clear();
}

int TextLines::Find(std::string_view text) const {
  for (std::size_t i = 0; i < size(); ++i) {
    if ((*this)[i] == text) return static_cast<int>(i);
  }
  return -1;
}

std::vector<std::string> TextLines::Strings() const {
  std::vector<std::string> strings;
  strings.reserve(size());
  for (std::size_t i = 0; i < size(); ++i) strings.emplace_back((*this)[i]);
  return strings;
}

bool operator==(const TextLines& a, const TextLines& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace ui
