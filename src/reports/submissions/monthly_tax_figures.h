// The amounts of the monthly levy report: from one month's levy bases and
// wage tax, the DB/DZ base and the municipal-tax base after the
// allowance, DB, DZ, the municipal tax, the Vienna levy (DGA) and what is
// owed to the tax office. The report prints them; nothing here writes.
#ifndef VODRIX_REPORTS_SUBMISSIONS_MONTHLY_TAX_FIGURES_H_
#define VODRIX_REPORTS_SUBMISSIONS_MONTHLY_TAX_FIGURES_H_

#include <cstdint>

#include "reports/dispatch/report_dispatch_routines.h"
#include "reports/submissions/levy_bases.h"

namespace reports {

struct MonthlyTaxFigures {
  long double payroll_sum = 0;    // "Lohnsumme DB, DZ": exempt pay included
  long double exempt_pay = 0;     // pay of the periods free of DB and DZ
  long double municipal_sum = 0;  // "Lohnsumme Kommunalsteuer"
  // The liable pay (payroll sum less exempt pay) and the municipal-tax
  // sum, each after the allowance when it applies; either may be 0 or
  // below, and then nothing is due on it.
  long double db_dz_base = 0;
  long double municipal_base = 0;

  long double wage_tax = 0;  // as summed, unrounded
  std::int64_t db_cents = 0;
  std::int64_t dz_cents = 0;
  long double municipal_tax = 0;  // unrounded
  long double vienna_levy = 0;    // unrounded
  bool vienna_levy_above_threshold = false;
  // DB + DZ + the wage tax rounded to cents.
  std::int64_t tax_office_cents = 0;

  // Whether DB and DZ are due, and the municipal tax: the base is above
  // 0 to the cent.
  bool DbDzDue() const;
  bool MunicipalTaxDue() const;
};

// `allowance`: whether the allowance is taken off each base of at most
// kLevyAllowanceLimit (the caller knows the cost centre and the user's
// switch). The DB/DZ allowance is tested on the liable pay, after the
// exempt pay is removed, as the company totals sheet does, so both print
// the same DB and DZ; the municipal-tax sum keeps the exempt pay. DB and
// DZ are rounded half away from zero to cents. The Vienna levy is (weeks
// x employees - weeks deducted) x levy per week, whether or not it was
// chosen; it is above the threshold when its cents are.
MonthlyTaxFigures ComputeMonthlyTax(const LevyBases& bases, long double wage_tax,
                                    const MonthlyTaxRates& rates, bool allowance,
                                    long double vienna_levy_threshold);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_MONTHLY_TAX_FIGURES_H_
