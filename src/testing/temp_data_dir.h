// A fresh data directory for one test, removed afterwards, with helpers to
// put and inspect raw files.
#ifndef VODRIX_TESTING_TEMP_DATA_DIR_H_
#define VODRIX_TESTING_TEMP_DATA_DIR_H_

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/file_system.h"

namespace testing_support {

class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  TempDataDir(const TempDataDir&) = delete;
  TempDataDir& operator=(const TempDataDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  platform::LocalFileSystem& fs() { return fs_; }

  // Raw bytes in and out; the name is relative to the directory.
  void Write(const std::string& name, const std::string& bytes);
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  std::int64_t Size(const std::string& name) const;  // -1 when missing
  // Dates the file an hour back: the session trusts the stamp of a file
  // only once its last change lies a moment back. False when that fails.
  bool Backdate(const std::string& name) const;

 private:
  std::filesystem::path path_;
  platform::LocalFileSystem fs_;
};

}  // namespace testing_support

#endif  // VODRIX_TESTING_TEMP_DATA_DIR_H_
