/*
 * Month calendar window opened on the clock's date. The month and year labels are rewritten from
 * the calendar's date at creation, on every change of the calendar and after each step.
 */
#include "reports/windows/kalender_form.h"

namespace reports {

TKalenderForm::TKalenderForm(ui::Application& app, const platform::Clock& clock)
    : ui::Form(app, "KalenderForm", "Kalender") {
  SetBounds(0, 0, 236, 240);
  SetColor(ui::kClWhite);
  SetStayOnTop(true);
  SetBorderStyle(ui::BorderStyle::kToolWindow);
  Calendar1.SetBounds(8, 40, 212, 160);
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

  const platform::DateTime today = clock.Now();
  Calendar1.SetDate({today.year, today.month, today.day});
  ShowMonthAndYear();
  Calendar1.OnChange([this] { ShowMonthAndYear(); });
  Button1.OnClick([this] { StepMonth(-1); });
  Button2.OnClick([this] { StepMonth(+1); });
  SpeedButton1.OnClick([this] { Close(); });
}

void TKalenderForm::ShowMonthAndYear() {
  Monat.SetCaption(std::to_string(Calendar1.date().month));
  Jahr.SetCaption(std::to_string(Calendar1.date().year));
}

void TKalenderForm::StepMonth(int months) {
  const ui::Date d = Calendar1.date();
  // Months are counted from year zero so that a step crosses year ends by plain division: January
  // 2020 back one gives 2020*12 + 0 - 1 = 24239, so year 2019 and month 11 + 1 = 12.
  const int index = d.year * 12 + (d.month - 1) + months;
  // Day 1 exists in every month, so 31 January forward becomes 1 February.
  Calendar1.SetDate({index / 12, index % 12 + 1, 1});
  ShowMonthAndYear();
}

}  // namespace reports
