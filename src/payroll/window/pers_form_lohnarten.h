// The modal window "mehr Lohnarten": up to ten free wage types of the pay
// period shown in the employee window, each a code with its proposed text
// and liabilities, a count and a rate whose product is the amount. The
// window keeps the WageTypeTotals that the calculation and the pay-period
// save read. One instance lives for the whole program; its rows belong to
// the pay period and are cleared, filled and stored by the employee
// window.
#ifndef VODRIX_PAYROLL_WINDOW_PERS_FORM_LOHNARTEN_H_
#define VODRIX_PAYROLL_WINDOW_PERS_FORM_LOHNARTEN_H_

#include <array>
#include <memory>

#include "calc/wage_types.h"
#include "store/records/payroll_wage_type_line.h"
#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace payroll {

class EmployeeWindowHost;

class TPersFormLohnarten : public ui::Form {
 public:
  static constexpr int kRows = calc::kWageTypeRows;

  TPersFormLohnarten(app::ProgramContext& program, EmployeeWindowHost& host);
  ~TPersFormLohnarten() override;

  // Recomputes the ten amounts, the total, the three exempt sums and
  // FreiBetrLabel. A count or rate that is no number shows the conversion
  // error; the amounts from that row on and the totals keep their values.
  void BetraegeBerechnen();
  // WageTypeTotals of the last complete recomputation.
  const calc::WageTypeTotals& totals() const { return totals_; }

  // Row n (1 to 10) as its controls hold it.
  store::WageTypeLine Row(int n) const;
  // Puts a stored row into row n: code, text, rate and the three boxes,
  // and the count when `with_count`. Each change runs the row's handlers,
  // so the amounts and totals follow.
  void FillRow(int n, const store::WageTypeLine& line, bool with_count);
  // Every row to code "0", count "0", empty text, rate "0", amount "0" and
  // no box ticked.
  void ClearRows();

  ui::Label Label1{this, "Label1", "Code"};
  ui::Label Label2{this, "Label2", "Anzahl"};
  ui::Label Label3{this, "Label3", "Lohnart"};
  ui::Label Label4{this, "Label4", "Satz"};
  ui::Label Label5{this, "Label5", " Lst  SV DB,K"};
  ui::Label Label6{this, "Label6", "Betrag"};
  ui::Edit SummeLohnartenEdit{this, "SummeLohnartenEdit", "0"};
  ui::Label FreiBetrLabel{this, "FreiBetrLabel", "..."};
  ui::CheckBox mitAnzahlCheckBox{this, "mitAnzahlCheckBox", "mit Anzahl"};
  ui::SpeedButton SpeedButton4{this, "SpeedButton4", "Werte vom Vormonat laden ..."};
  ui::Label Label9{this, "Label9", "von ..."};
  ui::SpeedButton SpeedButton1{this, "SpeedButton1", "Liste der Codes ..."};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2", "?"};
  ui::SpeedButton SpeedButton3{this, "SpeedButton3", "X"};
  ui::Label Label7{this, "Label7",
                   "um die Abrechnung durchzuführen und die Daten zu speichern ..."};
  ui::Label Label8{this, "Label8",
                   "Schliessen Sie bitte dieses Fenster und klicken Sie dann auf Berechnen"};
  ui::Button SchliessenButton{this, "SchliessenButton", "Schlie&ßen"};

 private:
  struct RowControls {
    std::unique_ptr<ui::Edit> code, count, text, rate, amount;
    std::unique_ptr<ui::CheckBox> wage_tax, social_insurance, levies;
  };

  void CreateRow(int n);
  void PlaceControls();
  void WireRow(RowControls& row, int n);
  void CodeExit(RowControls& row);
  void AmountTextChange(ui::Edit& edit);
  void SpeedButton1Click();
  // The shell as the employee window reaches it.
  EmployeeWindowHost& Host() const { return host_; }

  app::ProgramContext& program_;
  EmployeeWindowHost& host_;
  std::array<RowControls, kRows> rows_;
  calc::WageTypeTotals totals_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_WINDOW_PERS_FORM_LOHNARTEN_H_
