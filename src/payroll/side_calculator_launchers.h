// The side calculators as the employee window launches them: the buttons
// that fill and open holiday compensation, daily-wage tax, partial-month
// salary and special payment.
#ifndef VODRIX_PAYROLL_SIDE_CALCULATOR_LAUNCHERS_H_
#define VODRIX_PAYROLL_SIDE_CALCULATOR_LAUNCHERS_H_

#include "payroll/pers_form_access.h"

namespace payroll {

class SideCalculatorLaunchers : PersFormPanel {
 public:
  SideCalculatorLaunchers(PersFormAccess& form, app::ProgramContext& program)
      : PersFormPanel(form, program) {}

  void Wire();
  // Messages go to the program's dialogs.
  void Button4Click();          // "Urlaubsabfindung"
  void TageslohnButtonClick();  // "Lst. Tageslohn"
  void SpeedButton30Click();    // partial-month salary
  void SpeedButton31Click();    // special payment, after a calculation run

 private:
  // Month, year and family name are filled in.
  bool PeriodSelected() const;
  void SvLohnTageEditChange();
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_SIDE_CALCULATOR_LAUNCHERS_H_
