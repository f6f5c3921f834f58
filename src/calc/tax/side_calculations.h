// The three small calculators of the employee window besides the holiday
// compensation: the wage tax of a few days' wages, the salary of part of a
// month and a special payment for a number of months. Results are rounded
// to cents as the calculators' fields show them.
#ifndef VODRIX_CALC_TAX_SIDE_CALCULATIONS_H_
#define VODRIX_CALC_TAX_SIDE_CALCULATIONS_H_

#include "calc/tax_year.h"
#include "platform/result.h"

namespace calc {

inline constexpr char kDaysNotAboveZeroText[] = "Anzahl der Tage muss grösser Null sein!";
inline constexpr char kNoDaysInMonthText[] = "Die Anzahl der Tage im Monat darf nicht 0 sein!";

struct DailyWageTax {
  long double daily_wage = 0;  // base / days
  long double tax = 0;         // for the days
};

// The daily wage is base / days; the month's base is 30 daily wages (as a
// stored Real6), taxed by MonthlyWageTax with the sole-earner flag and the
// children of the employee window; the tax is a thirtieth of the month's
// tax per day. Fails with kDaysNotAboveZeroText unless days > 0.
platform::Result<DailyWageTax> CalculateDailyWageTax(const TaxYear& tax_year, long double base,
                                                     long double days, bool sole_earner_credit,
                                                     int children);

// monthly salary x days / days of the month. Fails with
// kNoDaysInMonthText when the days of the month are 0.
platform::Result<long double> PartialSalary(long double monthly_salary, long double days,
                                            long double days_of_month);

// months x base x 1/12.
long double SpecialPayment(long double months, long double base);

}  // namespace calc

#endif  // VODRIX_CALC_TAX_SIDE_CALCULATIONS_H_
