/*
 * Tests the gross-pay stage and the scratch-value setup against hand-computed results. Most tests
 * are tables whose case name or operands are streamed into the failure message.
 */
#include "calc/gross_pay.h"

#include <gtest/gtest.h>

#include "calc/scratch_values.h"

namespace calc {
namespace {

TEST(GrossPayTest, ExactlyOnePayKindMustBeTicked) {
  const auto message = "Checkbox Gehalt ODER StdLohn muß angekreuzt sein";
  EXPECT_EQ(CheckPayKind(true, true), message);
  EXPECT_EQ(CheckPayKind(false, false), message);
  EXPECT_EQ(CheckPayKind(true, false), std::nullopt);
  EXPECT_EQ(CheckPayKind(false, true), std::nullopt);
}

// The overtime rate 15 stands in for the missing wage: 160 x 15 = 2400, 8 x 15 = 120, gross 2520,
// with exactly one message naming the wage field.
TEST(GrossPayTest, HourlyPaidWithoutWageTakesTheOvertimeRate) {
  GrossPayInput in;
  in.hourly = true;
  in.overtime_rate = 15;
  in.normal_hours = 160;
  in.holiday_hours = 8;
  const GrossPayResult r = CalculateGrossPay(in);
  EXPECT_TRUE(r.salary_from_overtime_rate);
  ASSERT_EQ(r.messages.size(), 1u);
  EXPECT_NE(r.messages[0].find("\"Gehalt/Std-Lohn\""), std::string::npos);
  EXPECT_EQ(r.pays.normal_hours, 2400);
  EXPECT_EQ(r.pays.holiday_hours, 120);
  EXPECT_EQ(r.gross, 2520);
}

TEST(GrossPayTest, PaysAndGrossOfBothPayKinds) {
  struct Case {
    const char* name;
    GrossPayInput in;
    long double extra, ot50, normal, gross;
  };
  // Each helper ticks one pay kind and then lets the case lambda set the rest, so every case
  // starts from default inputs.
  auto salaried = [](auto change) {
    GrossPayInput in;
    in.salaried = true;
    change(in);
    return in;
  };
  auto hourly = [](auto change) {
    GrossPayInput in;
    in.hourly = true;
    change(in);
    return in;
  };
  const Case cases[] = {
      {"extra hours with surcharge", salaried([](GrossPayInput& in) {
         // 10 hours x 12 x (1 + 25 x 0.01) = 150, which is also the whole gross.
         in.extra_hours = 10;
         in.extra_hours_rate = 12;
         in.extra_hours_surcharge = 25;
       }),
       150, 0, 0, 150},
      {"negative overtime is paid as entered", salaried([](GrossPayInput& in) {
         // -2 x 10 x 1.5 = -30 is paid as entered, and the gross is 2000 - 30 = 1970.
         in.salary = 2000;
         in.overtime_rate = 10;
         in.overtime_hours_50 = -2;
       }),
       0, -30, 0, 1970},
      {"salaried: hours are only recorded", salaried([](GrossPayInput& in) {
         // The 160 hours produce no pay for a salaried employee; gross is 2000 + 100.5 + 20 + 50 =
         // 2170.5, and the 300 in kind stays out.
         in.salary = 2000;
         in.normal_hours = 160;
         in.allowances = 100.5L;
         in.one_off_payment = 20;
         in.wage_type_total = 50;
         in.benefits_in_kind = 300;
       }),
       0, 0, 0, 2170.5L},
      {"hourly: each pay rounded before the sum", hourly([](GrossPayInput& in) {
         // Each of the three pays rounds 10.005 to 10.01 before the sum, so the gross is 30.03
         // rather than a rounded 30.015.
         in.salary = 10.005L;
         in.normal_hours = 1;
         in.holiday_hours = 1;
         in.absence_hours = 1;
       }),
       0, 0, 10.01L, 30.03L},
  };
  for (const auto& c : cases) {
    const GrossPayResult r = CalculateGrossPay(c.in);
    EXPECT_EQ(r.pays.extra_hours, c.extra) << c.name;
    EXPECT_EQ(r.pays.overtime_50, c.ot50) << c.name;
    EXPECT_EQ(r.pays.normal_hours, c.normal) << c.name;
    EXPECT_EQ(r.gross, c.gross) << c.name;
    EXPECT_TRUE(r.messages.empty()) << c.name;
  }
}

// With 0/0/0/12 only the last branch fires and 200 % keeps 10 hours: 10 x 5 x 0.5 = 25; with
// 3/3/3/3 the first three bands take 9 hours and 200 % keeps 1, giving 10 x 10 x 0.5 = 50.
TEST(GrossPayTest, TaxFreeOvertimePremiumFavoursTenHoursInOrder) {
  struct Case {
    long double h50, h75, h100, h200, rate, premium;
  };
  const Case cases[] = {
      {12, 0, 3, 0, 20, 86},                        // 10 x 20 x 0.5 = 100, capped
      {4, 4, 4, 0, 10, 50},                         // 4 + 4 + 2 favoured
      {-2, 0, 0, 0, 10, 0},                         // negative hours count as 0
      {0, 0, 0, 12, 5, 25},                         // 200 % alone, 10 favoured
      {3, 3, 3, 3, 10, 50},                         // 200 % gets the last hour
      {2, 0, 0, 0, 10, 10},  {2, 0, 0, 0, -10, 0},  // a negative premium counts as 0
  };
  for (const auto& c : cases) {
    GrossPayInput in;
    in.overtime_hours_50 = c.h50;
    in.overtime_hours_75 = c.h75;
    in.overtime_hours_100 = c.h100;
    in.overtime_hours_200 = c.h200;
    in.overtime_rate = c.rate;
    EXPECT_EQ(TaxFreeOvertimePremium(in), c.premium)
        << c.h50 << "/" << c.h75 << "/" << c.h100 << "/" << c.h200;
  }
}

// 600 is cut to the cap of its case, 200 passes unchanged and -50 clamps to 0.
TEST(GrossPayTest, TaxFreeNightPremiumIsCapped) {
  EXPECT_EQ(TaxFreeNightPremium(600, true), 540);
  EXPECT_EQ(TaxFreeNightPremium(600, false), 360);
  EXPECT_EQ(TaxFreeNightPremium(200, false), 200);
  EXPECT_EQ(TaxFreeNightPremium(-50, true), 0);
}

// The fourth case fills the boxes positionally in declaration order; the deduction is compared
// within 1e-12 rather than exactly.
TEST(ScratchValuesTest, DeductionBoxesAdjustTheEmployeeRates) {
  struct Case {
    DeductionBoxes boxes;
    long double deduction, special_addition;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{.a10 = true}, -3, 0},
      {{.a14 = true, .z10 = true}, -1.2L, 0.75L},
      {{true, true, true, true, true, false}, -15.32L, 0},
  };
  for (const auto& c : cases) {
    const ScratchValues s = SetUpScratchValues(c.boxes);
    EXPECT_NEAR(s.employee_rate_deduction, c.deduction, 1e-12L);
    EXPECT_EQ(s.special_payment_rate_addition, c.special_addition);
    // tax_free_sum starts at 0 whatever boxes are set; the gross stage's two premiums are added to
    // it later.
    EXPECT_EQ(s.tax_free_sum, 0);
  }
}

}  // namespace
}  // namespace calc
