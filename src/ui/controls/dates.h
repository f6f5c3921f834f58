// Controls that hold a date: the month calendar (a grid of the month's
// weeks) and the date picker. Setting the date by code runs no handler.
#ifndef VODRIX_UI_CONTROLS_DATES_H_
#define VODRIX_UI_CONTROLS_DATES_H_

#include <array>
#include <string>
#include <vector>

#include "ui/controls/control.h"

namespace ui {

struct Date {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const Date&) const = default;
};

// "dd.MM.yyyy".
std::string DateText(const Date& d);

// What both date controls share: the date, its change by the user and the
// handler that only the user's choice runs.
class DateControl : public Control {
 public:
  const Date& date() const { return date_; }
  // A day beyond the month's end is cut to its last day.
  void SetDate(Date date);
  void OnChange(Handler h) { on_change_ = std::move(h); }
  // The user picks a day: the change handler runs.
  void UserSelect(Date date);

  bool TakesFocus() const override { return true; }
  std::string Value() const override { return DateText(date_); }

 protected:
  DateControl(Control* parent, Kind kind, std::string name);

 private:
  Date date_;
  Handler on_change_;
};

class MonthCalendar : public DateControl {
 public:
  MonthCalendar(Control* parent, std::string name);

  void SetDay(int day) { SetDate({date().year, date().month, day}); }
  // 0 = Sunday .. 6 = Saturday.
  int first_day_of_week() const { return first_day_of_week_; }
  void SetFirstDayOfWeek(int weekday);
  // The month's weeks as rows of 7 day numbers (0 = no day of this month),
  // each row starting with the first day of the week.
  std::vector<std::array<int, 7>> Weeks() const;

 private:
  int first_day_of_week_ = 0;
};

class DatePicker : public DateControl {
 public:
  DatePicker(Control* parent, std::string name);
};

// Reads "dd.MM.yyyy" (or "yyyy-mm-dd"); false when it is no valid date.
bool ParseDate(const std::string& text, Date* out);

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_DATES_H_
