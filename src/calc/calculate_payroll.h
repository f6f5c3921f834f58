// The gross-to-net calculation of one pay period of one employee, as one
// pure function of the window's values: gross pay, special payments and
// the annual sixth, social-insurance contributions, wage tax, net pay and
// payout, each value rounded where the window shows it.
#ifndef VODRIX_CALC_CALCULATE_PAYROLL_H_
#define VODRIX_CALC_CALCULATE_PAYROLL_H_

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"

namespace calc {

// Runs the stages in the window's order. When not exactly one pay kind is
// ticked, the message says so and the gross, special-payment and base
// stages are skipped: the contributions and the tax are then computed from
// the values in `input.before`. Never fails; what the window must show or
// ask comes back in the result (messages, the 20 % question, a group
// without rates). A negative net is a result like any other: the caller
// decides not to store it.
PayrollResult CalculatePayroll(const TaxYear& tax_year, const PayrollInput& input);

}  // namespace calc

#endif  // VODRIX_CALC_CALCULATE_PAYROLL_H_
