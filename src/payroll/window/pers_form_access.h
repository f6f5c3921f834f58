// What the panels of the employee window reach of it: its controls by
// name, the window itself (size, focus, repaint), the status line, the
// intro pictures, the amount rule and the few steps of the window that a
// panel starts (save, browse, calculation run, period-only texts).
#ifndef VODRIX_PAYROLL_WINDOW_PERS_FORM_ACCESS_H_
#define VODRIX_PAYROLL_WINDOW_PERS_FORM_ACCESS_H_

#include <optional>
#include <string>
#include <string_view>

#include "payroll/fields/employee_form_map.h"
#include "payroll/window/employee_window_host.h"
#include "ui/controls/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace payroll {

// What a press of the employee window's save came to.
enum class EmployeeSave {
  kStopped,  // a field's text stopped it (a number test, the record's fields),
             // or the window holds another employee than was chosen
  kRefused,  // the marker, a missing family name or a failed write
  kSaved,    // the employee record is stored
};

class PersFormAccess : public FormAccess {
 public:
  // Controls by name. A name the window lacks, or a control of another
  // kind, is a programming error (std::logic_error).
  virtual ui::Control& Ctl(std::string_view name) const = 0;
  ui::Edit& Ed(std::string_view name) const;
  ui::ComboBox& Combo(std::string_view name) const;
  ui::CheckBox& Box(std::string_view name) const;
  ui::Label& Lbl(std::string_view name) const;

  // The texts of edits and combo boxes, the states of check boxes.
  std::string Text(std::string_view field) const override;
  void SetText(std::string_view field, std::string text) override;
  bool Checked(std::string_view box) const override;
  void SetChecked(std::string_view box, bool on) override;

  virtual ui::Form& Window() = 0;
  virtual EmployeeWindowHost& Host() const = 0;
  // Shows a failure (the conversion error, an input/output error).
  virtual void ShowError(const std::string& text) const = 0;
  // The status line: "Hinweis: " and the control's hint, or any text.
  virtual void ShowHint(const ui::Control& control) = 0;
  virtual void StatusText(std::string text) = 0;
  // The picture overlays; nothing happens when one is hidden already.
  virtual void SlideAwayIntroPanel1() = 0;
  virtual void SlideAwayIntroPanel2() = 0;
  // The amount rule: only amount characters, then the number, or the
  // conversion error shown and nothing.
  virtual void WireAmountRule(std::string_view name) = 0;
  virtual std::optional<long double> ApplyAmountRule(std::string_view name) = 0;

  // The employee save with the notification store ("Speichern").
  virtual EmployeeSave SaveEmployeeAndPanel() = 0;
  // The next personnel number.
  virtual void ShowNextEmployee() = 0;
  // The calculation run ("Berechnen").
  virtual void RunCalculation() = 0;
  // A calculator's text for a master-data field that holds for the pay
  // period shown only, and the text the field had for the period before
  // such a write (the employee's, or a chosen month's own).
  virtual void WritePeriodOnly(std::string_view field, std::string text) = 0;
  virtual std::string BasisText(std::string_view field) const = 0;
  // Whether the window is writing a stored month's own values into
  // master-data fields: a handler then leaves what the month stored.
  virtual bool WritingMonthsValues() const = 0;
};

// The base of a panel: the window's access and the program context, and
// the lookups by name through the access.
class PersFormPanel {
 protected:
  PersFormPanel(PersFormAccess& form, app::ProgramContext& program)
      : form_(form), program_(program) {}

  ui::Control& Ctl(std::string_view name) const { return form_.Ctl(name); }
  ui::Edit& Ed(std::string_view name) const { return form_.Ed(name); }
  ui::ComboBox& Combo(std::string_view name) const { return form_.Combo(name); }
  ui::CheckBox& Box(std::string_view name) const { return form_.Box(name); }
  ui::Label& Lbl(std::string_view name) const { return form_.Lbl(name); }
  std::string Text(std::string_view field) const { return form_.Text(field); }
  bool Checked(std::string_view box) const { return form_.Checked(box); }

  PersFormAccess& form_;
  app::ProgramContext& program_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_WINDOW_PERS_FORM_ACCESS_H_
