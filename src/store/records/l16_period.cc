/*
 * Picks the pay periods an L16 statement covers and derives its first and last month and its start
 * and end day. QualifyingPeriods takes positions from PayrollFile and keeps those whose
 * foreign-activity amount matches the span's flag. FindL16Period reduces them to the earliest and
 * latest month, and L16PeriodOfMonths turns those months into clamped days.
 */
#include "store/records/l16_period.h"

#include <algorithm>

#include "platform/clock.h"

namespace store {

std::vector<PayrollRecord> QualifyingPeriods(const PayrollFile& file, std::int32_t pers_nr,
                                             const L16Span& span) {
  const std::vector<std::size_t> positions =
      file.PeriodPositions(pers_nr, span.year, span.from_month, span.to_month);
  std::vector<PayrollRecord> periods;
  periods.reserve(positions.size());
  for (std::size_t position : positions) {
    PayrollRecord period = file.PayrollAt(position);
    // A non-zero amount marks a month of foreign activity. Months of the other kind are skipped,
    // so foreign and ordinary months never share a statement.
    if ((period.auslands_taet != 0) != span.foreign_activity) continue;
    periods.push_back(std::move(period));
  }
  return periods;
}

std::optional<L16Period> FindL16Period(std::span<const PayrollRecord> periods,
                                       const L16Span& span) {
  if (periods.empty()) return std::nullopt;
  const auto by_month = [](const PayrollRecord& a, const PayrollRecord& b) {
    return a.monat < b.monat;
  };
  // A minimum and maximum rather than the front and back, so the input need not be sorted by
  // month.
  const auto [first, last] = std::minmax_element(periods.begin(), periods.end(), by_month);
  return L16PeriodOfMonths(first->monat, last->monat, span);
}

L16Period L16PeriodOfMonths(int first_month, int last_month, const L16Span& span) {
  L16Period period;
  period.first_month = first_month;
  period.last_month = last_month;
  // For example, a from-day of 0 or 40 becomes 1, and a to-day of 0 becomes 31.
  const int from_day = span.from_day >= 1 && span.from_day <= 31 ? span.from_day : 1;
  const int to_day = span.to_day >= 1 && span.to_day <= 31 ? span.to_day : 31;
  const int first_length = platform::DaysInMonth(span.year, period.first_month);
  const int last_length = platform::DaysInMonth(span.year, period.last_month);
  // With from_month 1, from_day 15 and a first month of 3, the start is 1. With to_month 6, to_day
  // 31 and a last month of 6, the end is min(31, 30) = 30; a last month of 4 also gives 30.
  period.start_day = period.first_month == span.from_month ? std::min(from_day, first_length) : 1;
  period.end_day = period.last_month == span.to_month ? std::min(to_day, last_length) : last_length;
  return period;
}

}  // namespace store
