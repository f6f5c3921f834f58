// The insured-person notification panel of the employee window
// (DnEldaPanel): opening and closing it, its per-employee store, the
// rules of its fields and the ".VR" file it writes for the employee shown.
#ifndef VODRIX_PAYROLL_PANELS_ELDA_PANEL_H_
#define VODRIX_PAYROLL_PANELS_ELDA_PANEL_H_

#include <optional>
#include <string>
#include <string_view>

#include "payroll/panels/elda_panel_rules.h"
#include "payroll/window/pers_form_access.h"

namespace payroll {

class EldaPanel : PersFormPanel {
 public:
  EldaPanel(PersFormAccess& form, app::ProgramContext& program) : PersFormPanel(form, program) {}

  void Wire();
  // Empties the panel: first items of the code lists, reset texts.
  void ResetEldaPanel();
  // The store of the employee shown; messages go to the program's dialogs.
  // A store whose read failed is not written by the saves that follow
  // until it is read again (or the panel reset): the panel holds the reset
  // values, not his.
  void ReadEldaPanelStore();
  // Called once the employee is stored, so its failures say that he is.
  void SaveEldaPanelStore();
  void BitBtn1Click();  // opens the panel
  void Button9Click();  // closes it
  // "Daten für ELDA erstellen": saves the employee and, once it is stored,
  // writes the ".VR" file of the kind shown in DN_Satzart.
  void BitBtn2Click();
  void Button33Click();  // "Batch Button nur DEV"

 private:
  // A store that could not be read, and the reason.
  struct UnreadStore {
    std::string name;
    std::string reason;
  };

  // elda_panel_fields.cc
  void WireEldaFields();
  void PaintEldaStatesAsCreated();
  void ComboBox1Change();
  void DN_SatzartChange();
  void ResetEldaFieldStates();
  void SetEldaState(std::string_view field, EldaFieldState state);
  bool EldaGreyed(std::string_view field) const;
  void AGRDChange();
  // The exit rules; false (and the conversion error shown) for a text
  // that is no date, which the field keeps.
  bool ADATExit();
  bool EldaDateExit(std::string_view field);
  // elda_panel_file.cc
  void BlankGreyedEldaFields();
  // Writes the ".VR" file; false when nothing was written.
  bool WriteEldaVrFile();

  std::optional<UnreadStore> unread_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_PANELS_ELDA_PANEL_H_
