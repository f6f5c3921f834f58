// Controls that hold a date: the month calendar (a grid of the month's
// weeks) and the date picker. Setting the date by code runs no handler.
#ifndef VODRIX_UI_DATES_H_
#define VODRIX_UI_DATES_H_

#include <array>
#include <string>
#include <vector>

#include "ui/control.h"

namespace ui {

struct Date {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  bool operator==(const Date&) const = default;
};

// "dd.MM.yyyy".
std::string DateText(const Date& d);

class MonthCalendar : public Control {
 public:
  MonthCalendar(Control* parent, std::string name);

  const Date& date() const { return date_; }
  // A day beyond the month's end is cut to its last day.
  void SetDate(Date date);
  void SetDay(int day) { SetDate({date_.year, date_.month, day}); }
  // 0 = Sunday .. 6 = Saturday.
  int first_day_of_week() const { return first_day_of_week_; }
  void SetFirstDayOfWeek(int weekday);
  // The month's weeks as rows of 7 day numbers (0 = no day of this month),
  // each row starting with the first day of the week.
  std::vector<std::array<int, 7>> Weeks() const;
  void OnChange(Handler h) { on_change_ = std::move(h); }

  // The user picks a day: the change handler runs.
  void UserSelect(Date date);

  bool TakesFocus() const override { return true; }
  std::string Value() const override { return DateText(date_); }

 private:
  Date date_;
  int first_day_of_week_ = 0;
  Handler on_change_;
};

class DatePicker : public Control {
 public:
  DatePicker(Control* parent, std::string name);

  const Date& date() const { return date_; }
  void SetDate(Date date);
  void OnChange(Handler h) { on_change_ = std::move(h); }
  void UserSelect(Date date);

  bool TakesFocus() const override { return true; }
  std::string Value() const override { return DateText(date_); }

 private:
  Date date_;
  Handler on_change_;
};

// Reads "dd.MM.yyyy" (or "yyyy-mm-dd"); false when it is no valid date.
bool ParseDate(const std::string& text, Date* out);

}  // namespace ui

#endif  // VODRIX_UI_DATES_H_
