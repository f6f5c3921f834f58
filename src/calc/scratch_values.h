// Values that one run of the gross-to-net calculation sets up at its
// start and that several later stages read: rate adjustments from the
// surcharge and deduction boxes and two running figures.
#ifndef VODRIX_CALC_SCRATCH_VALUES_H_
#define VODRIX_CALC_SCRATCH_VALUES_H_

namespace calc {

// The surcharge and deduction boxes the calculation reads.
struct DeductionBoxes {
  bool a10 = false;  // A10_CB "A10 ALV+IE Entfall Pensionsanspruch"
  bool a12 = false;  // A12_CB "A12 ALV Entfall Pensionsanspruch (IE-freie DV)"
  bool a13 = false;  // A13_CB "A13 Entfall ALV - Lehrlingssonderfall alt"
  bool a14 = false;  // A14_CB "A14 Entfall ALV - Lehrlingssonderfall"
  bool a15 = false;  // A15_CB "A15 Minderung PV um 50%"
  bool z10 = false;  // Z10_CB "Z10 LK-Umlage für SZ und unbezahltem Urlaub"
};

// Not written into any field, so kept at full precision.
struct ScratchValues {
  // EmployeeRateDeduction: points added to the employee rates.
  long double employee_rate_deduction = 0;
  // SpecialPaymentRateAddition: points added to the employee special rate.
  long double special_payment_rate_addition = 0;
  // TaxFreeSum: tax-free premiums, completed by the wage-tax stage.
  long double tax_free_sum = 0;
};

// -3 points each for A10, A12 and A13, -1.2 for A14, -5.12 for A15 (added
// in that order); +0.75 on special payments for Z10.
ScratchValues SetUpScratchValues(const DeductionBoxes& boxes);

}  // namespace calc

#endif  // VODRIX_CALC_SCRATCH_VALUES_H_
