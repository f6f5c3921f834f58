// A shell launcher that tells the user when a document, folder, web page or
// program cannot be opened or started: the wrapped launcher's German
// message, which names what was not found, as an error box.
#ifndef VODRIX_UI_REPORTING_LAUNCHER_H_
#define VODRIX_UI_REPORTING_LAUNCHER_H_

#include <string>
#include <vector>

#include "platform/shell_launcher.h"
#include "ui/dialogs.h"

namespace ui {

class ReportingShellLauncher : public platform::ShellLauncher {
 public:
  // Both must outlive it.
  ReportingShellLauncher(platform::ShellLauncher& inner, Dialogs& dialogs)
      : inner_(inner), dialogs_(dialogs) {}

  // As the wrapped launcher; a failure is also shown.
  platform::Status Open(const std::string& target) override;
  platform::Status Start(const std::string& program, const std::vector<std::string>& args) override;

 private:
  platform::Status Shown(platform::Status status);

  platform::ShellLauncher& inner_;
  Dialogs& dialogs_;
};

}  // namespace ui

#endif  // VODRIX_UI_REPORTING_LAUNCHER_H_
