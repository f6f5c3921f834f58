/*
 * Reads and rewrites profile text line by line. Parse stores each "key=value" line under a header
 * as an entry in file order, with section and key folded and the value trimmed and unquoted, and
 * ReadString scans that list. SetIniValues works on the raw lines instead, so every line it does
 * not set keeps its text, and it writes them back with CR LF ends.
 */
#include "platform/files/ini_file.h"

#include <algorithm>
#include <optional>

#include "platform/files/file_system.h"

namespace platform {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::string Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    // Only a matching pair is taken off: "\"a\"" gives "a", while "\"a'" and a lone "\"" stay.
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

// The folded section name of a header line, or nothing for other lines.
std::optional<std::string> HeaderOf(std::string_view line) {
  line = TrimBlanks(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const std::size_t close = line.find(']');
  // Text after "]" is ignored; with no "]" find gives npos and substr takes the rest of the line,
  // so "[abc" reads as "abc".
  return FoldCase(std::string(TrimBlanks(line.substr(1, close - 1))));
}

// The folded key of a "key=value" line, or nothing for other lines.
std::optional<std::string> KeyOf(std::string_view line) {
  line = TrimBlanks(line);
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  return FoldCase(std::string(TrimBlanks(line.substr(0, equals))));
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    // A final "\n" adds no empty line, so "a\nb\n" gives "a" and "b".
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

}  // namespace

IniFile IniFile::Parse(std::string_view text) {
  IniFile ini;
  std::string section;
  bool in_section = false;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = TrimBlanks(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (auto header = HeaderOf(line)) {
      section = std::move(*header);
      in_section = true;
      continue;
    }
    const std::size_t equals = line.find('=');
    // in_section keeps keys before the first header out of every section.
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
    // Entries are in file order, so the run read here ends at the first entry of another section
    // and a repeated section further down is not read.
    if (it->section != wanted_section) break;
    if (it->key == wanted_key) return it->value;
  }
  return std::string(fallback);
}

std::string SetIniValues(std::string_view text, std::string_view section,
                         const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::string> lines = SplitLines(text);
  const std::string wanted = FoldCase(std::string(section));
  // [begin, end): the lines of the first section of that name.
  auto header = std::find_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return HeaderOf(l) == wanted; });
  if (header == lines.end()) {
    if (!lines.empty() && !TrimBlanks(lines.back()).empty()) lines.emplace_back();
    lines.push_back("[" + std::string(section) + "]");
    header = lines.end() - 1;
  }
  std::size_t begin = static_cast<std::size_t>(header - lines.begin()) + 1;
  std::size_t end = begin;
  while (end < lines.size() && !HeaderOf(lines[end])) ++end;
  for (const auto& [key, value] : values) {
    const std::string line = key + "=" + value;
    const std::string folded = FoldCase(key);
    std::size_t at = begin;
    while (at < end && KeyOf(lines[at]) != folded) ++at;
    if (at < end) {
      lines[at] = line;
      continue;
    }
    std::size_t after = end;
    while (after > begin && TrimBlanks(lines[after - 1]).empty()) --after;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after), line);
    // end grows with the insert so the range still covers the whole section, the new line
    // included.
    ++end;
  }
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

}  // namespace platform
