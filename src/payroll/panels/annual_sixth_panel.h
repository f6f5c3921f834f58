// The manual annual sixth of the employee window with its calculator by
// days (JahresSechstelPanel), and the calculator of the tax-free night
// premium of overtime (FreibetragNachtzuschlagPanel).
#ifndef VODRIX_PAYROLL_PANELS_ANNUAL_SIXTH_PANEL_H_
#define VODRIX_PAYROLL_PANELS_ANNUAL_SIXTH_PANEL_H_

#include "payroll/window/pers_form_access.h"

namespace payroll {

class AnnualSixthPanel : PersFormPanel {
 public:
  // The window's controls must exist: the panel holds its own.
  AnnualSixthPanel(PersFormAccess& form, app::ProgramContext& program);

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

  ui::CheckBox& manual_;       // the sixth entered by hand
  ui::Control& close_manual_;  // the box's small close mark
  ui::Edit& sixth_;            // the annual sixth of the period
  ui::Control& aid_button_;    // opens the calculator by days
  ui::Control& aid_panel_;     // the calculator by days
  ui::Edit& gross_so_far_;     // its gross pay of the year so far
  ui::Edit& days_first_month_;
  ui::Edit& full_months_;
  ui::Edit& days_last_month_;
  ui::Edit& special_so_far_;  // its special payments so far
  ui::Edit& computed_sixth_;  // its result
  ui::Label& formula_;        // and how it came about
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_PANELS_ANNUAL_SIXTH_PANEL_H_
