// Reading a file in the Windows profile ("INI") format: "[section]"
// headers and "key=value" lines, as the companion programs store their
// settings. Names are matched without regard to case.
#ifndef VODRIX_PLATFORM_INI_FILE_H_
#define VODRIX_PLATFORM_INI_FILE_H_

#include <string>
#include <string_view>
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

}  // namespace platform

#endif  // VODRIX_PLATFORM_INI_FILE_H_
