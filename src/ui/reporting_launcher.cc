/*
 * Forwards each call to the wrapped launcher and hands its status back unchanged, showing a
 * failure's message as an error box on the way.
 */
#include "ui/reporting_launcher.h"

namespace ui {

platform::Status ReportingShellLauncher::Shown(platform::Status status) {
  if (!status) dialogs_.Error(status.message());
  return status;
}

platform::Status ReportingShellLauncher::Open(const std::string& target) {
  return Shown(inner_.Open(target));
}

platform::Status ReportingShellLauncher::Start(const std::string& program,
                                               const std::vector<std::string>& args) {
  return Shown(inner_.Start(program, args));
}

}  // namespace ui
