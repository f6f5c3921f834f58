// The compensation for leave not taken when an employment ends: the
// aliquot entitlement, the remaining days and their pay as current pay and
// as special payment, how the result goes into the pay period, and what
// the employee window proposes to the calculator. Every result is rounded
// to cents as the calculator's fields show it, and later steps go on with
// the rounded value.
#ifndef VODRIX_CALC_HOLIDAY_COMPENSATION_H_
#define VODRIX_CALC_HOLIDAY_COMPENSATION_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace calc {

inline constexpr char kDivisorDaysImplausibleText[] = "Anzahl Tage ist nicht plausibel!";
inline constexpr char kNoDaysInYearText[] = "Die Anzahl der Tage im Jahr darf nicht 0 sein!";

// The divisor days that go with a full entitlement: "26" for exactly "30"
// or "30,00", "22" for "25" or "25,00"; nothing for any other text.
std::optional<std::string_view> DivisorDaysForEntitlement(std::string_view entitlement);

// The divisor field after the user leaves it: only its digits, and "1"
// when they read as 0. `implausible` (warn) for 0 and for 32 or more; a
// value above 31 is kept.
struct DivisorDaysExit {
  std::string text;
  bool implausible = false;
};
DivisorDaysExit LeaveDivisorDays(std::string_view text);

// Whether the calculation first sets the divisor field to "1": its digits
// read as 0 (none at all included).
bool DivisorDaysNeedReset(std::string_view text);

struct HolidayCompensationInput {
  long double entitlement = 0;       // leave per year, days
  long double days_in_year = 0;      // 365 or 366
  long double calendar_days = 0;     // from entry to leaving
  long double leave_taken = 0;       // days
  long double monthly_pay = 0;       // projected to a full month
  long double special_payments = 0;  // of the whole year
  long double divisor_days = 0;      // working days of the entitlement
};

struct HolidayCompensation {
  long double aliquot_entitlement = 0;
  long double remaining_days = 0;
  long double current_pay_part = 0;
  long double special_payment_part = 0;
  long double total = 0;
  // A part came out negative: both parts and the total are 0 and are
  // shown as "0".
  bool cleared = false;
};

// Fails with kNoDaysInYearText when the days in the year are 0, and with
// the same kind of text when the divisor days are 0 (the window never
// passes that: it resets them to 1 first).
platform::Result<HolidayCompensation> CalculateHolidayCompensation(
    const HolidayCompensationInput& input);

// The employee window's fields after a transfer.
struct HolidayTransfer {
  long double allowance = 0;        // ZulageEdit + current-pay part
  long double special_payment = 0;  // SonderzahlungEdit + special-payment part
  long double sixth_reduction = 0;  // current-pay part x 1/3 - x 1/6
};

// Nothing when the total is exactly 0: then nothing is transferred.
std::optional<HolidayTransfer> TransferHolidayCompensation(const HolidayCompensation& result,
                                                           long double allowance,
                                                           long double special_payment);

// The days of a common year from 1 January to the end of `month` (1..12);
// nothing for another month.
std::optional<int> CalendarDaysToMonthEnd(int month);

// Leave taken as the employee window proposes it: entitlement - rest /
// 7.7 (the rest multiplied by 0.12987012987012987), in cents.
long double LeaveTakenProposal(long double entitlement, long double rest);

}  // namespace calc

#endif  // VODRIX_CALC_HOLIDAY_COMPENSATION_H_
