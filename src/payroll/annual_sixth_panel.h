// The manual annual sixth of the employee window with its calculator by
// days (JahresSechstelPanel), and the calculator of the tax-free night
// premium of overtime (FreibetragNachtzuschlagPanel).
#ifndef VODRIX_PAYROLL_ANNUAL_SIXTH_PANEL_H_
#define VODRIX_PAYROLL_ANNUAL_SIXTH_PANEL_H_

#include "payroll/pers_form_access.h"

namespace payroll {

class AnnualSixthPanel : PersFormPanel {
 public:
  AnnualSixthPanel(PersFormAccess& form, app::ProgramContext& program)
      : PersFormPanel(form, program) {}

  void Wire();

 private:
  void WireNightPremium();
  void NarrowManualSixthBox();
  void JSmanuellCBClick();
  void J6manuellBerechnenClick();
  // Runs the calculation, then proposes the year so far; false when a
  // failure was shown.
  bool PrepareSixthAid();
  bool FillYearSoFar(bool with_special);
  void Button30Click();  // "J/6 berechnen"
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_ANNUAL_SIXTH_PANEL_H_
