/*
 * Checks InsuranceCarrierName against a table of codes. The cases cover leading zeros being kept,
 * non-digits being dropped, codes with no digits, numbers missing from the carrier table, and
 * digit runs too long for any integer.
 */
#include "reports/submissions/insurance_carrier_name.h"

#include <gtest/gtest.h>

namespace reports {
namespace {

TEST(InsuranceCarrierNameTest, KeptDigitsAndTheNameOfTheTable) {
  // " 1-5" shows that the blank and the minus sign are dropped and "15" is looked up. "WGKK" has
  // no digits and prints as 0.
  const std::pair<const char*, const char*> cases[] = {
      {"11", "11 - Wiener Gebietskrankenkasse"},
      {"011", "011 - Wiener Gebietskrankenkasse"},
      {" 1-5", "15 - Steiermärkische Gebietskrankenkasse"},
      {"4", "4 - Versicherungsanstalt des österreichischen Bergbaues"},
      {"74", "74 - KFG – Kranken- und Unfallfürsorgeträger der OÖ Gemeinden"},
      {"", "0 - (kein gültiger Code gespeichert)"},
      {"WGKK", "0 - (kein gültiger Code gespeichert)"},
      {"33", "33 - (kein gültiger Code gespeichert)"},
      {"111", "111 - (kein gültiger Code gespeichert)"},
      // Beyond any integer: an unknown code, not the end of the report.
      {"99999999999999999999", "99999999999999999999 - (kein gültiger Code gespeichert)"},
      {"00000000000000000094", "00000000000000000094 - Bundesrechenzentrum GmbH"},
  };
  for (const auto& [code, name] : cases) EXPECT_EQ(InsuranceCarrierName(code), name) << code;
}

}  // namespace
}  // namespace reports
