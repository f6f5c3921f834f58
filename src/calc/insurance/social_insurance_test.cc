/*
 * Checks the contribution bases and contributions against figures worked out by hand, formatted
 * through Shown with a comma as the decimal separator. The base tests fill PayrollInput and
 * PayrollFields and call ComputeContributionBases. The contribution tests put the bases straight
 * into PayrollResult and call ComputeContributions with a group lookup and scratch values. Most
 * tests loop over a table and tag each failure with the case name or its inputs.
 */
#include "calc/insurance/social_insurance.h"

#include <gtest/gtest.h>

#include "calc/insurance/old_group_rates.h"
#include "platform/text/decimal.h"

namespace calc {
namespace {

// Amounts are checked at two decimals; the MV amount at four.
std::string Shown(long double value, int decimals = 2) {
  return platform::FormatFixed(value, decimals);
}

// old_group selects the NKand handling, and base_before_part_time drives the fictitious base.
struct BaseCase {
  const char* name;
  const TaxYear& year;
  long double gross;
  int days;
  bool free_employee;
  bool entitlement;
  std::string old_group;
  long double base_before_part_time;
  const char* sv_base;
  const char* fictitious;
  const char* mv = nullptr;  // MV contribution with "auto", from the gross alone
};

TEST(ContributionBasesTest, CeilingsNkandAndFictitiousBase) {
  // Part-time 2000 with 3000 before gives min(1000, 5370 − 2000) = 1000 fictitious and an MV of
  // (2000 + 1000) × 1.53 % = 45.90. With 15 days the ceiling is 2685, so the fictitious base is
  // min(1000, 685) = 685.
  const BaseCase cases[] = {
      {"30 days cap at 30 x 179", TaxYear2020(), 6000, 30, false, false, "D1", 0, "5370,00",
       "0,00"},
      {"15 days", TaxYear2020(), 6000, 15, false, false, "D1", 0, "2685,00", "0,00"},
      {"2019 daily ceiling 174", TaxYear2019(), 6000, 30, false, false, "D1", 0, "5220,00", "0,00"},
      {"NKand has no ceiling", TaxYear2020(), 6000, 30, false, false, "NKand", 0, "6000,00",
       "0,00"},
      {"NKand raised to 30 x 75,24", TaxYear2020(), 1000, 30, false, false, "NKand", 0, "2257,20",
       "0,00"},
      {"free employee without entitlement", TaxYear2020(), 7000, 30, true, false, "", 0, "6265,00",
       "0,00"},
      {"2019 free employee", TaxYear2019(), 7000, 30, true, false, "", 0, "6090,00", "0,00"},
      {"free employee with entitlement", TaxYear2020(), 7000, 30, true, true, "", 0, "5370,00",
       "0,00"},
      {"part-time retirement", TaxYear2020(), 2000, 30, false, false, "D1", 3000, "2000,00",
       "1000,00", "45,9000"},
      // 2000 + 4000 exceeds 30 x 179: topped up to the monthly ceiling.
      {"part-time base above the ceiling", TaxYear2020(), 2000, 30, false, false, "D1", 6000,
       "2000,00", "3370,00", "82,1610"},
      // 2000 + 1000 exceeds 15 x 179 = 2685: topped up to the days' ceiling.
      {"part-time with 15 days", TaxYear2020(), 2000, 15, false, false, "D1", 3000, "2000,00",
       "685,00", "41,0805"},
      {"free employee part-time", TaxYear2020(), 5000, 30, true, false, "", 7000, "5000,00",
       "1265,00", "95,8545"},
  };
  for (const BaseCase& c : cases) {
    PayrollInput in;
    in.ceiling_days = c.days;
    in.free_employee = c.free_employee;
    in.special_entitlement = c.entitlement;
    in.old_group = c.old_group;
    in.base_before_part_time = c.base_before_part_time;
    // Both MV flags are set so each row can check the automatic MV amount; rows whose mv is null
    // skip that check.
    in.mv_applies = in.mv_auto = true;
    PayrollFields f;
    // gross feeds the base and gross_total feeds MV; they are equal here, so MV follows the gross
    // alone.
    f.gross = f.gross_total = c.gross;
    ComputeContributionBases(c.year, in, f);
    EXPECT_EQ(Shown(f.sv_base), c.sv_base) << c.name;
    EXPECT_EQ(Shown(f.fictitious_base), c.fictitious) << c.name;
    if (c.mv != nullptr) {
      EXPECT_EQ(Shown(f.mv_contribution, 4), c.mv) << c.name;
    }
  }
}

TEST(ContributionBasesTest, ExemptPayExcessOverSixthAndMv) {
  PayrollInput in;
  in.mv_applies = true;
  in.mv_auto = true;
  in.sv_free_special_payment = 400;
  in.pay.benefits_in_kind = 200;
  PayrollFields f;
  f.gross = 3000;
  f.gross_total = 3800;
  f.benefits_in_kind = 200;
  f.sv_free_total = 500;
  f.above_sixth = 1000;
  f.sv_free_within_sixth = 100;
  f.excess_above_ceiling = 50;      // E
  f.excess_above_ceiling_sv = 300;  // G
  ComputeContributionBases(TaxYear2020(), in, f);
  // SZSVfreiDifferenz = 400 - 100 - 50;
  // base 3000 - 500 + 200 + 1000 - 300 - 250.
  EXPECT_EQ(Shown(f.sv_base), "3150,00");
  // G is copied through unchanged.
  EXPECT_EQ(Shown(f.temp1), "300,00");
  EXPECT_EQ(Shown(f.temp2), "250,00");
  // E − G = 50 − 300.
  EXPECT_EQ(Shown(f.excess_ceiling_difference), "-250,00");
  // (3800 + 200) x 1,53 %, four decimals.
  EXPECT_EQ(Shown(f.mv_contribution, 4), "61,2000");

  // The correction for a special payment before part-time retirement.
  in.special_before_part_time = 1000;
  in.special_payment = 600;
  // A rerun on the same fields rebuilds everything from unchanged inputs; only the correction 1000
  // − 600 = 400 is new, so MV is (3800 + 200 + 400) × 1.53 % = 67.32.
  ComputeContributionBases(TaxYear2020(), in, f);
  EXPECT_EQ(Shown(f.mv_contribution, 4), "67,3200");

  // Without "auto" the amount entered stays; without MV it is 0.
  f.mv_contribution = 12.3456L;
  in.mv_auto = false;
  ComputeContributionBases(TaxYear2020(), in, f);
  EXPECT_EQ(Shown(f.mv_contribution, 4), "12,3456");
  // mv_applies false zeroes the amount whatever mv_auto says.
  in.mv_applies = false;
  ComputeContributionBases(TaxYear2020(), in, f);
  EXPECT_EQ(Shown(f.mv_contribution, 4), "0,0000");
}

TEST(ContributionBasesTest, SpecialPaymentBaseStopsAtTheAnnualCeiling) {
  struct Case {
    const TaxYear& year;
    long double within;
    long double above;
    long double so_far;
    const char* base;
  };
  // The 2020 ceiling is 10740. With 3000 + 8000 above it, 10740 − 8000 = 2740 is left; 11000 so
  // far leaves nothing. The above-sixth amount counts toward the ceiling test but never enters the
  // base.
  const Case cases[] = {
      {TaxYear2020(), 2000, 0, 3000, "2000,00"},
      {TaxYear2020(), 5000, 1000, 5500, "5000,00"},  // 10740 - 5500 > 5000
      {TaxYear2020(), 3000, 0, 8000, "2740,00"},
      {TaxYear2019(), 3000, 0, 8000, "2440,00"},
      {TaxYear2020(), 3000, 0, 11000, "0,00"},
      {TaxYear2020(), 0, 500, 10500, "0,00"},
  };
  for (const Case& c : cases) {
    PayrollInput in;
    PayrollFields f;
    f.within_sixth = c.within;
    f.above_sixth = c.above;
    f.special_so_far = c.so_far;
    ComputeContributionBases(c.year, in, f);
    EXPECT_EQ(Shown(f.sv_special_base), c.base) << c.within << " " << c.so_far;
  }
}

// a10 and z10 go into the boxes, from which SetUpScratchValues derives the rate points.
struct ContributionCase {
  const char* name;
  std::string group;
  bool a10;
  bool z10;
  long double sv_base;
  long double above_sixth;
  long double special_base;
  const char* current;
  const char* special;
};

TEST(ContributionsTest, AmountsFromTheEmploymentGroupRates) {
  // B001 has rates of 18.12 current and 17.12 special: 2812.50 × 18.12 % = 509.625 shows as
  // 509.63. A10 with Z10 gives 17.12 − 3 + 0.75 = 14.87 % of 2000 = 297.40.
  const ContributionCase cases[] = {
      {"B001", "B001", false, false, 3000, 0, 0, "543,60", "0,00"},
      {"A10 takes 3 points", "B001", true, false, 3000, 0, 0, "453,60", "0,00"},
      {"half-cent tie rounds up", "B001", false, false, 2812.50L, 0, 0, "509,63", "0,00"},
      // 18,12 % of 3000 and 17,12 % of the excess 1000.
      {"excess at the special rate", "B001", false, false, 4000, 1000, 0, "714,80", "0,00"},
      {"special payments", "B001", false, false, 0, 0, 2000, "0,00", "342,40"},
      {"Z10 adds 0,75 on special payments", "B001", false, true, 0, 0, 2000, "0,00", "357,40"},
      {"A10 and Z10", "B001", true, true, 0, 0, 2000, "0,00", "297,40"},
      {"B999 pays nothing", "B999", false, false, 3000, 0, 2000, "0,00", "0,00"},
  };
  for (const ContributionCase& c : cases) {
    PayrollInput in;
    in.employment_group = c.group;
    in.boxes.a10 = c.a10;
    in.boxes.z10 = c.z10;
    PayrollResult r;
    r.fields.sv_base = c.sv_base;
    r.fields.above_sixth = c.above_sixth;
    r.fields.sv_special_base = c.special_base;
    ComputeContributions(TaxYear2020(), in,
                         LookupEmploymentGroupRates(c.group, "", false, TaxYear2020()),
                         SetUpScratchValues(in.boxes), r);
    EXPECT_EQ(Shown(r.fields.employee_contribution), c.current) << c.name;
    // These cases expect the totals to equal the contributions, since the levies start at zero.
    EXPECT_EQ(Shown(r.fields.sv_employee_total), c.current) << c.name;
    EXPECT_EQ(Shown(r.fields.employee_special_contribution), c.special) << c.name;
    EXPECT_EQ(Shown(r.fields.sv_employee_special_total), c.special) << c.name;
    // B999 is known with zero rates, so it is not reported.
    EXPECT_FALSE(r.rates_missing) << c.name;
  }
}

TEST(ContributionsTest, GroupWithoutRatesIsReportedNotZeroedSilently) {
  // The empty group is reported as well, not treated as a group with zero rates.
  for (const std::string group : {"B563", ""}) {
    PayrollInput in;
    in.employment_group = group;
    PayrollResult r;
    r.fields.sv_base = 3000;
    r.fields.above_sixth = 1000;
    r.fields.sv_special_base = 1000;
    // An empty ScratchValues adds or takes no rate points.
    ComputeContributions(TaxYear2020(), in,
                         LookupEmploymentGroupRates(group, "", false, TaxYear2020()), {}, r);
    EXPECT_TRUE(r.rates_missing) << group;
    ASSERT_EQ(r.messages.size(), 1u) << group;
    EXPECT_EQ(r.messages[0], NoRatesForGroupMessage(group));
    EXPECT_EQ(Shown(r.fields.sv_employee_total), "0,00") << group;
    EXPECT_EQ(Shown(r.fields.sv_employee_special_total), "0,00") << group;
  }
}

TEST(ContributionsTest, OlderGroupPercentagesAndPvHalving) {
  struct Case {
    std::string old_group;
    bool halve;
    const char* employer;
    const char* employee;
  };
  // Halving subtracts 6.27 employer and 5.13 employee points: 20.63 − 6.27 = 14.36 and 17.12 −
  // 5.13 = 11.99.
  const Case cases[] = {
      {"A1", false, "20,63", "17,12"},  {"A1", true, "14,36", "11,99"},
      {"N23a", true, "6,78", "6,87"},    // exempt from the halving
      {"A13", true, "1,38", "0,00"},     // 0 - 5,13 would be negative
      {"X1e", false, "19,08", "17,28"},  // 19,075 / 17,275 shown rounded
      {"a1", false, "0,00", "0,00"},     // case counts
      {"A1 ", false, "0,00", "0,00"},    // not trimmed
  };
  for (const Case& c : cases) {
    PayrollInput in;
    // B999 keeps the contributions at zero without a missing-rates message, so only the
    // percentages are compared.
    in.employment_group = "B999";
    in.old_group = c.old_group;
    in.halve_pv = c.halve;
    PayrollResult r;
    ComputeContributions(TaxYear2020(), in,
                         LookupEmploymentGroupRates("B999", "", false, TaxYear2020()), {}, r);
    EXPECT_EQ(Shown(r.fields.old_employer_percent), c.employer) << c.old_group;
    EXPECT_EQ(Shown(r.fields.old_employee_percent), c.employee) << c.old_group;
  }
  EXPECT_FALSE(LookupOldContributionGroup("D1 Angest").has_value());
}

// Gross 500 with 2500 benefits in kind: base 3000, and the older group's
// 17,12 % give 513,60, more than 20 % of 500.
TEST(ContributionsTest, TwentyPercentCaseFollowsTheAnswer) {
  struct Case {
    Confirmation answer;
    bool asked;
    const char* current;
  };
  // The case arises because 3000 × 17.12 % = 513.60 exceeds 20 % of 500 = 100. kAsk and kNo keep
  // B001's 18.12 % of 3000, while kYes sets 0 × 17.12 % + 100.
  const Case cases[] = {
      {Confirmation::kAsk, true, "543,60"},
      {Confirmation::kNo, false, "543,60"},
      {Confirmation::kYes, false, "100,00"},
  };
  for (const Case& c : cases) {
    PayrollInput in;
    in.employment_group = "B001";
    in.old_group = "A1";
    in.twenty_percent = c.answer;
    PayrollResult r;
    r.fields.gross = 500;
    r.fields.sv_base = 3000;
    ComputeContributions(TaxYear2020(), in,
                         LookupEmploymentGroupRates("B001", "", false, TaxYear2020()), {}, r);
    EXPECT_EQ(r.confirmation_needed, c.asked);
    EXPECT_EQ(Shown(r.fields.employee_contribution), c.current);
    EXPECT_EQ(Shown(r.fields.sv_employee_total), c.current);
  }

  // With an excess of 1000 the excess keeps the older percentage:
  // 17,12 % of 1000 + 20 % of 500.
  PayrollInput in;
  in.employment_group = "B001";
  in.old_group = "A1";
  in.twenty_percent = Confirmation::kYes;
  PayrollResult r;
  r.fields.gross = 500;
  r.fields.sv_base = 4000;
  r.fields.above_sixth = 1000;
  // (4000 − 1000) × 17.12 % = 513.60 still exceeds 100, so kYes gives 171.20 + 100.
  ComputeContributions(TaxYear2020(), in,
                       LookupEmploymentGroupRates("B001", "", false, TaxYear2020()), {}, r);
  EXPECT_EQ(Shown(r.fields.employee_contribution), "271,20");

  // Not above 20 %: no question.
  r = PayrollResult{};
  in.twenty_percent = Confirmation::kAsk;
  r.fields.gross = 3000;
  r.fields.sv_base = 3000;
  // 513.60 is not above 20 % of 3000 = 600, so the case does not arise.
  ComputeContributions(TaxYear2020(), in,
                       LookupEmploymentGroupRates("B001", "", false, TaxYear2020()), {}, r);
  EXPECT_FALSE(r.confirmation_needed);
}

}  // namespace
}  // namespace calc
