/*
 * Turns the ticked deduction boxes into rate adjustments for later stages; the deductions add up,
 * so A10 with A15 gives -8.12.
 */
#include "calc/scratch_values.h"

namespace calc {

ScratchValues SetUpScratchValues(const DeductionBoxes& boxes) {
  ScratchValues s;
  if (boxes.a10) s.employee_rate_deduction += -3;
  if (boxes.a12) s.employee_rate_deduction += -3;
  if (boxes.a13) s.employee_rate_deduction += -3;
  if (boxes.a14) s.employee_rate_deduction += -1.2L;
  if (boxes.a15) s.employee_rate_deduction += -5.12L;
  if (boxes.z10) s.special_payment_rate_addition = 0.75L;
  return s;
}

}  // namespace calc
