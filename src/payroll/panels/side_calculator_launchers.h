// The side calculators as the employee window launches them: the buttons
// that fill and open holiday compensation, daily-wage tax, partial-month
// salary and special payment, and the window's side of their results,
// which it keeps as values for the pay-period save.
#ifndef VODRIX_PAYROLL_PANELS_SIDE_CALCULATOR_LAUNCHERS_H_
#define VODRIX_PAYROLL_PANELS_SIDE_CALCULATOR_LAUNCHERS_H_

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "payroll/calculators/side_calculators.h"
#include "payroll/window/pers_form_access.h"

namespace payroll {

class SideCalculatorLaunchers : PersFormPanel, public SideCalculatorResults {
 public:
  SideCalculatorLaunchers(PersFormAccess& form, app::ProgramContext& program)
      : PersFormPanel(form, program) {}

  void Wire();
  // Messages go to the program's dialogs.
  void Button4Click();          // "Urlaubsabfindung"
  void TageslohnButtonClick();  // "Lst. Tageslohn"
  void SpeedButton30Click();    // partial-month salary
  void SpeedButton31Click();    // special payment, after a calculation run

  // The values handed over whose fields still show them.
  std::map<std::string, long double, std::less<>> TakenValues() const {
    return taken_.StillShown(form_);
  }

  std::string ChildrenText() const override;
  std::string AllowanceText() const override;
  std::string SpecialPaymentText() const override;
  void TakeHolidayCompensation(const calc::HolidayTransfer& transfer) override;
  void TakeNoHolidayCompensation() override;
  void TakeDailyWageTax(const TakenAmount& tax) override;
  void TakePartialSalary(const TakenAmount& salary) override;
  void TakeSpecialPayment(const TakenAmount& payment) override;

 private:
  static constexpr bool kPeriodOnly = true;

  // Month, year and family name are filled in.
  bool PeriodSelected() const;
  void SvLohnTageEditChange();
  // Writes the amount's text into `field` (for the period shown only, or
  // as the field's text) and keeps its value.
  void Hand(std::string_view field, const TakenAmount& amount, bool period_only = false);

  TakenAmounts taken_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_PANELS_SIDE_CALCULATOR_LAUNCHERS_H_
