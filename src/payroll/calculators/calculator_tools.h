// The three tool buttons that the holiday and daily-wage calculators share:
// a new calendar window, the desktop calculator and the manual.
#ifndef VODRIX_PAYROLL_CALCULATORS_CALCULATOR_TOOLS_H_
#define VODRIX_PAYROLL_CALCULATORS_CALCULATOR_TOOLS_H_

#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace payroll {

// Places the buttons side by side at the top left of their window, wide
// enough for their words, and gives them their hints ("Kalender",
// "Rechner", "Handbuch") and their actions.
void WireCalculatorTools(app::ProgramContext& program, ui::SpeedButton& calendar,
                         ui::SpeedButton& calculator, ui::SpeedButton& manual);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_CALCULATORS_CALCULATOR_TOOLS_H_
