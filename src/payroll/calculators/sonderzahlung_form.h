// Side calculator of a special payment: twelfths of a monthly gross, the
// current one or an average, for a number of months; the result becomes
// the special payment of the employee window's pay period. One instance,
// created at start; it keeps its inputs between openings.
#ifndef VODRIX_PAYROLL_CALCULATORS_SONDERZAHLUNG_FORM_H_
#define VODRIX_PAYROLL_CALCULATORS_SONDERZAHLUNG_FORM_H_

#include "payroll/calculators/side_calculators.h"
#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace payroll {

// The input colour of the base in use: light yellow.
inline constexpr ui::Color kSpecialPaymentInputColor = 0xB9FFFF;

class TSonderzahlungForm : public ui::Form {
 public:
  explicit TSonderzahlungForm(app::ProgramContext& program);

  ui::Label Label1{this, "Label1", "Brutto lfd. Monat"};
  ui::Edit BruttoLfdEdit{this, "BruttoLfdEdit", "0"};
  ui::Label Label2{this, "Label2", "Brutto im Durchschnitt"};
  ui::Edit BruttoDurchschnittEdit{this, "BruttoDurchschnittEdit", "0"};
  ui::CheckBox DurchschnittCheckBox{this, "DurchschnittCheckBox",
                                    "berechnen mit Brutto im Durchschnitt"};
  ui::Label Label3{this, "Label3", "SZ für Anzahl Monate"};
  ui::Edit AnzahlMonateEdit{this, "AnzahlMonateEdit", "12"};
  ui::Label Label4{this, "Label4", "Sonderzahlung"};
  ui::Edit SonderZahlungEdit{this, "SonderZahlungEdit", "0"};
  ui::Button BerechnenButton{this, "BerechnenButton", "Berechnen"};
  ui::Button Button2{this, "Button2", "Übernehmen"};
  ui::Button Button3{this, "Button3", "Abbrechen"};

 private:
  void LayOut();
  void DurchschnittCheckBoxClick();
  void BerechnenButtonClick();
  void Button2Click();

  app::ProgramContext& program_;
  ShownAmount special_payment_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_CALCULATORS_SONDERZAHLUNG_FORM_H_
