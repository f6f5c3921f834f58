// The old-style contribution groups of the employee window: which codes
// the group box accepts, and which make an employee a worker, marginally
// employed or exempt from the levies. Codes compare exactly (case counts).
#ifndef VODRIX_PAYROLL_CALC_CONTRIBUTION_GROUPS_H_
#define VODRIX_PAYROLL_CALC_CONTRIBUTION_GROUPS_H_

#include <string>
#include <string_view>

namespace calc {

inline constexpr char kLevyExemptQuestion[] =
    "Diese Beitragsgruppe ist von den Umlagen befreit. Soll die Selektion bei "
    "den Umlagen jetzt entfernt werden?";

// The 164 accepted codes, the separator "-" among them, not the headings
// of the drop-down list.
bool IsAcceptedOldGroup(std::string_view group);
bool IsWorkerGroup(std::string_view group);
bool IsMarginalGroup(std::string_view group);
bool IsLevyExemptGroup(std::string_view group);

// What leaving the group box decides.
struct OldGroupExit {
  std::string group;  // the text, or "A1" when it is not accepted
  bool worker = false;    // ArbeiterCheckBoxNeu "Arbeiter"
  bool marginal = false;  // GeringfCheckBox "geringf.Besch."
  // kLevyExemptQuestion for a levy-exempt group, else empty; Yes unticks
  // KU, SW, WF, IE and NB.
  std::string question;
};

OldGroupExit LeaveOldContributionGroup(std::string_view text);

}  // namespace calc

#endif  // VODRIX_PAYROLL_CALC_CONTRIBUTION_GROUPS_H_
