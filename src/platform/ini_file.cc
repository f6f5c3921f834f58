/*
 * Splits profile text into lines and keeps a flat list of entries, each with its folded section
 * and key, in file order. ReadString searches that list. A section named twice forms a second run
 * of entries, and a lookup never reaches it.
 */
#include "platform/ini_file.h"

#include <algorithm>

#include "platform/file_system.h"

namespace platform {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Unquote(std::string_view value) {
  // One pair of quotes comes off only when the same quote character opens and closes the value; a
  // lone quote or mismatched quotes stay.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  std::string section;
  bool in_section = false;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = TrimBlanks(text.substr(0, end));
    // On a last line with no newline, end equals the size, and end + 1 would go past it.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (!line.empty() && line.front() == '[') {
      const std::size_t close = line.find(']');
      // With no "]", close is npos, close - 1 wraps to the largest value, and substr takes the
      // rest of the line.
      section = FoldCase(std::string(TrimBlanks(line.substr(1, close - 1))));
      in_section = true;
      continue;
    }
    const std::size_t equals = line.find('=');
    // Blank lines, lines before the first header and lines with no "=" all end here.
    if (!in_section || equals == std::string_view::npos) continue;
    ini.entries_.push_back({section, FoldCase(std::string(TrimBlanks(line.substr(0, equals)))),
                            Unquote(TrimBlanks(line.substr(equals + 1)))});
  }
  return ini;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const {
  const std::string wanted_section = FoldCase(std::string(section));
  const std::string wanted_key = FoldCase(std::string(key));
  const auto first_section = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
    return e.section == wanted_section;
  });
  for (auto it = first_section; it != entries_.end(); ++it) {
    // Only the first run of the section is searched, so a key under a repeated header gives the
    // fallback.
    if (it->section != wanted_section) break;
    if (it->key == wanted_key) return it->value;
  }
  return std::string(fallback);
}

}  // namespace platform
