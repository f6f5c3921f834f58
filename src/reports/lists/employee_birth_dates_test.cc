/*
 * Pins where SvNumberWithBirthDate cuts short, long, empty and non-ASCII numbers.
 */
#include "reports/lists/employee_birth_dates.h"

#include <gtest/gtest.h>

namespace reports {
namespace {

TEST(EmployeeBirthDatesTest, FixedPositionsOfTheStoredCharactersOnly) {
  // The last case shows positions are counted in characters, so "ÄÖÜ1" is the first four.
  const std::pair<const char*, const char*> cases[] = {
      {"1234010180", "1234 / 01.01.80 "},
      {"123401018099", "1234 / 01.01.80 99"},
      {"2345", "2345 / .. "},
      {"", " / .. "},
      {"12340101", "1234 / 01.01. "},
      {"ÄÖÜ1310180", "ÄÖÜ1 / 31.01.80 "},
  };
  for (const auto& [sv_nr, text] : cases) EXPECT_EQ(SvNumberWithBirthDate(sv_nr), text) << sv_nr;
}

}  // namespace
}  // namespace reports
