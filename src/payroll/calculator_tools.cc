#include "payroll/calculator_tools.h"

#include "shell/hauptmenue_links.h"
#include "shell/program.h"

namespace payroll {

void WireCalculatorTools(shell::Program& program, ui::SpeedButton& calendar,
                         ui::SpeedButton& calculator, ui::SpeedButton& manual) {
  calendar.SetHint("Kalender");
  calculator.SetHint("Rechner");
  manual.SetHint("Handbuch");
  calendar.OnClick([&program] { program.OpenCalendar(); });
  calculator.OnClick([&program] { (void)program.launcher().Start("calc", {}); });
  manual.OnClick([&program] { shell::OpenManual(program); });
}

}  // namespace payroll
