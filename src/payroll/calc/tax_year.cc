/*
 * Builds each year's constants once, on first call, in a function-local static, and derives the
 * program title from the year.
 */
#include "payroll/calc/tax_year.h"

namespace calc {

std::string TaxYear::ProgramTitle() const {
  return "Lohnverrechnung " + std::to_string(year);
}

const TaxYear& TaxYear2020() {
  static const TaxYear year = [] {
    TaxYear t;
    t.year = 2020;
    t.version_text = "2020.12.31";
    return t;
  }();
  return year;
}

const TaxYear& TaxYear2019() {
  static const TaxYear year = [] {
    TaxYear t;
    t.year = 2019;
    t.version_text = "2019.12.04";
    return t;
  }();
  return year;
}

}  // namespace calc
