/*
 * Derives one month's levy figures from the summed levy bases and the wage tax. ComputeMonthlyTax
 * takes the allowance off the bases when asked. It works out DB and DZ in whole cents, along with
 * the municipal tax, the Vienna levy and the tax-office total. The due tests compare the bases to
 * the cent.
 */
#include "reports/submissions/monthly_tax_figures.h"

#include <cmath>

#include "platform/text/decimal.h"

namespace reports {
namespace {

// RoundDecimal rounds to cents first, then llround turns the scaled value into an integer, so
// 14.235 becomes 1424.
std::int64_t Cents(long double amount) {
  return std::llround(platform::RoundDecimal(amount, 2) * 100);
}

// A base of 0.004 rounds to 0.00, so it counts as not due.
bool AboveZero(long double amount) { return platform::RoundDecimal(amount, 2) > 0; }

}  // namespace

bool MonthlyTaxFigures::DbDzDue() const { return AboveZero(db_dz_base); }
bool MonthlyTaxFigures::MunicipalTaxDue() const { return AboveZero(municipal_base); }

MonthlyTaxFigures ComputeMonthlyTax(const LevyBases& bases, long double wage_tax,
                                    const MonthlyTaxRates& rates, bool allowance,
                                    long double vienna_levy_threshold) {
  MonthlyTaxFigures f;
  f.payroll_sum = bases.payroll_sum;
  f.exempt_pay = bases.exempt_pay;
  f.municipal_sum = bases.MunicipalBase();
  f.db_dz_base = allowance ? AfterLevyAllowance(bases.DbDzBase()) : bases.DbDzBase();
  f.municipal_base = allowance ? AfterLevyAllowance(f.municipal_sum) : f.municipal_sum;
  f.wage_tax = wage_tax;
  if (f.DbDzDue()) {
    f.db_cents = Cents(LevyAmount(f.db_dz_base, rates.db_rate));
    f.dz_cents = Cents(LevyAmount(f.db_dz_base, rates.dz_rate));
  }
  if (f.MunicipalTaxDue()) f.municipal_tax = f.municipal_base * rates.municipal_rate / 100;
  f.vienna_levy =
      (rates.weeks * rates.employees_vienna - rates.weeks_deducted) * rates.levy_per_week;
  f.vienna_levy_above_threshold =
      platform::RoundDecimal(f.vienna_levy, 2) > platform::RoundDecimal(vienna_levy_threshold, 2);
  f.tax_office_cents = f.db_cents + f.dz_cents + Cents(wage_tax);
  return f;
}

}  // namespace reports
