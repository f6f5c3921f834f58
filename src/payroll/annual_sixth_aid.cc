/*
 * Computes the annual sixth from the calculator's texts. The gross is spread over the counted days
 * and scaled to 60 days, then the reduction is added. The result and a readable formula come back
 * together.
 */
#include "payroll/annual_sixth_aid.h"

#include "payroll/field_numbers.h"
#include "platform/decimal.h"
#include "store/filters.h"

namespace payroll {

platform::Result<SixthAid> ComputeSixthAid(const SixthAidInput& in) {
  const std::string months_text = store::KeepDigits(in.full_months);
  const auto months = FieldInt(months_text);
  if (!months) return months.status();
  const auto first = FieldInt(in.first_days);
  if (!first) return first.status();
  const auto last = FieldInt(in.last_days);
  if (!last) return last.status();
  const auto gross = FieldFloat(in.gross);
  if (!gross) return gross.status();
  const auto reduction = FieldFloat(in.reduction);
  if (!reduction) return reduction.status();
  // Example: 2 full months plus 30 and 30 days count 120 days, and a gross of 6000 gives 6000 /
  // 120 * 60 = 3000 before the reduction.
  const long long days = static_cast<long long>(*months) * 30 + *first + *last;
  if (days == 0) return platform::Status::Error(kZeroDaysText);
  const long double sixth = *gross / days * 60 + *reduction;
  SixthAid out;
  out.sixth = platform::FormatFixed(sixth, 2);
  out.formula = "Berechnung: (" + in.gross + " / (" + months_text + " * 30 + " + in.first_days +
                " + " + in.last_days + ") * 60) ";
  out.formula += *reduction != 0 ? "+ " + in.reduction + " = " + out.sixth : "= " + out.sixth;
  return out;
}

}  // namespace payroll
