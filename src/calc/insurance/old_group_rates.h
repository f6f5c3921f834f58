// Employer and employee percentages of the contribution groups of the
// older scheme (BeitragsgruppeComboBox), which the window shows and stores
// beside the amounts computed from the employment group.
#ifndef VODRIX_CALC_INSURANCE_OLD_GROUP_RATES_H_
#define VODRIX_CALC_INSURANCE_OLD_GROUP_RATES_H_

#include <optional>
#include <string_view>

namespace calc {

struct OldGroupPercentages {
  long double employer = 0;
  long double employee = 0;
};

// The percentages of `code`, compared untrimmed and case-sensitively;
// nothing for a code that is not listed.
std::optional<OldGroupPercentages> LookupOldContributionGroup(std::string_view code);

// Whether the halving of the PV contribution leaves `code` alone.
bool ExemptFromPvHalving(std::string_view code);

}  // namespace calc

#endif  // VODRIX_CALC_INSURANCE_OLD_GROUP_RATES_H_
