/*
 * Reads the /proc/self/exe link and returns its parent folder, or an empty path when reading
 * fails.
 */
#include "platform/files/executable_path.h"

#include <system_error>

namespace platform {

std::filesystem::path ExecutableDirectory() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe.parent_path();
}

}  // namespace platform
