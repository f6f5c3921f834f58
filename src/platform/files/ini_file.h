// Reading and updating a file in the Windows profile ("INI") format:
// "[section]" headers and "key=value" lines, as the companion programs
// store their settings. Names are matched without regard to case.
#ifndef VODRIX_PLATFORM_FILES_INI_FILE_H_
#define VODRIX_PLATFORM_FILES_INI_FILE_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class IniFile {
 public:
  IniFile() = default;  // holds nothing: every read gives its fallback

  // Parses UTF-8 text with CR LF or LF line ends. Never fails: lines that
  // are neither a header nor hold a "=" are skipped, as are keys before
  // the first header.
  static IniFile Parse(std::string_view text);

  // The value of the first `key` in the first section named `section`,
  // with surrounding blanks removed and one pair of matching quotes
  // around it taken off; `fallback` when the section or key is missing.
  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view fallback) const;

 private:
  struct Entry {
    std::string section;  // folded
    std::string key;      // folded
    std::string value;
  };
  std::vector<Entry> entries_;
};

// The text with the values of `section` set as the profile writer sets
// them: a key that stands in the first section of that name gets its new
// value in place (the first line of that key; later ones stay), a missing
// key is added after the section's last non-blank line, a missing section
// is added at the end after an empty line. Every other line (sections,
// keys and comments that are not ours, keys before the first header)
// stays as it was. Every line of the result ends in CR LF.
std::string SetIniValues(std::string_view text, std::string_view section,
                         const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace platform

#endif  // VODRIX_PLATFORM_FILES_INI_FILE_H_
