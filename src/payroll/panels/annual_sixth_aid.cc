/*
 * Converts the five typed texts of the sixth calculator, stopping at the first that fails, and
 * computes the sixth to two decimals together with a formula line that repeats the texts as typed.
 */
#include "payroll/panels/annual_sixth_aid.h"

#include "platform/text/decimal.h"
#include "platform/text/number_conversion.h"
#include "store/record_files/filters.h"

namespace payroll {

platform::Result<SixthAid> ComputeSixthAid(const SixthAidInput& in) {
  // Only digits count here: "5x" reads as 5, and the formula shows the kept digits.
  const std::string months_text = store::KeepDigits(in.full_months);
  const auto months = platform::IntFromText(months_text);
  if (!months) return months.status();
  const auto first = platform::IntFromText(in.first_days);
  if (!first) return first.status();
  const auto last = platform::IntFromText(in.last_days);
  if (!last) return last.status();
  const auto gross = platform::FloatFromText(in.gross);
  if (!gross) return gross.status();
  const auto reduction = platform::FloatFromText(in.reduction);
  if (!reduction) return reduction.status();
  // Example: 5 full months, 30 and 30 days give 210 days, and 24000 / 210 * 60 gives 6857,14.
  // Negative days can cancel out, as -30 + 1 * 30 = 0.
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
