#include "platform/shell_launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace platform {
namespace {

// Starts argv[0] detached (a double fork, so no zombie is left and nothing
// waits for the program).
Status SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return Status::Error("Kein Programm angegeben");
  const pid_t child = ::fork();
  if (child < 0) return Status::Error("Programm kann nicht gestartet werden");
  if (child == 0) {
    ::setsid();
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t grandchild = 0;
    const int rc = ::posix_spawnp(&grandchild, args[0], nullptr, nullptr, args.data(), environ);
    ::_exit(rc == 0 ? 0 : 127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return Status::Error("Programm kann nicht gestartet werden: " + argv[0]);
  }
  return Status::Ok();
}

}  // namespace

Status DesktopShellLauncher::Open(const std::string& target) {
  return SpawnDetached({"xdg-open", target});
}

Status DesktopShellLauncher::Start(const std::string& program,
                                   const std::vector<std::string>& args) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  return SpawnDetached(argv);
}

Status RecordingShellLauncher::Open(const std::string& target) {
  calls_.push_back({target, {}, true});
  return Status::Ok();
}

Status RecordingShellLauncher::Start(const std::string& program,
                                     const std::vector<std::string>& args) {
  calls_.push_back({program, args, false});
  return Status::Ok();
}

}  // namespace platform
