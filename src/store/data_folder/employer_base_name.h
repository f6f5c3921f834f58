// Which names can stand for an employer's files when they were read rather
// than typed: the last employer of "Dezuvir.LOA" and the stems of the
// payroll files that the employer window lists. Every per-employer file is
// the base name plus a suffix, so a name that is cut, holds a path or a
// dot, or starts like an option would name files of someone else or reach
// outside the data directory.
#ifndef VODRIX_STORE_DATA_FOLDER_EMPLOYER_BASE_NAME_H_
#define VODRIX_STORE_DATA_FOLDER_EMPLOYER_BASE_NAME_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// The most characters a base name holds (its ShortText capacity).
inline constexpr std::size_t kBaseNameCapacity = 13;

// Whether `name` may be used as a base name: 1 to 13 characters, no ".",
// "/" or "\", no control character, and no "-" in front.
bool UsableBaseName(std::string_view name);

// The base name of a listed payroll file ("ACME.ABR" gives "ACME"), taken
// as the whole name before its last extension; nothing when that stem is
// not a usable base name (so that "LANGERNAME12345.ABR" or "A.B.ABR" never
// stand for the files of "LANGERNAME123" or "A").
std::optional<std::string> BaseNameOfListedFile(std::string_view file_name);

// The refusal for a listed employer whose name is not usable, naming its
// payroll file.
std::string UnusableListedEmployerText(std::string_view file_name);

// Shown at start when "Dezuvir.LOA" names an employer that is not usable;
// "DEMO" is opened instead.
std::string UnusableStoredEmployerText(std::string_view name);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_EMPLOYER_BASE_NAME_H_
