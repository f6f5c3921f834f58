// The old-style contribution groups of the employee window: which codes
// the group box accepts, and which make an employee a worker, marginally
// employed or exempt from the levies. Codes compare exactly (case counts).
#ifndef VODRIX_CALC_INSURANCE_CONTRIBUTION_GROUPS_H_
#define VODRIX_CALC_INSURANCE_CONTRIBUTION_GROUPS_H_

#include <string>
#include <string_view>

namespace calc {

inline constexpr char kLevyExemptQuestion[] =
    "Diese Beitragsgruppe ist von den Umlagen befreit. Soll die Selektion bei "
    "den Umlagen jetzt entfernt werden?";

// What leaving the group box decides. The box accepts 164 codes, the
// separator "-" among them, not the headings of the drop-down list.
struct OldGroupExit {
  std::string group;      // the text, or "A1" when it is not accepted
  bool worker = false;    // ArbeiterCheckBoxNeu "Arbeiter"
  bool marginal = false;  // GeringfCheckBox "geringf.Besch."
  // kLevyExemptQuestion for a levy-exempt group, else empty; Yes unticks
  // KU, SW, WF, IE and NB.
  std::string question;
};

OldGroupExit LeaveOldContributionGroup(std::string_view text);

}  // namespace calc

#endif  // VODRIX_CALC_INSURANCE_CONTRIBUTION_GROUPS_H_
