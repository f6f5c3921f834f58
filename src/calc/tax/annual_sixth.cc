/*
 * Computes the annual sixth and the year-to-date special-payment sums from the employee's stored
 * periods, and provides an in-memory period source. The shared filter Counted picks the periods
 * before the current one and sorts them. ComputeAnnualSixth counts partials up to 31. The two
 * year-so-far sums count only partials 0 and 1 of earlier months. Values bound for fields pass
 * through GeneralField.
 */
#include "calc/tax/annual_sixth.h"

#include <algorithm>
#include <map>
#include <utility>

#include "calc/field_value.h"

namespace calc {
namespace {

// Highest partial-payroll number, so every valid partial of an earlier month counts toward the
// sixth.
constexpr int kLastPartial = 31;

// The periods that count before `current`, in the order the payroll file
// is searched: month by month downwards, partial numbers upwards. Of
// earlier months only partial numbers up to `last_partial` count; in the
// current month those below the current partial number.
std::vector<EarlierPeriod> Counted(const CurrentPeriod& current,
                                   std::span<const EarlierPeriod> earlier, int last_partial) {
  std::vector<EarlierPeriod> out;
  for (const EarlierPeriod& p : earlier) {
    if (p.partial < 0 || p.partial > last_partial) continue;
    // Months below 1 never count as earlier, so a stored month 0 is skipped.
    const bool earlier_month = p.month >= 1 && p.month < current.month;
    const bool same_month_before = p.month == current.month && p.partial < current.partial;
    if (earlier_month || same_month_before) out.push_back(p);
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
    return a.month != b.month ? a.month > b.month : a.partial < b.partial;
  });
  return out;
}

}  // namespace

platform::Result<std::vector<EarlierPeriod>> EarlierPeriodList::OfYear(int personnel_number,
                                                                       int year) const {
  std::map<std::pair<int, int>, EarlierPeriod> by_key;
  for (const EarlierPeriod& p : periods_) {
    if (p.personnel_number == personnel_number && p.year == year) {
      // Keying by (month, partial) lets a later entry overwrite an earlier one and returns the
      // periods ordered by month, then partial.
      by_key[{p.month, p.partial}] = p;
    }
  }
  std::vector<EarlierPeriod> out;
  for (const auto& [key, p] : by_key) out.push_back(p);
  return out;
}

AnnualSixthResult ComputeAnnualSixth(const AnnualSixthInput& in,
                                     std::span<const EarlierPeriod> earlier) {
  AnnualSixthResult r;
  const CurrentPeriod& now = in.period;
  long double sum = 0;
  // first starts at the current month, so with nothing counted the divisor is 1 and the sixth is
  // twice the current pay.
  int first = now.month;
  for (const EarlierPeriod& p : Counted(now, earlier, kLastPartial)) {
    sum += p.gross;
    sum += p.benefits_in_kind;
    r.year_to_date.tax_allowance_used += p.special_tax_allowance;
    r.year_to_date.special_and_sv_free += p.special_payment;
    r.year_to_date.special_and_sv_free += p.sv_free_special_payment;
    r.year_to_date.special += p.special_payment;
    first = std::min(first, p.month);
  }
  sum += now.gross;
  sum += now.benefits_in_kind;
  // first never exceeds the current month, so the divisor is at least 1. Example: January and
  // March at 3000 and current April at 3000 give 9000 * 2 / 4 = 4500.
  const long double basis = sum * 2 / (now.month - first + 1);
  // In manual mode the reduction is not applied and written stays false; the year-to-date sums are
  // still filled.
  if (in.manual) {
    r.sixth = in.entered_sixth;
  } else {
    r.sixth = GeneralField(basis - in.reduction);
    r.written = true;
  }
  r.tax_allowance_so_far = GeneralField(r.year_to_date.tax_allowance_used);
  r.special_payments_so_far = GeneralField(r.year_to_date.special_and_sv_free);
  return r;
}

long double GrossSoFarThisYear(const CurrentPeriod& current,
                               std::span<const EarlierPeriod> earlier) {
  long double sum = 0;
  for (const EarlierPeriod& p : Counted(current, earlier, 1)) {
    sum += p.gross;
    sum += p.benefits_in_kind;
  }
  return sum + current.gross + current.benefits_in_kind;
}

long double SpecialPaymentsSoFarThisYear(const CurrentPeriod& current, long double within_sixth,
                                         long double special_payment,
                                         std::span<const EarlierPeriod> earlier) {
  long double sum = 0;
  for (const EarlierPeriod& p : Counted(current, earlier, 1)) {
    sum += p.within_sixth;
  }
  // Before February the liable special payment is added instead of the part within the sixth.
  return sum + (current.month < 2 ? special_payment : within_sixth);
}

}  // namespace calc
