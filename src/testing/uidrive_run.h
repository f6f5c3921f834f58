// Runs the driver tools/uidrive as a separate process, as end-to-end tests
// do: in a data directory of their own, with a runtime directory of their
// own (so parallel tests never share a single-instance lock). With
// VODRIX_UIDRIVE_QT set, every run drives the Qt renderer (--qt).
#ifndef VODRIX_TESTING_UIDRIVE_RUN_H_
#define VODRIX_TESTING_UIDRIVE_RUN_H_

#include <filesystem>
#include <string>
#include <vector>

#include "testing/temp_data_dir.h"

namespace testing_support {

struct UidriveResult {
  int exit_code = -1;
  std::string output;  // standard output and error, in order

  // Whether the output has this line.
  bool HasLine(const std::string& line) const;
};

class UidriveSession {
 public:
  UidriveSession() = default;

  // The data directory the program runs in.
  TempDataDir& data() { return data_; }
  // Where the program keeps its single-instance lock (XDG_RUNTIME_DIR).
  const std::filesystem::path& runtime_dir() const { return runtime_.path(); }

  // Runs `uidrive ARGS... SCRIPT` with `script` as the script's text and
  // waits for it to end. A run that crashes gets the exit code -1.
  UidriveResult Run(const std::vector<std::string>& args, const std::string& script);

 private:
  TempDataDir data_;
  TempDataDir runtime_;
  int scripts_ = 0;
};

// Whether the runs drive the Qt renderer (VODRIX_UIDRIVE_QT is set).
bool OnQtRenderer();

// The driver's path in the build tree.
std::filesystem::path UidrivePath();
// A file of the build tree, as "apps/Vodrix2020".
std::filesystem::path BuildTreePath(const std::string& relative);

}  // namespace testing_support

#endif  // VODRIX_TESTING_UIDRIVE_RUN_H_
