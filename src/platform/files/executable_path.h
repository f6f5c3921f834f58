// Where the running program's executable lies, for the files a companion
// program keeps beside its own executable rather than in the data
// directory.
#ifndef VODRIX_PLATFORM_FILES_EXECUTABLE_PATH_H_
#define VODRIX_PLATFORM_FILES_EXECUTABLE_PATH_H_

#include <filesystem>

namespace platform {

// The absolute directory of the running executable; empty when the
// system does not tell it.
std::filesystem::path ExecutableDirectory();

}  // namespace platform

#endif  // VODRIX_PLATFORM_FILES_EXECUTABLE_PATH_H_
