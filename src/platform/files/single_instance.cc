/*
 * Takes a non-blocking exclusive flock on a per-user lock file with an escaped name, keeping the
 * descriptor open while the lock is held; Release and the destructor drop it.
 */
#include "platform/files/single_instance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace platform {

SingleInstanceLock::SingleInstanceLock(std::string name, std::filesystem::path directory)
    : name_(std::move(name)), directory_(std::move(directory)) {}

SingleInstanceLock::~SingleInstanceLock() { Release(); }

std::filesystem::path SingleInstanceLock::RuntimeDirectory() {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  if (dir != nullptr && *dir != '\0') return dir;
  return std::filesystem::temp_directory_path();
}

std::string SingleInstanceLock::FileNameFor(std::string_view name) {
  std::string out = "vodrix-" + std::to_string(::getuid()) + "-";
  for (unsigned char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    if (plain) {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      // An escaped byte takes "%", two upper-case hex digits and the NUL, which fill buf exactly.
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out + ".lock";
}

Result<bool> SingleInstanceLock::Acquire() {
  if (held()) return true;
  const std::filesystem::path file = directory_ / FileNameFor(name_);
  // O_NOFOLLOW refuses a symbolic link in the lock file's place; a new file is readable and
  // writable by its owner only.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    return Result<bool>::Error("Die Sperrdatei " + file.string() + " kann nicht geöffnet werden.");
  }
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK, which is reported as false rather
  // than as an error.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return false;
    return Result<bool>::Error("Die Sperrdatei " + file.string() + " kann nicht gesperrt werden.");
  }
  fd_ = fd;
  return true;
}

void SingleInstanceLock::Release() {
  if (fd_ < 0) return;
  ::flock(fd_, LOCK_UN);
  ::close(fd_);
  // Resetting to -1 makes a second Release, such as the destructor's, do nothing.
  fd_ = -1;
}

}  // namespace platform
