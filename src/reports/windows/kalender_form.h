// The calendar: a month grid (weeks from Sunday) that stays on top, with
// month and year stepping. A new instance is created at every opening, by
// the payroll program and by the data modules alike.
#ifndef VODRIX_REPORTS_WINDOWS_KALENDER_FORM_H_
#define VODRIX_REPORTS_WINDOWS_KALENDER_FORM_H_

#include "platform/clock.h"
#include "ui/controls/controls.h"

namespace reports {

class TKalenderForm : public ui::Form {
 public:
  // Opens on today's date of `clock`.
  TKalenderForm(ui::Application& app, const platform::Clock& clock);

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

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_KALENDER_FORM_H_
