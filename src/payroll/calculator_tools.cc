/*
 * Lays three tool buttons out in a row and gives them hints and actions; the manual button runs
 * the main command kManual.
 */
#include "payroll/calculator_tools.h"

#include "shell/hauptmenue_commands.h"
#include "shell/program.h"

namespace payroll {

void WireCalculatorTools(shell::Program& program, ui::SpeedButton& calendar,
                         ui::SpeedButton& calculator, ui::SpeedButton& manual) {
  int left = 8;
  for (ui::SpeedButton* button : {&calendar, &calculator, &manual}) {
    button->SetBounds(left, 8, 64, 24);
    // Each button is 64 wide, plus a 4-pixel gap, so the left edges are 8, 76 and 144.
    left += 68;
  }
  calendar.SetHint("Kalender");
  calculator.SetHint("Rechner");
  manual.SetHint("Handbuch");
  calendar.OnClick([&program] { program.OpenCalendar(); });
  calculator.OnClick([&program] { program.StartCalculator(); });
  manual.OnClick([&program] { program.RunMainCommand(shell::MainCommand::kManual); });
}

}  // namespace payroll
