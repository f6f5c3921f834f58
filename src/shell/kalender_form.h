// The calendar: a month grid (weeks from Sunday) that stays on top, with
// month and year stepping. A new instance is created at every opening.
#ifndef VODRIX_SHELL_KALENDER_FORM_H_
#define VODRIX_SHELL_KALENDER_FORM_H_

#include "ui/controls.h"

namespace shell {

class Program;

class TKalenderForm : public ui::Form {
 public:
  explicit TKalenderForm(Program& program);

  ui::MonthCalendar Calendar1{this, "Calendar1"};
  ui::Label Monat{this, "Monat"};
  ui::Label Label1{this, "Label1", "/"};
  ui::Label Jahr{this, "Jahr"};
  ui::Button Button1{this, "Button1", "<<<"};
  ui::Button Button2{this, "Button2", ">>>"};
  ui::SpeedButton SpeedButton1{this, "SpeedButton1"};

 private:
  void ShowMonthAndYear();  // FormCreate and Calendar1Change
  // Button1Click (-1) and Button2Click (+1): the day goes to 1 first, so
  // the new month always has it.
  void StepMonth(int months);
};

// Creates a new calendar window, makes it the current one and shows it
// without blocking.
TKalenderForm& OpenCalendar(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_KALENDER_FORM_H_
