#include "apps/payroll_app.h"

#include "apps/qt_program.h"
#include "platform/single_instance.h"
#include "shell/payroll_main.h"

int RunPayrollApp(const calc::TaxYear& year, int argc, char** argv) {
  return RunQtProgram(
      argc, argv, [&year](const DesktopServices& s, const std::vector<std::string>&) {
        shell::Services services{s.fs, s.dialogs, s.clock, s.launcher, s.backend, s.printer};
        services.clipboard = &s.clipboard;
        return shell::PayrollProgramMain(year, services,
                                         platform::SingleInstanceLock::RuntimeDirectory());
      });
}
