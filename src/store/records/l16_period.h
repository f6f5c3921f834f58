// The pay periods an annual wage statement L16 covers and the span of
// days it states: one rule for the printed form and the electronic file,
// so both always show the same months and days.
#ifndef VODRIX_STORE_RECORDS_L16_PERIOD_H_
#define VODRIX_STORE_RECORDS_L16_PERIOD_H_

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "store/records/payroll_file.h"
#include "store/records/payroll_record.h"

namespace store {

// What the report options ask for: months and days of one year, and
// whether the statements of the months with a favoured activity abroad
// are wanted (they are stated apart from the others).
struct L16Span {
  int year = 0;
  int from_month = 1;
  int to_month = 12;
  int from_day = 1;  // vonTagEdit
  int to_day = 31;   // bisTagEdit
  bool foreign_activity = false;
};

struct L16Period {
  int first_month = 0;
  int last_month = 0;
  int start_day = 0;
  int end_day = 0;

  bool operator==(const L16Period&) const = default;
};

// The employee's pay periods that count, main and partial payrolls alike,
// each key once (its last record), ordered by month: those of the year
// with a month from from_month to to_month whose foreign-activity amount
// is non-zero exactly when foreign_activity is set.
std::vector<PayrollRecord> QualifyingPeriods(const PayrollFile& file, std::int32_t pers_nr,
                                             const L16Span& span);

// The first and last month of the periods (nothing when there are none).
// A from-day outside 1 to 31 counts as 1, a to-day outside as 31. The
// start day is the from-day when the first month is from_month, else 1
// (the employment began later); the end day is the to-day when the last
// month is to_month, else the last month's length (it ended earlier).
// Both are cut to the length of their month, so no date like 31.06.
// appears.
std::optional<L16Period> FindL16Period(std::span<const PayrollRecord> periods, const L16Span& span);

// As FindL16Period, from the first and last month of the periods.
L16Period L16PeriodOfMonths(int first_month, int last_month, const L16Span& span);

}  // namespace store

#endif  // VODRIX_STORE_RECORDS_L16_PERIOD_H_
