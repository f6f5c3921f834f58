/*
 * Formats and parses dates and implements the date controls, which clamp every date to a real day
 * before storing it. Code sets the date through SetDate, which runs no handler. UserSelect adds
 * the reachability check, the focus move and the change handler. MonthCalendar::Weeks lays the
 * month out as a grid of weeks.
 */
#include "ui/controls/dates.h"

#include <algorithm>
#include <cstdio>

#include "platform/clock.h"
#include "ui/form.h"

namespace ui {

std::string DateText(const Date& d) {
  char buf[16];
  // For example, {2021, 2, 8} gives "08.02.2021".
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", d.day, d.month, d.year);
  return buf;
}

bool ParseDate(const std::string& text, Date* out) {
  Date d;
  char sep1 = 0, sep2 = 0;
  if (std::sscanf(text.c_str(), "%d%c%d%c%d", &d.day, &sep1, &d.month, &sep2, &d.year) != 5) {
    return false;
  }
  // The ISO form is read into the same fields: "2019-12-31" first gives day 2019 and year 31, and
  // the swap puts them right.
  if (sep1 == '-' && sep2 == '-')
    std::swap(d.day, d.year);
  else if (sep1 != '.' || sep2 != '.')
    return false;
  // The month is checked before DaysInMonth uses it.
  if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > platform::DaysInMonth(d.year, d.month)) {
    return false;
  }
  *out = d;
  return true;
}

namespace {

Date Valid(Date d) {
  // The month is clamped first because the day's upper bound depends on it: {2021, 2, 31} becomes
  // {2021, 2, 28}.
  d.month = std::clamp(d.month, 1, 12);
  d.day = std::clamp(d.day, 1, platform::DaysInMonth(d.year, d.month));
  return d;
}

}  // namespace

DateControl::DateControl(Control* parent, Kind kind, std::string name)
    : Control(parent, kind, std::move(name)) {}

void DateControl::SetDate(Date date) {
  date = Valid(date);
  // Compared after clamping, so asking for the 31st when the 28th is already set changes nothing.
  if (date == date_) return;
  date_ = date;
  Changed();
}

void DateControl::UserSelect(Date date) {
  RequireReachable();
  form().FocusControl(this);
  SetDate(date);
  // Runs even when the user picks the date that is already shown.
  Fire(on_change_);
}

MonthCalendar::MonthCalendar(Control* parent, std::string name)
    : DateControl(parent, Kind::kMonthCalendar, std::move(name)) {
  SetBounds(0, 0, 191, 154);
}

void MonthCalendar::SetFirstDayOfWeek(int weekday) {
  first_day_of_week_ = weekday;
  Changed();
}

std::vector<std::array<int, 7>> MonthCalendar::Weeks() const {
  std::vector<std::array<int, 7>> rows;
  const int first = platform::DayOfWeek(date().year, date().month, 1);
  // The first day's column relative to the start of the week: 1.2.2020 is a Saturday (6), so with
  // Sunday (0) first it sits in column 6.
  int column = (first - first_day_of_week_ + 7) % 7;
  std::array<int, 7> row{};
  for (int day = 1; day <= platform::DaysInMonth(date().year, date().month); ++day) {
    row[static_cast<std::size_t>(column)] = day;
    if (++column == 7) {
      rows.push_back(row);
      row = {};
      column = 0;
    }
  }
  // A last partial week is kept. February 2020 fills its fifth row exactly, so that row was
  // already pushed and nothing follows.
  if (column != 0) rows.push_back(row);
  return rows;
}

DatePicker::DatePicker(Control* parent, std::string name)
    : DateControl(parent, Kind::kDatePicker, std::move(name)) {
  SetBounds(0, 0, 186, 21);
}

}  // namespace ui
