// Lines of text in a few buffers with the end of each line. The viewer's
// list of a data module's report holds hundreds of thousands of lines; a
// text of its own for each cost about as much to make and to free again as
// all of the report's copies, and joining the parts a list is made in
// into one buffer cost as much again.
#ifndef VODRIX_UI_CONTROLS_TEXT_LINES_H_
#define VODRIX_UI_CONTROLS_TEXT_LINES_H_

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TextLines {
 public:
  TextLines() = default;
  TextLines(std::initializer_list<std::string_view> lines);
  explicit TextLines(const std::vector<std::string>& lines);

  std::size_t size() const { return blocks_.empty() ? 0 : blocks_.back().end_line(); }
  bool empty() const { return size() == 0; }
  std::string_view operator[](std::size_t i) const;

  // Room for `lines` more lines of `bytes` more bytes.
  void Reserve(std::size_t lines, std::size_t bytes);
  void Add(std::string_view line);
  // Adds a line given in Windows-1252.
  void AddFromCp1252(std::string_view line);
  // Takes `more`'s lines after these (a list made in parts), without
  // copying them.
  void Append(TextLines&& more);

  // The index of the first line equal to `text`, -1 when none is.
  int Find(std::string_view text) const;
  std::vector<std::string> Strings() const;

  // The same lines, however they are kept.
  friend bool operator==(const TextLines& a, const TextLines& b);

 private:
  struct Block {
    std::string text;
    std::vector<std::size_t> ends;
    std::size_t first_line = 0;
    std::size_t end_line() const { return first_line + ends.size(); }
  };
  Block& Last();

  std::vector<Block> blocks_;
};

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_TEXT_LINES_H_
