/*
 * Runs the gross stages in a fixed order, and each step reads what the earlier steps stored in the
 * result. Gross pay comes first. The annual sixth is then taken from that gross and the stored
 * earlier periods, and the special payments are split against the sixth. Last come the total
 * gross, the SV-free total and the excess above the ceiling.
 */
#include "calc/gross_stages.h"

namespace calc {

GrossStagesResult CalculateGrossStages(const GrossStagesInput& in,
                                       std::span<const EarlierPeriod> earlier,
                                       const TaxYear& year) {
  GrossStagesResult r;
  r.pay = CalculateGrossPay(in.pay);

  AnnualSixthInput sixth_in;
  // The period handed to the sixth uses the gross and benefits in kind just computed, so the pay
  // step must come first.
  sixth_in.period = {in.month, in.partial, r.pay.gross, r.pay.benefits_in_kind};
  sixth_in.manual = in.manual_sixth;
  sixth_in.entered_sixth = in.entered_sixth;
  sixth_in.reduction = in.sixth_reduction;
  r.sixth = ComputeAnnualSixth(sixth_in, earlier);

  r.split = SplitSpecialPayments({r.sixth.sixth, r.sixth.special_payments_so_far,
                                  in.special_payment, in.sv_free_special_payment});
  r.total_gross = TotalGross(r.pay.gross, in.special_payment, in.sv_free_special_payment,
                             in.other_special_payments);
  r.sv_free_total = SvFreeTotal(in.sv_free_pay, in.wage_type_sv_free);
  // Needs both the split and the year-to-date special payments from the sixth, so it runs after
  // them.
  r.ceiling =
      ExcessAboveCeiling(r.split, r.sixth.year_to_date.special, in.sv_free_special_payment, year);
  return r;
}

}  // namespace calc
