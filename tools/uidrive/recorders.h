// What the driver puts where the desktop's shell and the printer stand:
// both record every call and print one line for it.
#ifndef VODRIX_TOOLS_UIDRIVE_RECORDERS_H_
#define VODRIX_TOOLS_UIDRIVE_RECORDERS_H_

#include <ostream>
#include <string>
#include <vector>

#include "platform/shell_launcher.h"
#include "ui/printer.h"

namespace uidrive {

class PrintingShellLauncher : public platform::RecordingShellLauncher {
 public:
  explicit PrintingShellLauncher(std::ostream& out) : out_(out) {}
  platform::Status Open(const std::string& target) override;
  platform::Status Start(const std::string& program, const std::vector<std::string>& args) override;

 private:
  std::ostream& out_;
};

class PrintingPrinter : public ui::RecordingPrinter {
 public:
  explicit PrintingPrinter(std::ostream& out) : out_(out) {}
  platform::Status EndDoc() override;

 private:
  std::ostream& out_;
};

}  // namespace uidrive

#endif  // VODRIX_TOOLS_UIDRIVE_RECORDERS_H_
