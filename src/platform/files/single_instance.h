// The single-instance guard of a program: an exclusive lock on a file named
// after the lock's name in the user's runtime directory. The lock belongs
// to the process and is free again when the process ends in any way.
#ifndef VODRIX_PLATFORM_FILES_SINGLE_INSTANCE_H_
#define VODRIX_PLATFORM_FILES_SINGLE_INSTANCE_H_

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

class SingleInstanceLock {
 public:
  // Nothing is taken yet. `directory` holds the lock files.
  SingleInstanceLock(std::string name, std::filesystem::path directory);
  ~SingleInstanceLock();  // releases
  SingleInstanceLock(const SingleInstanceLock&) = delete;
  SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

  // True when the lock is now held by this process, false when another
  // process holds it; an error when the lock file cannot be opened.
  Result<bool> Acquire();
  void Release();
  bool held() const { return fd_ >= 0; }

  // $XDG_RUNTIME_DIR when set, else the system's temporary directory.
  static std::filesystem::path RuntimeDirectory();
  // The lock file's name: letters, digits, "-" and "_" stay, every other
  // byte becomes "%XX", so no name can reach outside the directory and no
  // two names share a file. The user id keeps users of a shared
  // temporary directory apart.
  static std::string FileNameFor(std::string_view name);

 private:
  std::string name_;
  std::filesystem::path directory_;
  int fd_ = -1;
};

}  // namespace platform

#endif  // VODRIX_PLATFORM_FILES_SINGLE_INSTANCE_H_
