/*
 * Starts programs and opens documents without waiting for them. DesktopShellLauncher first checks
 * that the target and the program can be found, then passes an argument vector to SpawnDetached,
 * so the caller waits only for a short-lived intermediate child. Each failure becomes a Status
 * with German text naming what was missing. RecordingShellLauncher instead appends each call to a
 * list and returns Ok, or the message set with FailWith.
 */
#include "platform/shell_launcher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace platform {
namespace {

// Starts argv[0] detached (a double fork, so no zombie is left and nothing
// waits for the program).
Status SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return Status::Error("Kein Programm angegeben");
  const pid_t child = ::fork();
  if (child < 0) return Status::Error("Programm kann nicht gestartet werden");
  // In the child: setsid leaves the caller's session, the grandchild is spawned, and _exit ends
  // the child at once without flushing stdio buffers copied from the parent; the grandchild is
  // reparented, so nobody has to reap it.
  if (child == 0) {
    ::setsid();
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t grandchild = 0;
    // With no slash in args[0], posix_spawnp searches PATH; the exit code 127 tells the parent the
    // spawn failed.
    const int rc = ::posix_spawnp(&grandchild, args[0], nullptr, nullptr, args.data(), environ);
    ::_exit(rc == 0 ? 0 : 127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Only a child that exits with 0 counts as success, which means the spawn worked; a program that
  // starts and then fails is never reported.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    return Status::Error("Das Programm \"" + argv[0] + "\" kann nicht gestartet werden.");
  }
  return Status::Ok();
}

// Whether `program` can be run: a path to an executable file, or a name
// found as one in PATH.
bool Runnable(const std::string& program) {
  if (program.find('/') != std::string::npos) return ::access(program.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  // `start <= size` lets the last entry, where find gives npos and min clamps it to size, be
  // tested too. For "/a:/b" the loop tests "/a" and "/b", then start becomes 6 and the loop stops;
  // empty entries are skipped.
  for (std::size_t start = 0; start <= dirs.size();) {
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty() && ::access((dir + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::string CalculatorProgram() {
  const char* value = std::getenv("VODRIX_CALCULATOR");
  if (value != nullptr && value[0] == '/') return value;
  return "/usr/bin/gnome-calculator";
}

Status DesktopShellLauncher::Open(const std::string& target) {
  // Only absolute paths are checked for existence; addresses and relative names go straight to the
  // opener.
  if (!target.empty() && target[0] == '/' && !std::filesystem::exists(target)) {
    return Status::Error("Das Dokument oder der Ordner \"" + target + "\" wurde nicht gefunden.");
  }
  if (!Runnable(opener_)) {
    return Status::Error("\"" + target + "\" kann nicht geöffnet werden: Das Programm \"" +
                         opener_ +
                         "\", das Dokumente und Webseiten öffnet, ist nicht installiert.");
  }
  if (Status opened = SpawnDetached({opener_, target}); !opened) {
    return Status::Error("\"" + target + "\" kann nicht geöffnet werden.");
  }
  return Status::Ok();
}

Status DesktopShellLauncher::Start(const std::string& program,
                                   const std::vector<std::string>& args) {
  if (!Runnable(program)) {
    return Status::Error("Das Programm \"" + program + "\" wurde nicht gefunden.");
  }
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), args.begin(), args.end());
  return SpawnDetached(argv);
}

Status RecordingShellLauncher::Outcome() const {
  return failure_.empty() ? Status::Ok() : Status::Error(failure_);
}

Status RecordingShellLauncher::Open(const std::string& target) {
  // The call is recorded before the outcome is chosen, so calls that fail are listed too.
  calls_.push_back({target, {}, true});
  return Outcome();
}

Status RecordingShellLauncher::Start(const std::string& program,
                                     const std::vector<std::string>& args) {
  calls_.push_back({program, args, false});
  return Outcome();
}

}  // namespace platform
