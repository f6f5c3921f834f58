// Everything that differs between the payroll program of one tax year and
// the next: the year, the version text and the year's constants. Each
// program fixes one value in its entry; the sources are the same.
#ifndef VODRIX_PAYROLL_CALC_TAX_YEAR_H_
#define VODRIX_PAYROLL_CALC_TAX_YEAR_H_

#include <string>

namespace calc {

struct TaxYear {
  int year = 0;
  std::string version_text;  // ProgramVersionText

  // "Lohnverrechnung 2020": title and single-instance lock name.
  std::string ProgramTitle() const;
};

const TaxYear& TaxYear2020();
const TaxYear& TaxYear2019();

}  // namespace calc

#endif  // VODRIX_PAYROLL_CALC_TAX_YEAR_H_
