// A pay period as a run of the employee window stores the results of a
// calculation: the amounts a redone month is compared with and the
// group's total rates, for tests and benchmarks of that comparison.
#ifndef VODRIX_TESTING_CALCULATED_PERIOD_H_
#define VODRIX_TESTING_CALCULATED_PERIOD_H_

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"
#include "store/records/payroll_record.h"

namespace testing_support {

store::PayrollRecord CalculatedPeriod(const calc::TaxYear& tax_year, const calc::PayrollInput& in);

}  // namespace testing_support

#endif  // VODRIX_TESTING_CALCULATED_PERIOD_H_
