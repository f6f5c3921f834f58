// The last stage of the gross-to-net calculation: the employee's SV
// deductions, the tax-free amounts, the wage-tax base and the wage tax on
// current pay, the commuter euro, the family bonus, the total wage tax,
// the net pay and the payout.
#ifndef VODRIX_CALC_TAX_NET_PAY_H_
#define VODRIX_CALC_TAX_NET_PAY_H_

#include "calc/payroll_fields.h"
#include "calc/tax_year.h"

namespace calc {

// Works on the contributions and the special-payment tax (LstSZ) already
// in `fields`. `tax_free_sum` holds the tax-free overtime and night
// premiums of the gross stage. While the wage tax is not calculated
// (LstBerechnen cleared) the base and the tax entered in `fields` stay; a
// negative base becomes 0 either way. The family bonus in `fields` (the
// monthly one, put in by the run) is capped at the wage tax plus the
// special-payment tax; the total tax is never negative, the net may be.
void ComputeWageTaxAndNetPay(const TaxYear& tax_year, const PayrollInput& input,
                             long double tax_free_sum, PayrollFields& fields);

// The monthly deduction of a commuter euro of `annual` a year, as a run
// with "monatlich berücksichtigen" writes it into the other wage tax:
// minus its twelfth, to the cent.
long double CommuterEuroDeduction(long double annual);

// Whether `other_wage_tax`, as a month stored it, is that deduction of a
// commuter euro of `annual` a year (above 0) to the cent: then it is the
// commuter euro's, ticked or left standing after the box was unticked;
// any other is an other wage tax typed by hand.
bool IsCommuterEuroDeduction(long double other_wage_tax, long double annual);

}  // namespace calc

#endif  // VODRIX_CALC_TAX_NET_PAY_H_
