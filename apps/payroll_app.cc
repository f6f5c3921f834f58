#include "apps/payroll_app.h"

#include "apps/qt_program.h"
#include "platform/files/single_instance.h"
#include "shell/start/payroll_main.h"
#include "ui/qt/qt_dialogs.h"
#include "ui/qt/speed_button_icons.h"

namespace {

// What the start shows first that Qt looks up in the icon themes: the main
// window's speed buttons and the messages of its first showing.
std::vector<std::string> StartIcons() {
  std::vector<std::string> icons = ui::qt::MessageBoxIconNames();
  for (const std::string& icon : ui::qt::SpeedButtonIconNames("Hauptmenue")) icons.push_back(icon);
  return icons;
}

}  // namespace

int RunPayrollApp(const calc::TaxYear& year, int argc, char** argv) {
  return RunQtProgram(
      argc, argv,
      [&year](const DesktopServices& s, const std::vector<std::string>&) {
        shell::Services services{s.fs, s.dialogs, s.clock, s.launcher, s.backend, s.printer};
        services.clipboard = &s.clipboard;
        return shell::PayrollProgramMain(year, services,
                                         platform::SingleInstanceLock::RuntimeDirectory());
      },
      StartIcons());
}
