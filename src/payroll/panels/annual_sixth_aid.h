// The calculator of the annual sixth by days: the year's gross pay spread
// over the days worked, as the employee window's panel "Berechnung des
// Jahressechstels nach Tagen" shows it.
#ifndef VODRIX_PAYROLL_PANELS_ANNUAL_SIXTH_AID_H_
#define VODRIX_PAYROLL_PANELS_ANNUAL_SIXTH_AID_H_

#include <string>

#include "platform/result.h"

namespace payroll {

// Shown instead of a result when the days add up to 0.
inline constexpr char kZeroDaysText[] = "Gleitkommadivision durch Null";

// The panel's texts as typed.
struct SixthAidInput {
  std::string gross;        // GesamtBruttoEdit
  std::string first_days;   // TageImErstenMonatEdit
  std::string full_months;  // VolleMonateEdit (its digits count)
  std::string last_days;    // TageImLetztenMonatEdit
  std::string reduction;    // J6_reduktionEdit
};

struct SixthAid {
  std::string sixth;    // compJahresSechstelEdit, two decimals
  std::string formula;  // BerechnungLabel
};

// days = full months x 30 + first days + last days; sixth = gross / days
// x 60 + reduction. A text that is no number fails with its conversion
// error, days of 0 with kZeroDaysText.
platform::Result<SixthAid> ComputeSixthAid(const SixthAidInput& in);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_PANELS_ANNUAL_SIXTH_AID_H_
