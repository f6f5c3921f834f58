// Runs an outside command-line tool (pdfinfo, pdftotext) for a test and
// captures what it prints. Arguments go as a vector, never through a shell.
#ifndef VODRIX_TESTING_RUN_TOOL_H_
#define VODRIX_TESTING_RUN_TOOL_H_

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ToolOutput {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs argv[0] (looked up in PATH) with the arguments and waits for it.
ToolOutput RunTool(const std::vector<std::string>& argv);
// The same in the folder `dir`, with exactly `environment` ("NAME=value"
// entries) as the program's environment; argv[0] is a path.
ToolOutput RunToolWith(const std::filesystem::path& dir,
                       const std::vector<std::string>& environment,
                       const std::vector<std::string>& argv);

}  // namespace testing_support

#endif  // VODRIX_TESTING_RUN_TOOL_H_
