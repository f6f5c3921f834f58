/*
 * Standalone calculators for the wage tax of a few days, a part-month salary and a payment of
 * twelfths, each result rounded to cents with FixedField.
 */
#include "calc/tax/side_calculations.h"

#include "calc/field_value.h"
#include "calc/tax/wage_tax.h"
#include "store/record_files/real6.h"

namespace calc {
namespace {

constexpr long double kTwelfth = 1.0L / 12;
constexpr long double kThirtieth = 1.0L / 30;
constexpr long double kDaysOfTaxMonth = 30;

}  // namespace

platform::Result<DailyWageTax> CalculateDailyWageTax(const TaxYear& tax_year, long double base,
                                                     long double days, bool sole_earner_credit,
                                                     int children) {
  // Written as !(days > 0), so 0, negatives and NaN all fail.
  if (!(days > 0)) return platform::Status::Error(kDaysNotAboveZeroText);
  DailyWageTax out;
  out.daily_wage = FixedField(base / days);
  // The daily wage is rounded to cents before it makes the month. Base 100 over 3 days gives 33.33
  // and a month of 999.90, not 1000.
  const long double monthly_base = store::RoundToReal6(out.daily_wage * kDaysOfTaxMonth);
  const long double monthly_tax =
      MonthlyWageTax(tax_year, sole_earner_credit, monthly_base, children);
  out.tax = FixedField(monthly_tax * kThirtieth * days);
  return out;
}

platform::Result<long double> PartialSalary(long double monthly_salary, long double days,
                                            long double days_of_month) {
  if (days_of_month == 0) return platform::Status::Error(kNoDaysInMonthText);
  return FixedField(monthly_salary * days / days_of_month);
}

long double SpecialPayment(long double months, long double base) {
  // For 7 months of 2345.67: 16419.69 / 12 = 1368.3075, rounded to 1368.31.
  return FixedField(months * base * kTwelfth);
}

}  // namespace calc
