// The monthly wage tax on current pay by the tariff of a tax year, with the
// sole-earner/single-parent credit and the amounts for children. The
// payroll calculation and the daily-wage calculator both use it.
#ifndef VODRIX_CALC_TAX_WAGE_TAX_H_
#define VODRIX_CALC_TAX_WAGE_TAX_H_

#include "calc/tax_year.h"

namespace calc {

// The wage tax of one month on `monthly_base`, not rounded (the caller
// rounds where it writes it). `sole_earner_credit` is set for a sole earner
// or a single parent; it counts only with at least one child, and
// `children` only with it. Never negative.
long double MonthlyWageTax(const TaxYear& tax_year, bool sole_earner_credit,
                           long double monthly_base, int children);

}  // namespace calc

#endif  // VODRIX_CALC_TAX_WAGE_TAX_H_
