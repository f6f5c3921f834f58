// Side calculator of the wage tax on a few days' wages: a thirtieth of the
// monthly tax of thirty daily wages per day. Its result replaces the wage
// tax of the employee window's pay period, whose own tax calculation is
// then switched off. One instance, created at start; it keeps its inputs.
#ifndef VODRIX_PAYROLL_CALCULATORS_TAGES_LOHNSTEUER_FORM_H_
#define VODRIX_PAYROLL_CALCULATORS_TAGES_LOHNSTEUER_FORM_H_

#include "payroll/calculators/side_calculators.h"
#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace payroll {

inline constexpr char kDailyTaxTransferredText[] =
    "Tages-Lohnsteuer wurde in Abrechnungsformular übernommen - Checkbox Lohnsteuer "
    "berechnen wurde deaktiviert!";
inline constexpr char kFinishWithCalculationText[] =
    "Klicken Sie bitte im Abrechnungsformular auf \"Berechnen\" um die Abrechnung "
    "fertigzustellen";

class TTagesLohnsteuerForm : public ui::Form {
 public:
  explicit TTagesLohnsteuerForm(app::ProgramContext& program);

  ui::Label Label1{this, "Label1", "Bruttobezug"};
  ui::Edit BruttoBezugEdit{this, "BruttoBezugEdit", "0"};
  ui::Label Label2{this, "Label2", "Anzahl Tage"};
  ui::Edit TageEdit{this, "TageEdit", "0"};
  ui::CheckBox AlleinErzVerdCheckBox{this, "AlleinErzVerdCheckBox",
                                     "Allein-Erzieher oder -Verdiener"};
  ui::Label Label3{this, "Label3", "Tageslohn"};
  ui::Edit TagesLohnEdit{this, "TagesLohnEdit", "0"};
  ui::Label Label4{this, "Label4", "Lohnsteuer"};
  ui::Edit TagesLohnsteuerEdit{this, "TagesLohnsteuerEdit", "0"};
  ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
  ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
  ui::Button BerechnenButton{this, "BerechnenButton", "&Berechnen"};
  ui::Button UebernehmenButton{this, "UebernehmenButton", "Üb&ernehmen"};
  ui::Button AbbrechenButton{this, "AbbrechenButton", "Abbrechen"};

 private:
  void LayOut();
  void TageEditChange();
  void BerechnenButtonClick();
  void UebernehmenButtonClick();

  app::ProgramContext& program_;
  ShownAmount daily_wage_tax_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_CALCULATORS_TAGES_LOHNSTEUER_FORM_H_
