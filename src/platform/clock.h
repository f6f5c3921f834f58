// Injectable clock: every "today" and "now" of the system comes from here,
// so tests fix the date.
#ifndef VODRIX_PLATFORM_CLOCK_H_
#define VODRIX_PLATFORM_CLOCK_H_

namespace platform {

struct DateTime {
  int year = 0;
  int month = 0;  // 1..12
  int day = 0;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int weekday = 0;  // 0 = Sunday .. 6 = Saturday
};

// Day of the week of a Gregorian date, 0 = Sunday; 0 for a month outside
// 1..12.
int DayOfWeek(int year, int month, int day);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

// Local time of the machine.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

// A fixed moment, for tests; Set moves it.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime now);
  DateTime Now() const override { return now_; }
  void Set(DateTime now);

 private:
  DateTime now_;
};

}  // namespace platform

#endif  // VODRIX_PLATFORM_CLOCK_H_
