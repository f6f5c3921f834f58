/*
 * Splits a path at its last "\" or "/" and cuts the file name at its first dot.
 */
#include "platform/files/path_names.h"

namespace platform {

std::string FileNameFromPath(std::string_view path) {
  const std::size_t last = path.find_last_of("\\/");
  // "ordner\\" ends in a separator and gives "".
  return std::string(last == std::string_view::npos ? path : path.substr(last + 1));
}

std::string BaseNameFromPath(std::string_view path) {
  std::string name = FileNameFromPath(path);
  const std::size_t dot = name.find('.');
  if (dot != std::string::npos) name.resize(dot);
  return name;
}

}  // namespace platform
