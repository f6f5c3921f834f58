#include "calc/insurance/reduced_unemployment.h"

#include <gtest/gtest.h>

#include "platform/text/decimal.h"

namespace calc {
namespace {

std::string Shown(long double value) { return platform::FormatFixed(value, 2); }

PayrollInput AutoInput(std::string group = "B001") {
  PayrollInput in;
  in.month = 1;
  in.year = 2020;
  in.employment_group = std::move(group);
  in.ampfg_auto = true;
  return in;
}

// Each band limit belongs to the band below it: 3 % up to the first limit,
// 2 % up to the second, 1 % up to the third, nothing above.
TEST(ReducedUnemploymentTest, BandEdgesOfBothYears) {
  struct Case {
    const TaxYear& year;
    long double base;
    const char* group;
    const char* refund;
  };
  const Case cases[] = {
      {TaxYear2020(), 1500, "N25a", "-45,00"},
      {TaxYear2020(), 1733, "N25a", "-51,99"},
      {TaxYear2020(), 1733.01L, "N25b", "-34,66"},
      {TaxYear2020(), 1891, "N25b", "-37,82"},
      {TaxYear2020(), 1891.01L, "N25c", "-18,91"},
      {TaxYear2020(), 2049, "N25c", "-20,49"},
      {TaxYear2020(), 2049.01L, "", "0,00"},
      {TaxYear2020(), 2100, "", "0,00"},
      {TaxYear2020(), 0, "", "0,00"},
      {TaxYear2019(), 1681, "N25a", "-50,43"},
      {TaxYear2019(), 1681.01L, "N25b", "-33,62"},
      {TaxYear2019(), 1834, "N25b", "-36,68"},
      {TaxYear2019(), 1834.01L, "N25c", "-18,34"},
      {TaxYear2019(), 1987, "N25c", "-19,87"},
      {TaxYear2019(), 1987.01L, "", "0,00"},
  };
  for (const Case& c : cases) {
    const PayrollInput in = AutoInput();
    PayrollResult r;
    r.fields.gross = c.base;
    r.fields.sv_employee_total = 300;
    ApplyReducedUnemployment(c.year, in, r);
    EXPECT_EQ(r.fields.ampfg_group, c.group) << c.year.year << " " << c.base;
    EXPECT_EQ(Shown(r.fields.ampfg_refund), c.refund) << c.base;
    EXPECT_EQ(Shown(r.fields.sv_employee_total - 300), c.refund) << c.base;
    EXPECT_EQ(Shown(r.fields.ampfg_base), Shown(c.base));
  }
}

TEST(ReducedUnemploymentTest, ApprenticeBands) {
  struct Case {
    long double base;
    const char* group;
    const char* refund;
  };
  const Case cases[] = {
      {1500, "N25d", "-18,00"},  // 1,2 %
      {1800, "N25e", "-3,60"},   // 0,2 %
      {2000, "", "0,00"},        // the third band has no apprentice group
  };
  for (const Case& c : cases) {
    const PayrollInput in = AutoInput(" B044 ");
    PayrollResult r;
    r.fields.gross = c.base;
    ApplyReducedUnemployment(TaxYear2020(), in, r);
    EXPECT_EQ(r.fields.ampfg_group, c.group) << c.base;
    EXPECT_EQ(Shown(r.fields.ampfg_refund), c.refund) << c.base;
  }
}

// The base is gross + benefits in kind - SV-free pay.
TEST(ReducedUnemploymentTest, BaseLeavesOutExemptPay) {
  const PayrollInput in = AutoInput();
  PayrollResult r;
  r.fields.gross = 1900;
  r.fields.benefits_in_kind = 100;
  r.fields.sv_free_total = 300;
  ApplyReducedUnemployment(TaxYear2020(), in, r);
  EXPECT_EQ(Shown(r.fields.ampfg_base), "1700,00");
  EXPECT_EQ(r.fields.ampfg_group, "N25a");
  EXPECT_EQ(Shown(r.fields.ampfg_refund), "-51,00");
}

TEST(ReducedUnemploymentTest, WhenItDoesNotApply) {
  struct Case {
    const char* name;
    PayrollInput in;
    const char* total;
    const char* special_total;
    const char* group;
  };
  PayrollInput before_july_2008 = AutoInput();
  before_july_2008.year = 2008;
  before_july_2008.month = 6;
  PayrollInput a10 = AutoInput();
  a10.boxes.a10 = true;
  PayrollInput excluded = AutoInput("B028");
  PayrollInput manual = AutoInput();
  manual.ampfg_auto = false;
  PayrollInput a15 = AutoInput();
  a15.boxes.a15 = true;
  const Case cases[] = {
      {"before July 2008", before_july_2008, "300,00", "100,00", ""},
      {"A10 ticked", a10, "300,00", "100,00", ""},
      {"excluded group", excluded, "300,00", "100,00", ""},
      {"entered by hand", manual, "280,00", "95,00", "N25c"},
      {"A15 does not count", a15, "255,00", "100,00", "N25a"},
  };
  for (const Case& c : cases) {
    PayrollResult r;
    r.fields.gross = 1500;
    r.fields.sv_employee_total = 300;
    r.fields.sv_employee_special_total = 100;
    // Values in the fields before: kept by hand, cleared by a reset.
    r.fields.ampfg_group = "N25c";
    r.fields.ampfg_refund = -20;
    r.fields.ampfg_special_refund = -5;
    r.fields.ampfg_base = 2000;
    ApplyReducedUnemployment(TaxYear2020(), c.in, r);
    EXPECT_EQ(Shown(r.fields.sv_employee_total), c.total) << c.name;
    EXPECT_EQ(Shown(r.fields.sv_employee_special_total), c.special_total) << c.name;
    EXPECT_EQ(r.fields.ampfg_group, c.group) << c.name;
  }
}

// Special payment 1500: band 3 %, refund -45. With 1000 within and 500
// above the sixth a third of it moves to current pay; with the whole
// special payment within the sixth nothing moves.
TEST(ReducedUnemploymentTest, SpecialPaymentRefundAndTheExcessShare) {
  struct Case {
    long double within;
    long double above;
    long double special_total;  // before the refund
    const char* total;
    const char* special;
  };
  const Case cases[] = {
      {1500, 0, 256.80L, "300,00", "211,80"},
      {1000, 500, 171.20L, "285,00", "141,20"},
      // Negative special total with nothing within: all of it moves.
      {0, 1500, 0, "255,00", "0,00"},
  };
  for (const Case& c : cases) {
    PayrollInput in = AutoInput();
    in.special_payment = 1500;
    PayrollResult r;
    r.fields.gross = 2500;  // current pay above every band
    r.fields.within_sixth = c.within;
    r.fields.above_sixth = c.above;
    r.fields.sv_employee_total = 300;
    r.fields.sv_employee_special_total = c.special_total;
    ApplyReducedUnemployment(TaxYear2020(), in, r);
    EXPECT_EQ(r.fields.ampfg_special_group, "N25a");
    EXPECT_EQ(Shown(r.fields.ampfg_special_refund), "-45,00");
    EXPECT_EQ(Shown(r.fields.sv_employee_total), c.total) << c.within;
    EXPECT_EQ(Shown(r.fields.sv_employee_special_total), c.special) << c.within;
  }
}

// The band follows the base before part-time retirement, the refund the
// reduced pay; the window marks the fields and shows the hint.
TEST(ReducedUnemploymentTest, BandFromTheBaseBeforePartTimeRetirement) {
  PayrollInput in = AutoInput();
  in.base_before_part_time = 1800;
  PayrollResult r;
  r.fields.gross = 1500;
  ApplyReducedUnemployment(TaxYear2020(), in, r);
  EXPECT_EQ(Shown(r.fields.ampfg_base), "1800,00");
  EXPECT_EQ(r.fields.ampfg_group, "N25b");
  EXPECT_EQ(Shown(r.fields.ampfg_refund), "-30,00");
  EXPECT_TRUE(r.ampfg_marked);
  EXPECT_EQ(r.messages, std::vector<std::string>{kAmpfgEarlierBaseHint});

  in.base_before_part_time = 2500;
  r = PayrollResult{};
  r.fields.gross = 1500;
  ApplyReducedUnemployment(TaxYear2020(), in, r);
  EXPECT_EQ(r.fields.ampfg_group, "");
  EXPECT_FALSE(r.ampfg_marked);
  EXPECT_TRUE(r.messages.empty());
}

}  // namespace
}  // namespace calc
