// Refund bases of marginal employees: the current and the special-payment
// contribution base of each group, typed as amounts. The values live only
// in the edits (nothing stores or reads them) and the window is shown only
// for the group "C14"; the other groups' rows stay hidden. Created once at
// start and shown modally from the report options window.
#ifndef VODRIX_REPORTS_WINDOWS_RUECK_VERR_AV56_FORM_H_
#define VODRIX_REPORTS_WINDOWS_RUECK_VERR_AV56_FORM_H_

#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace reports {

class TRueckVerrAV56Form : public ui::Form {
 public:
  explicit TRueckVerrAV56Form(app::ProgramContext& program);

  ui::Label Label1{this, "Label1",
                   "Erfassen Sie hier die Beitragsgrundlagen zur Rückverrechnung ..."};
  ui::Label Label2{this, "Label2", "Beitragsgruppe"};
  ui::Label Label3{this, "Label3", "Allgem. Beitragsgrundlage"};
  ui::Label Label4{this, "Label4", "Beitragsgrundlage Sonderzahlung"};
  // One row per group: its label, the current base, the special-payment
  // base.
  ui::Label N15gLabel{this, "N15gLabel", "C14"};
  ui::Edit N15gLfdEdit{this, "N15gLfdEdit", "0"};
  ui::Edit N15gSZEdit{this, "N15gSZEdit", "0"};
  ui::Label N25gLabel{this, "N25gLabel", "N25g"};
  ui::Edit N25gLfdEdit{this, "N25gLfdEdit", "0"};
  ui::Edit N25gSZEdit{this, "N25gSZEdit", "0"};
  ui::Label N15mLabel{this, "N15mLabel", "N15m"};
  ui::Edit N15mLfdEdit{this, "N15mLfdEdit", "0"};
  ui::Edit N15mSZEdit{this, "N15mSZEdit", "0"};
  ui::Label N25mLabel{this, "N25mLabel", "N25m"};
  ui::Edit N25mLfdEdit{this, "N25mLfdEdit", "0"};
  ui::Edit N25mSZEdit{this, "N25mSZEdit", "0"};
  ui::Label N15nLabel{this, "N15nLabel", "N15n"};
  ui::Edit N15nLfdEdit{this, "N15nLfdEdit", "0"};
  ui::Edit N15nSZEdit{this, "N15nSZEdit", "0"};
  ui::Label N25nLabel{this, "N25nLabel", "N25n"};
  ui::Edit N25nLfdEdit{this, "N25nLfdEdit", "0"};
  ui::Edit N25nSZEdit{this, "N25nSZEdit", "0"};
  ui::Label Label5{this, "Label5", "Die Rückverrechnung erfolgt nur einmalig, die Beträge"};
  ui::Label Label6{this, "Label6", "werden beim Beenden des Programms auf 0 zurückgesetzt!"};
  ui::Button Button1{this, "Button1", "Schließen"};

 private:
  struct Row {
    ui::Label* group;
    ui::Edit* current;
    ui::Edit* special;
  };
  void LayOutRows();
  // N15gLfdEditChange and the eleven like it.
  static void AmountEditChange(ui::Edit& edit);
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_RUECK_VERR_AV56_FORM_H_
