/*
 * Runs the uidrive driver in a child process. Each Run writes the script into the session's
 * runtime directory under a numbered name, starts the driver in the data directory with
 * XDG_RUNTIME_DIR set to the runtime directory, and reads the combined output back from a numbered
 * file there. The scripts_ counter keeps the files of earlier runs in one session apart.
 */
#include "testing/uidrive_run.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace testing_support {

bool UidriveResult::HasLine(const std::string& line) const {
  std::istringstream in(output);
  std::string l;
  // Compares whole lines exactly, so a line with a trailing "\r" or space does not match.
  while (std::getline(in, l)) {
    if (l == line) return true;
  }
  return false;
}

bool OnQtRenderer() {
  const char* mode = std::getenv("VODRIX_UIDRIVE_QT");
  // An empty value counts as unset.
  return mode != nullptr && *mode != '\0';
}

std::filesystem::path UidrivePath() { return BuildTreePath("tools/uidrive/uidrive"); }

std::filesystem::path BuildTreePath(const std::string& relative) {
  return std::filesystem::path(VODRIX_BUILD_TREE) / relative;
}

UidriveResult UidriveSession::Run(const std::vector<std::string>& args, const std::string& script) {
  // Pre-increment: the first run uses script1.txt, and the output file reuses the same number,
  // output1.txt.
  const auto script_file = runtime_.path() / ("script" + std::to_string(++scripts_) + ".txt");
  const auto output_file = runtime_.path() / ("output" + std::to_string(scripts_) + ".txt");
  std::ofstream(script_file, std::ios::binary) << script;
  std::vector<std::string> argv_text = {UidrivePath().string()};
  // --qt goes right after the program path, before the caller's arguments; the script path always
  // comes last.
  if (OnQtRenderer()) argv_text.push_back("--qt");
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  argv_text.push_back(script_file.string());

  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    const int out = ::open(output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Exit code 126 when the output file cannot be opened or the data directory cannot be entered;
    // 127 below when exec fails.
    if (out < 0 || ::chdir(data_.path().c_str()) != 0) ::_exit(126);
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  UidriveResult result;
  // A run ended by a signal gets -1.
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(output_file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  result.output = text.str();
  return result;
}

}  // namespace testing_support
