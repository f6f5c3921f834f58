// Side calculator of the salary for part of a month: the monthly salary
// times the days worked over the days of the month. Its days field is also
// the source of the pay period's SV and wage-tax days (the calculation run
// of the employee window copies it, and every change of those days in the
// employee window comes back into it). One instance, created at start.
#ifndef VODRIX_PAYROLL_CALCULATORS_TEIL_GEHALT_FORM_H_
#define VODRIX_PAYROLL_CALCULATORS_TEIL_GEHALT_FORM_H_

#include "payroll/calculators/side_calculators.h"
#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace payroll {

inline constexpr char kPartialDaysImplausibleText[] = "Anzahl Tage ist nicht plausibel";

class TTeilGehaltForm : public ui::Form {
 public:
  explicit TTeilGehaltForm(app::ProgramContext& program);

  ui::Label Label1{this, "Label1", "Monatsgehalt"};
  ui::Edit MonatsGehaltEdit{this, "MonatsGehaltEdit", "0"};
  ui::Label Label2{this, "Label2", "Anzahl Tage"};
  ui::Edit TageEdit{this, "TageEdit", "30"};
  ui::Edit Tage_MonatEdit{this, "Tage_MonatEdit", "30"};
  ui::Label Label3{this, "Label3", "Gehalt"};
  ui::Edit GehaltEdit{this, "GehaltEdit", "0"};
  ui::Label Label8{this, "Label8", "OÖGKK-Kalender"};
  ui::Button BerechnenButton{this, "BerechnenButton", "Berechnen"};
  ui::Button Button1{this, "Button1", "Übernehmen"};
  ui::Button Button2{this, "Button2", "Abbrechen"};

 private:
  void LayOut();
  void TageEditChange();
  void KeepAmount(ui::Edit& edit);
  void BerechnenButtonClick();
  void Button1Click();
  void Label8Click();

  app::ProgramContext& program_;
  ShownAmount partial_salary_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_CALCULATORS_TEIL_GEHALT_FORM_H_
