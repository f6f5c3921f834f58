// The name parts of a path as the windows and writers take them: the last
// component, and that component up to its first dot. Both "\" (paths the
// user or an older file wrote) and "/" count as separators.
#ifndef VODRIX_PLATFORM_FILES_PATH_NAMES_H_
#define VODRIX_PLATFORM_FILES_PATH_NAMES_H_

#include <string>
#include <string_view>

namespace platform {

// The characters after the last separator (the whole text when there is
// none), extension included.
std::string FileNameFromPath(std::string_view path);

// FileNameFromPath up to, not including, its first "."; all of it when it
// holds no "." ("a\b.c.d" gives "b").
std::string BaseNameFromPath(std::string_view path);

}  // namespace platform

#endif  // VODRIX_PLATFORM_FILES_PATH_NAMES_H_
