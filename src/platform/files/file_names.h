// File names as the platform the data comes from treats them: matched
// without regard to case (ASCII letters and the German umlauts), with "*"
// and "?" patterns, and found on disk in whatever spelling they have.
#ifndef VODRIX_PLATFORM_FILES_FILE_NAMES_H_
#define VODRIX_PLATFORM_FILES_FILE_NAMES_H_

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Matches a file name against a pattern with "*" and "?" without regard to
// case ("*.ABR").
bool MatchesPattern(const std::string& name, const std::string& pattern);

// Lower-case form of a UTF-8 name for comparisons without regard to case
// (ASCII letters and the German umlauts).
std::string FoldCase(const std::string& name);

// The absolute path of `name` below `root` ("/" as separator), each part
// in the spelling of an existing entry found without regard to case, else
// as given; "." and ".." pass as they are.
std::filesystem::path ExistingSpelling(const std::filesystem::path& root, const std::string& name);

// As ExistingSpelling, for a name whose given spelling was just found
// missing: its last part is looked for only without regard to case.
// Nothing when no entry of that part is found.
std::optional<std::filesystem::path> OtherSpelling(const std::filesystem::path& root,
                                                   const std::string& name);

}  // namespace platform

#endif  // VODRIX_PLATFORM_FILES_FILE_NAMES_H_
