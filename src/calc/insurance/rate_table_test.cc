/*
 * Tests the rate lookup through the four rates formatted as the window shows them. It covers
 * trimming and exact case of the group, the supplement texts, the Carinthia rate, expanded code
 * runs and unknown groups. It also covers the raised employer points of the previous year and the
 * rounding of a contribution.
 */
#include "calc/insurance/rate_table.h"

#include <gtest/gtest.h>

#include "calc/field_value.h"
#include "platform/text/decimal.h"

namespace calc {
namespace {

// The four rates as the window shows them: "ee/er/ee special/er special".
std::string Shown(const EmploymentGroupRates& r) {
  // Two decimals with a decimal comma, so "-999,00" marks an unknown group.
  auto f = [](long double v) { return platform::FormatFixed(v, 2); };
  return f(r.employee_current) + "/" + f(r.employer_current) + "/" + f(r.employee_special) + "/" +
         f(r.employer_special);
}

TEST(RateTableTest, GroupsSupplementsAndCarinthia) {
  struct Case {
    const char* group;
    const char* supplements;
    bool carinthia;
    bool known;
    const char* rates;
  };
  // E02 adds 0.7 to all four rates and E01 adds 3.4 to the employer pair; supplements with blanks
  // add nothing. B572 and B930 lie just outside the runs B564-B571 and B917-B929.
  const Case cases[] = {
      {"B001", "", false, true, "18,12/21,23/17,12/20,73"},
      {" B001 ", "", false, true, "18,12/21,23/17,12/20,73"},
      {"b001", "", false, false, "-999,00/-999,00/-999,00/-999,00"},
      {"B001", "E02", false, true, "18,82/21,93/17,82/21,43"},
      {"B001", "E01E02", false, true, "18,82/25,33/17,82/24,83"},
      {"B001", "E02E01", false, true, "18,82/25,33/17,82/24,83"},
      {"B001", "E01", false, true, "18,12/24,63/17,12/24,13"},
      {"B001", " E01", false, true, "18,12/21,23/17,12/20,73"},
      {"B001", "E01 ", false, true, "18,12/21,23/17,12/20,73"},
      {"B001", "", true, true, "18,12/21,23/17,12/20,73"},
      {"B101", "", true, true, "17,87/20,73/17,87/20,73"},
      {"B101", "", false, true, "17,87/20,73/17,12/20,73"},
      {"B111", "", true, true, "7,62/8,18/7,62/8,18"},
      {"B254", "", true, true, "18,37/21,03/17,87/20,53"},
      {"B563", "", false, false, "-999,00/-999,00/-999,00/-999,00"},
      {"B563", "E02", false, false, "-998,30/-998,30/-998,30/-998,30"},
      {"B999", "E01", false, true, "0,00/3,40/0,00/3,40"},
      {"B550", "", false, true, "17,12/20,53/17,12/20,53"},
      {"B558", "", false, true, "17,12/20,53/17,12/20,53"},
      {"B929", "", false, true, "17,12/20,53/17,12/20,53"},
      {"B572", "", false, false, "-999,00/-999,00/-999,00/-999,00"},
      {"B930", "", false, false, "-999,00/-999,00/-999,00/-999,00"},
      {"", "", false, false, "-999,00/-999,00/-999,00/-999,00"},
  };
  for (const auto& c : cases) {
    const auto found =
        LookupEmploymentGroupRates(c.group, c.supplements, c.carinthia, TaxYear2020());
    EXPECT_EQ(found.known, c.known) << c.group << c.supplements;
    EXPECT_EQ(Shown(found.rates), c.rates) << c.group << c.supplements;
  }
}

TEST(RateTableTest, PreviousYearRaisesEmployerRatesOfListedGroupsOnly) {
  struct Case {
    const char* group;
    const char* rates_2019;
  };
  // In 2019 the employer rates of the listed groups come out 0.15 above the table rows, for
  // example 21.23 -> 21.38. B013 and B999 are not listed and stay unchanged.
  const Case cases[] = {
      {"B001", "18,12/21,38/17,12/20,88"}, {"B029", "7,87/8,83/6,87/8,33"},
      {"B111", "7,62/8,33/6,87/8,33"},     {"B510", "17,62/20,88/17,12/20,88"},
      {"B013", "17,62/21,03/17,12/20,53"}, {"B999", "0,00/0,00/0,00/0,00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Shown(LookupEmploymentGroupRates(c.group, "", false, TaxYear2019()).rates),
              c.rates_2019)
        << c.group;
  }
}

TEST(RateTableTest, ContributionOnATieRoundsUp) {
  const auto b001 = LookupEmploymentGroupRates("B001", "", false, TaxYear2020());
  // 18.12 % of 2812.50 is exactly 509.625, and FixedField rounds that tie up to 509.63.
  EXPECT_EQ(FixedField(b001.rates.employee_current * 2812.50L * 0.01L), 509.63L);
}

}  // namespace
}  // namespace calc
