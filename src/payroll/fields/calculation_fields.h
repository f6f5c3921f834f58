// The employee window's fields as the gross-to-net calculation reads them,
// and its results written back as the window shows them: fixed two
// decimals, four for the MV contribution, the general format for the
// annual sixth and the year's special-payment sums.
#ifndef VODRIX_PAYROLL_FIELDS_CALCULATION_FIELDS_H_
#define VODRIX_PAYROLL_FIELDS_CALCULATION_FIELDS_H_

#include "calc/payroll_fields.h"
#include "calc/wage_types.h"
#include "payroll/fields/employee_form_map.h"
#include "platform/result.h"

namespace payroll {

// Every field the calculation reads, with the totals of the further wage
// types and, as the values before, the result fields as they stand and
// the program-wide values of `program_wide` (the last calculation's).
// Numbers are read with the decimal ","; the conversion error of the
// first field that is no number. The earlier periods are left empty.
platform::Result<calc::PayrollInput> ReadPayrollInput(const FormAccess& form,
                                                      const calc::WageTypeTotals& wage_types,
                                                      const calc::PayrollFields& program_wide);

// Writes the fields of `result` that the calculation writes for `input`:
// a sixth, wage tax, MV amount or AMPFG amounts entered by hand stay as
// they are, as do the other wage tax and the family bonus unless the
// calculation changed them; the benefits in kind and, for a missing hourly
// wage, the salary are copied as texts; an AMPFG base taken from the base
// before part-time retirement is copied as its text.
void WritePayrollResult(const calc::PayrollInput& input, const calc::PayrollResult& result,
                        FormAccess& form);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_CALCULATION_FIELDS_H_
