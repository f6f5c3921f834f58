// Opening programs, documents, folders and web addresses through the
// desktop's default action. Arguments travel as a vector, never through a
// shell string, so no text of a file name or argument can change what runs.
#ifndef VODRIX_PLATFORM_SHELL_LAUNCHER_H_
#define VODRIX_PLATFORM_SHELL_LAUNCHER_H_

#include <string>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace platform {

class ShellLauncher {
 public:
  virtual ~ShellLauncher() = default;
  // Opens a document, folder or web address with its default program.
  // Does not wait.
  virtual Status Open(const std::string& target) = 0;
  // Starts a program with arguments. Does not wait.
  virtual Status Start(const std::string& program, const std::vector<std::string>& args) = 0;
};

// The desktop calculator that the programs start: VODRIX_CALCULATOR when it
// is an absolute path, else "/usr/bin/gnome-calculator".
std::string CalculatorProgram();

// xdg-open for documents; programs are executed directly. Both are started
// detached, inherit the current directory and are never waited for. What
// cannot be opened fails with a German message naming it: a missing local
// document or folder, a missing program, or a missing opener.
class DesktopShellLauncher : public ShellLauncher {
 public:
  // `opener` (looked up in PATH) opens documents, folders and addresses.
  explicit DesktopShellLauncher(std::string opener = "xdg-open") : opener_(std::move(opener)) {}
  Status Open(const std::string& target) override;
  Status Start(const std::string& program, const std::vector<std::string>& args) override;

 private:
  std::string opener_;
};

// Records every call, for tests.
class RecordingShellLauncher : public ShellLauncher {
 public:
  struct Call {
    std::string program;  // the target for Open
    std::vector<std::string> args;
    bool open;  // true for Open, false for Start
  };
  Status Open(const std::string& target) override;
  Status Start(const std::string& program, const std::vector<std::string>& args) override;
  const std::vector<Call>& calls() const { return calls_; }
  // From now on every call is recorded and fails with `message`, as for a
  // missing program.
  void FailWith(std::string message) { failure_ = std::move(message); }

 private:
  Status Outcome() const;

  std::vector<Call> calls_;
  std::string failure_;
};

}  // namespace platform

#endif  // VODRIX_PLATFORM_SHELL_LAUNCHER_H_
