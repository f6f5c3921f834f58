#include "apps/payroll_app.h"

#include <filesystem>
#include <iostream>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/shell_launcher.h"
#include "platform/single_instance.h"
#include "shell/payroll_main.h"
#include "ui/qt/qt_clipboard.h"
#include "ui/qt/qt_front_end.h"

int RunPayrollApp(const calc::TaxYear& year, int argc, char** argv) {
  if (!ui::qt::DisplayAvailable()) {
    std::cerr << ui::qt::kNoDisplayMessage << "\n";
    return 1;
  }
  ui::qt::QtFrontEnd front_end(argc, argv);
  platform::LocalFileSystem fs(std::filesystem::current_path());
  platform::SystemClock clock;
  platform::DesktopShellLauncher launcher;
  ui::qt::QtClipboard clipboard;
  shell::Services services{fs,       front_end.dialogs(), clock,
                           launcher, front_end.backend(), front_end.printer()};
  services.clipboard = &clipboard;
  return shell::PayrollProgramMain(year, services,
                                   platform::SingleInstanceLock::RuntimeDirectory());
}
