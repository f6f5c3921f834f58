/*
 * Runs a command in a forked child with standard output and error redirected into two temporary
 * files, waits for it, then reads both files back into a ToolOutput and removes them. RunTool is
 * RunToolWith with an empty folder, which selects the PATH lookup and the inherited environment.
 */
#include "testing/run_tool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace {

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ToolOutput RunTool(const std::vector<std::string>& argv) { return RunToolWith({}, {}, argv); }

ToolOutput RunToolWith(const std::filesystem::path& dir,
                       const std::vector<std::string>& environment,
                       const std::vector<std::string>& argv) {
  // An empty `dir` marks the plain RunTool call: no folder change and no environment replacement.
  const bool own_environment = !dir.empty();
  char out_name[] = "/tmp/vodrix-tool-out-XXXXXX";
  char err_name[] = "/tmp/vodrix-tool-err-XXXXXX";
  const int out_fd = ::mkstemp(out_name);
  const int err_fd = ::mkstemp(err_name);
  ToolOutput result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out_fd, 1);
    ::dup2(err_fd, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (own_environment) {
      std::vector<char*> env;
      for (const auto& e : environment) env.push_back(const_cast<char*>(e.c_str()));
      env.push_back(nullptr);
      // Exit code 126 means the folder could not be entered; 127, below, means the program could
      // not be started.
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::execve(args[0], args.data(), env.data());
    } else {
      ::execvp(args[0], args.data());
    }
    ::_exit(127);
  }
  int status = 0;
  // exit_code stays -1 when the fork failed or the child ended by a signal.
  if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    result.exit_code = WEXITSTATUS(status);
  }
  ::close(out_fd);
  ::close(err_fd);
  result.out = Slurp(out_name);
  result.err = Slurp(err_name);
  ::unlink(out_name);
  ::unlink(err_name);
  return result;
}

}  // namespace testing_support
