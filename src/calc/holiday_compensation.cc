/*
 * Computes the compensation for unused leave as a chain: aliquot entitlement, then remaining days,
 * then the current-pay and special-payment parts. Each value is rounded with FixedField before the
 * next step uses it. Helpers for the employee window sit beside it: the divisor-days proposal and
 * the checks on that field, the transfer of a result into the allowance and special-payment
 * fields, and proposals for calendar days and leave taken.
 */
#include "calc/holiday_compensation.h"

#include <array>

#include "calc/field_value.h"
#include "platform/text/decimal.h"
#include "store/record_files/filters.h"

namespace calc {
namespace {

constexpr long double kTwelfth = 1.0L / 12;
constexpr long double kThird = 1.0L / 3;
constexpr long double kSixth = 1.0L / 6;
constexpr long double kRestPerDay = 0.12987012987012987L;
constexpr int kLastPlausibleDays = 31;

constexpr std::array<int, 12> kDaysToMonthEnd = {31,  59,  90,  120, 151, 181,
                                                 212, 243, 273, 304, 334, 365};

// Also true for an empty text, because find_first_not_of then finds nothing.
bool AllZeros(std::string_view digits) {
  return digits.find_first_not_of('0') == std::string_view::npos;
}

}  // namespace

std::optional<std::string_view> DivisorDaysForEntitlement(std::string_view entitlement) {
  if (entitlement == "30" || entitlement == "30,00") return "26";
  if (entitlement == "25" || entitlement == "25,00") return "22";
  return std::nullopt;
}

DivisorDaysExit LeaveDivisorDays(std::string_view text) {
  std::string digits = store::KeepDigits(text);
  // No digits at all, or only zeros, become "1" and are flagged.
  if (AllZeros(digits)) return {std::string(1, '1'), true};
  // Digits only: a text too long for an integer is far above 31.
  const std::optional<int> days = platform::ParseInt(digits);
  // A parse that fails still keeps the digits, for example "99999999999", but flags them; "32" is
  // kept and flagged too.
  return {std::move(digits), !days || *days > kLastPlausibleDays};
}

bool DivisorDaysNeedReset(std::string_view text) { return AllZeros(store::KeepDigits(text)); }

platform::Result<HolidayCompensation> CalculateHolidayCompensation(
    const HolidayCompensationInput& in) {
  // Both divisors are checked before any division. Days in year come first, so when both are 0 its
  // message wins.
  if (in.days_in_year == 0) return platform::Status::Error(kNoDaysInYearText);
  if (in.divisor_days == 0) return platform::Status::Error(kDivisorDaysImplausibleText);
  HolidayCompensation out;
  // For example, 25 / 365 x 180 = 12.328…, which is stored as 12.33.
  out.aliquot_entitlement = FixedField(in.entitlement / in.days_in_year * in.calendar_days);
  // Uses the rounded aliquot. It goes negative when more leave was taken than earned.
  out.remaining_days = FixedField(out.aliquot_entitlement - in.leave_taken);
  out.current_pay_part = FixedField(in.monthly_pay / in.divisor_days * out.remaining_days);
  // A twelfth of the year's special payments stands for one month, spread over the divisor days.
  out.special_payment_part =
      FixedField(in.special_payments * kTwelfth / in.divisor_days * out.remaining_days);
  out.total = FixedField(out.current_pay_part + out.special_payment_part);
  // Either part below 0 zeroes both parts and the total. The aliquot and the remaining days keep
  // their values.
  if (out.current_pay_part < 0 || out.special_payment_part < 0) {
    out.current_pay_part = out.special_payment_part = out.total = 0;
    out.cleared = true;
  }
  return out;
}

std::optional<HolidayTransfer> TransferHolidayCompensation(const HolidayCompensation& result,
                                                           long double allowance,
                                                           long double special_payment) {
  // Compares the rounded total with exactly 0, so a cleared result transfers nothing.
  if (result.total == 0) return std::nullopt;
  const long double current = result.current_pay_part;
  // The reduction is a third minus a sixth of the current part, rounded once: 1233 gives 411 -
  // 205.5 = 205.5.
  return HolidayTransfer{FixedField(allowance + current),
                         FixedField(special_payment + result.special_payment_part),
                         FixedField(current * kThird - current * kSixth)};
}

std::optional<int> CalendarDaysToMonthEnd(int month) {
  if (month < 1 || month > 12) return std::nullopt;
  // The range check above keeps month - 1 inside the 12 entries.
  return kDaysToMonthEnd[static_cast<std::size_t>(month - 1)];
}

long double LeaveTakenProposal(long double entitlement, long double rest) {
  // For example, 25 - 77 x 0.12987… = 25 - 10 = 15.
  return FixedField(entitlement - rest * kRestPerDay);
}

}  // namespace calc
