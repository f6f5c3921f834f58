// Contribution percentages of an employment group ("B" + three digits),
// its supplements ("E01", "E02") and the Carinthia flag, from the table
// built into the program for the tax year.
#ifndef VODRIX_CALC_INSURANCE_RATE_TABLE_H_
#define VODRIX_CALC_INSURANCE_RATE_TABLE_H_

#include <string>
#include <string_view>

#include "calc/tax_year.h"

namespace calc {

// Percent points: 18.12 means 18.12 % of the base.
struct EmploymentGroupRates {
  long double employee_current = 0;
  long double employer_current = 0;
  long double employee_special = 0;
  long double employer_special = 0;
};

// Current and special rates of a group that is not in the table, before
// supplements are added.
inline constexpr long double kUnknownGroupRate = -999;

struct EmploymentGroupLookup {
  EmploymentGroupRates rates;
  // False when the group is not in the table: all four rates are then
  // kUnknownGroupRate plus the supplements, and the caller must show
  // NoRatesForGroupMessage instead of computing with them.
  bool known = false;
};

// The group is trimmed of blanks and compared exactly (case counts). The
// supplement text is compared untrimmed: "E01E02" and "E02E01" add both
// supplements, "E01" and "E02" one each, any other text nothing.
// Supplements are added to whatever the group gave, "B999" and unknown
// groups included.
[[nodiscard]] EmploymentGroupLookup LookupEmploymentGroupRates(std::string_view group,
                                                               std::string_view supplements,
                                                               bool carinthia, const TaxYear& year);

// "Für die Beschäftigtengruppe B563 sind keine Beitragssätze vorhanden!"
std::string NoRatesForGroupMessage(std::string_view group);

}  // namespace calc

#endif  // VODRIX_CALC_INSURANCE_RATE_TABLE_H_
