/*
 * Builds the calendar window, starts it on the clock's date and keeps the month and year labels in
 * step with the calendar, both on a user change and on the two stepping buttons. OpenCalendar
 * creates a fresh window on each call and records it as the program's calendar.
 */
#include "shell/kalender_form.h"

#include "shell/program.h"

namespace shell {

TKalenderForm::TKalenderForm(Program& program)
    : ui::Form(program.app(), "KalenderForm", "Kalender") {
  SetBounds(0, 0, 236, 240);
  SetColor(ui::kClWhite);
  SetStayOnTop(true);
  SetBorderStyle(ui::BorderStyle::kToolWindow);
  Calendar1.SetBounds(8, 40, 212, 160);
  // 0 starts the weeks on Sunday.
  Calendar1.SetFirstDayOfWeek(0);
  Monat.SetBounds(84, 12, 20, 16);
  Monat.SetAlignment(ui::Alignment::kRight);
  Label1.SetBounds(108, 12, 8, 16);
  Jahr.SetBounds(118, 12, 40, 16);
  for (ui::Label* label : {&Monat, &Label1, &Jahr}) label->SetFont({"MS Sans Serif", 10, true});
  Button1.SetBounds(8, 8, 40, 25);
  Button1.SetHint("1 Monat zurück");
  Button2.SetBounds(172, 8, 40, 25);
  Button2.SetHint("1 Monat nach vor");
  SpeedButton1.SetBounds(96, 206, 40, 22);
  SpeedButton1.SetCaption("OK");

  const platform::DateTime today = program.clock().Now();
  Calendar1.SetDate({today.year, today.month, today.day});
  // Called directly because the change handler is attached only on the next line.
  ShowMonthAndYear();
  Calendar1.OnChange([this] { ShowMonthAndYear(); });
  Button1.OnClick([this] { Button1Click(); });
  Button2.OnClick([this] { Button2Click(); });
  SpeedButton1.OnClick([this] { Close(); });
}

void TKalenderForm::ShowMonthAndYear() {
  // Shows plain numbers without padding: March 2020 becomes "3" and "2020".
  Monat.SetCaption(std::to_string(Calendar1.date().month));
  Jahr.SetCaption(std::to_string(Calendar1.date().year));
}

// The day goes to 1 first, so the new month always has it.
void TKalenderForm::Button2Click() {
  ui::Date d = Calendar1.date();
  d.day = 1;
  // December wraps to January of the next year: 2020-12-15 becomes 2021-01-01.
  if (d.month == 12) {
    d.month = 1;
    ++d.year;
  } else {
    ++d.month;
  }
  Calendar1.SetDate(d);
  ShowMonthAndYear();
}

void TKalenderForm::Button1Click() {
  ui::Date d = Calendar1.date();
  d.day = 1;
  // January wraps back: 2020-01-01 becomes 2019-12-01.
  if (d.month == 1) {
    d.month = 12;
    --d.year;
  } else {
    --d.month;
  }
  Calendar1.SetDate(d);
  ShowMonthAndYear();
}

TKalenderForm& OpenCalendar(Program& program) {
  TKalenderForm& form = program.Create<TKalenderForm>();
  // An older window is neither closed nor replaced; only the pointer moves to the new one.
  program.windows().KalenderForm = &form;
  form.Show();
  return form;
}

}  // namespace shell
