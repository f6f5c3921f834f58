// Side calculator of the compensation for leave not taken: works out the
// aliquot remaining leave and its pay as current pay and as special
// payment, and transfers both into the pay period of the employee window.
// One instance, created at start; it keeps its inputs between openings.
// Its divisor days are kept per employer in a small file.
#ifndef VODRIX_PAYROLL_CALCULATORS_URLAUBS_ABFINDUNG_FORM_H_
#define VODRIX_PAYROLL_CALCULATORS_URLAUBS_ABFINDUNG_FORM_H_

#include <string>

#include "app/shown_employer.h"
#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace payroll {

inline constexpr char kHolidayNothingToTransferText[] =
    "Die Ersatzleistung ist 0,00 - daher können keine Werte in das Abrechnungsformular "
    "übernommen werden. Prüfen Sie Ihre Eingaben und klicken Sie auf \"berechnen\"!";
inline constexpr char kHolidayTransferredText[] =
    "Die Berechneten Werte wurden in das Abrechnungsformular übernommen! Klicken Sie im "
    "Abrechnungsformular bitte auf \"Berechnen\" um die Abrechnung fertigzustellen.";

// A divisor typed after the employer's divisor file could not be read
// when the window was shown: the file keeps the stored divisor.
inline constexpr char kHolidayDaysUnreadText[] =
    "Der Teiler (Tage) wurde beim Öffnen nicht gelesen; öffnen Sie das Fenster bitte erneut. "
    "Der eingegebene Teiler wurde nicht gespeichert.";

// The divisor days a new window shows, and shows an employer without a
// stored divisor after another employer's.
inline constexpr char kDefaultDivisorDays[] = "22";

class TUrlaubsAbfindungForm : public ui::Form {
 public:
  explicit TUrlaubsAbfindungForm(app::ProgramContext& program);

  ui::Label Label1{this, "Label1", "Urlaubsanspruch (Tage pro Jahr)"};
  ui::Edit UrlaubsAnspruchEdit{this, "UrlaubsAnspruchEdit", "25"};
  ui::Label Label2{this, "Label2", "Tage im Jahr"};
  ui::Edit TageJahrEdit{this, "TageJahrEdit", "365"};
  ui::Label Label3{this, "Label3", "Kalendertage Eintritt bis Austritt"};
  ui::Edit KalenderTageEdit{this, "KalenderTageEdit", "180"};
  ui::Label Label4{this, "Label4", "verbrauchter Urlaub (Tage)"};
  ui::Edit verbrauchterUrlaubEdit{this, "verbrauchterUrlaubEdit", "0"};
  ui::Label Label5{this, "Label5", "Monatsentgelt"};
  ui::Edit MonatsentgeltEdit{this, "MonatsentgeltEdit", "0"};
  ui::Label Label6{this, "Label6", "Sonderzahlungen im Jahr"};
  ui::Edit Sonderzahlung12telEdit{this, "Sonderzahlung12telEdit", "0"};
  ui::Label Label7{this, "Label7", ":12"};
  ui::Label Label8{this, "Label8", "Teiler (Tage)"};
  ui::Edit TageEdit{this, "TageEdit", kDefaultDivisorDays};
  ui::Label Label9{this, "Label9", "aliquoter Urlaub"};
  ui::Edit AliquoterUrlaubEdit{this, "AliquoterUrlaubEdit"};
  ui::Label Label10{this, "Label10", "aliquoter Resturlaub"};
  ui::Edit aliqResturlaubEdit{this, "aliqResturlaubEdit"};
  ui::Label aliqResturlaubLabel{this, "aliqResturlaubLabel"};
  ui::Label Label11{this, "Label11", "Ersatzleistung laufend"};
  ui::Edit ErsatzleistungLfdEdit{this, "ErsatzleistungLfdEdit"};
  ui::Label Label12{this, "Label12", "Ersatzleistung Sonderzahlung"};
  ui::Edit ErsatzleistungSZEdit{this, "ErsatzleistungSZEdit"};
  ui::Label Label13{this, "Label13", "Ersatzleistung gesamt"};
  ui::Edit ErsatzleistungGesEdit{this, "ErsatzleistungGesEdit", "0"};
  ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
  ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
  ui::Button Button1{this, "Button1", "&Berechnen"};
  ui::Button Button3{this, "Button3", "Ü&b&ernehmen"};
  ui::Button Button2{this, "Button2", "&Abbrechen"};

 private:
  void LayOut();
  void FormShow();
  void UrlaubsAnspruchEditChange();
  void TageEditExit();
  void Button1Click();  // calculation
  void Button3Click();  // transfer

  app::ProgramContext& program_;
  // The divisor file could not be read at the last showing; the divisor
  // shown then, or told since as not saved.
  bool days_unread_ = false;
  std::string days_told_;
  // The employer whose divisor the window shows.
  app::ShownEmployer shown_employer_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_CALCULATORS_URLAUBS_ABFINDUNG_FORM_H_
