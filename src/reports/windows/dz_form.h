// The employer surcharge (DZ) rates of the nine federal states for the tax
// year; a click on a state puts its rate into the report options window's
// DZ field and closes the window. Created once and reused; shown without
// blocking.
#ifndef VODRIX_REPORTS_WINDOWS_DZ_FORM_H_
#define VODRIX_REPORTS_WINDOWS_DZ_FORM_H_

#include <array>

#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace reports {

// The web search the search line opens.
extern const char kDzSearchAddress[];

class TDZForm : public ui::Form {
 public:
  explicit TDZForm(app::ProgramContext& program);

  ui::Label Label1{this, "Label1",
                   "Der Prozentsatz für die Berechnung des Dienstgeberzuschlags ist je "
                   "Bundesland unterschiedlich."};
  ui::Label Label2{this, "Label2",
                   "Klicken Sie bitte auf Ihr Bundesland um den Prozentsatz zu übernehmen,"};
  ui::Label Label21{this, "Label21",
                    "oder setzen Sie den für Ihr Bundesland aktuell gültigen Wert in den "
                    "Druckoptionen ein!"};
  ui::Label Label23{this, "Label23",
                    "Suche nach aktuellen Werten für \"Zuschlag zum Dienstgeberbeitrag\""};
  // The state labels (Label3, Label5, ... Label19) and beside each its rate
  // label (Label4, Label6, ... Label20), in the order of the tax year's
  // table.
  std::array<ui::Label, 9> states{{{this, "Label3"},
                                   {this, "Label5"},
                                   {this, "Label7"},
                                   {this, "Label9"},
                                   {this, "Label11"},
                                   {this, "Label13"},
                                   {this, "Label15"},
                                   {this, "Label17"},
                                   {this, "Label19"}}};
  std::array<ui::Label, 9> rates{{{this, "Label4"},
                                  {this, "Label6"},
                                  {this, "Label8"},
                                  {this, "Label10"},
                                  {this, "Label12"},
                                  {this, "Label14"},
                                  {this, "Label16"},
                                  {this, "Label18"},
                                  {this, "Label20"}}};
  ui::Button Button1{this, "Button1", "Schließen"};

 private:
  // Label3Click ... Label19Click.
  void StateClick(int index);
  void Label23Click();

  app::ProgramContext& program_;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_DZ_FORM_H_
