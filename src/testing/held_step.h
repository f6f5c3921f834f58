// What a two-process test needs to stop one program at a chosen file call:
// it says so to the other process and waits until that one lets it go on.
#ifndef VODRIX_TESTING_HELD_STEP_H_
#define VODRIX_TESTING_HELD_STEP_H_

#include <unistd.h>

#include <climits>
#include <string>

namespace testing_support {

// Stops its program once: writes a byte to `stopped_fd`, then waits for a
// byte on `go_fd`. A broken pipe ends the program (exit code 5), so a
// stopped program never goes on by itself.
class HeldStep {
 public:
  HeldStep(int stopped_fd, int go_fd) : stopped_fd_(stopped_fd), go_fd_(go_fd) {}

  void Hold() {
    if (held_) return;
    held_ = true;
    char byte = 's';
    if (::write(stopped_fd_, &byte, 1) != 1 || ::read(go_fd_, &byte, 1) != 1) ::_exit(5);
  }

 private:
  int stopped_fd_;
  int go_fd_;
  bool held_ = false;
};

// The path the open descriptor `fd` of this process leads to; "" when it
// cannot be told.
inline std::string PathOfDescriptor(int fd) {
  char path[PATH_MAX] = {};
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = ::readlink(link.c_str(), path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

}  // namespace testing_support

#endif  // VODRIX_TESTING_HELD_STEP_H_
