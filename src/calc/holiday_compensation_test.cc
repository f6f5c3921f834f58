/*
 * Tests the leave compensation with worked cases, its two error paths, the transfer into the
 * window's fields, the rules for the divisor-days text and the window's day proposals. Results are
 * compared as two-decimal text with a decimal comma, as FormatFixed gives them here.
 */
#include "calc/holiday_compensation.h"

#include <gtest/gtest.h>

#include "platform/text/decimal.h"

namespace calc {
namespace {

std::string Cents(long double value) { return platform::FormatFixed(value, 2); }

TEST(HolidayCompensationTest, Results) {
  struct Case {
    HolidayCompensationInput in;
    const char* aliquot;
    const char* remaining;
    const char* current;
    const char* special;
    const char* total;
    bool cleared;
  };
  // Inputs follow the field order of HolidayCompensationInput: entitlement, days in year, calendar
  // days, leave taken, monthly pay, special payments, divisor days.
  const Case cases[] = {
      // 25 / 365 x 180 = 12,328..; 2200 / 22 x 12,33; 4400 x 1/12 / 22 x 12,33.
      {{25, 365, 180, 0, 2200, 4400, 22}, "12,33", "12,33", "1233,00", "205,50", "1438,50", false},
      // The rounded remaining days carry on: 30 / 366 x 100 = 8,1967 -> 8,20 - 3.
      {{30, 366, 100, 3, 2600, 5200, 26}, "8,20", "5,20", "520,00", "86,67", "606,67", false},
      // More leave taken than earned: both parts negative, all three 0.
      {{25, 365, 90, 10, 2200, 4400, 22}, "6,16", "-3,84", "0,00", "0,00", "0,00", true},
      // Only one part negative clears all three as well.
      {{25, 365, 180, 0, -100, 4400, 22}, "12,33", "12,33", "0,00", "0,00", "0,00", true},
      {{25, 365, 0, 0, 2200, 4400, 22}, "0,00", "0,00", "0,00", "0,00", "0,00", false},
  };
  // The last case, with 0 calendar days, gives zeros everywhere without clearing, because 0 is not
  // below 0.
  for (const Case& c : cases) {
    const auto r = CalculateHolidayCompensation(c.in);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(Cents(r->aliquot_entitlement), c.aliquot) << c.aliquot;
    EXPECT_EQ(Cents(r->remaining_days), c.remaining) << c.aliquot;
    EXPECT_EQ(Cents(r->current_pay_part), c.current) << c.aliquot;
    EXPECT_EQ(Cents(r->special_payment_part), c.special) << c.aliquot;
    EXPECT_EQ(Cents(r->total), c.total) << c.aliquot;
    EXPECT_EQ(r->cleared, c.cleared) << c.aliquot;
  }
}

TEST(HolidayCompensationTest, ZeroDivisorsGiveAMessage) {
  // Only the days-in-year message is compared as text; a zero divisor is checked only as a
  // failure.
  const auto no_year = CalculateHolidayCompensation({25, 0, 180, 0, 2200, 4400, 22});
  ASSERT_FALSE(no_year.ok());
  EXPECT_EQ(no_year.message(), kNoDaysInYearText);
  EXPECT_FALSE(CalculateHolidayCompensation({25, 365, 180, 0, 2200, 4400, 0}).ok());
}

TEST(HolidayCompensationTest, Transfer) {
  HolidayCompensation result;
  result.current_pay_part = 1233;
  result.special_payment_part = 205.5L;
  result.total = 1438.5L;
  // Allowance 100 + 1233 and special payment 50.25 + 205.50.
  const auto t = TransferHolidayCompensation(result, 100, 50.25L);
  ASSERT_TRUE(t.has_value());
  EXPECT_EQ(Cents(t->allowance), "1333,00");
  EXPECT_EQ(Cents(t->special_payment), "255,75");
  // 1233 x 1/3 - 1233 x 1/6 = 411 - 205,50.
  EXPECT_EQ(Cents(t->sixth_reduction), "205,50");

  // An exact 0 total stops the transfer, even though both parts here are not 0.
  result.total = 0;
  EXPECT_FALSE(TransferHolidayCompensation(result, 100, 50).has_value());
}

TEST(HolidayCompensationTest, DivisorDays) {
  struct Entitlement {
    const char* text;
    const char* divisor;  // nullptr: no proposal
  };
  // Only the four exact texts give a proposal. "30,0", a leading blank and the empty text give
  // none.
  const Entitlement entitlements[] = {{"30", "26"},     {"30,00", "26"}, {"25", "22"},
                                      {"25,00", "22"},  {"28", nullptr}, {"30,0", nullptr},
                                      {" 25", nullptr}, {"", nullptr}};
  for (const Entitlement& e : entitlements) {
    const auto d = DivisorDaysForEntitlement(e.text);
    EXPECT_EQ(d.has_value(), e.divisor != nullptr) << e.text;
    if (d && e.divisor) {
      EXPECT_EQ(*d, e.divisor) << e.text;
    }
  }

  struct Exit {
    const char* typed;
    const char* kept;
    bool implausible;
  };
  // Only digits survive, so "2a6" becomes 26 and "-5" becomes 5. Empty or zero text becomes a
  // flagged 1, and a number too large to parse is kept but flagged.
  const Exit exits[] = {
      {"22", "22", false},  {"31", "31", false}, {"32", "32", true},
      {"40", "40", true},   {"0", "1", true},    {"", "1", true},
      {"2a6", "26", false}, {"-5", "5", false},  {"99999999999", "99999999999", true}};
  for (const Exit& e : exits) {
    const DivisorDaysExit out = LeaveDivisorDays(e.typed);
    EXPECT_EQ(out.text, e.kept) << e.typed;
    EXPECT_EQ(out.implausible, e.implausible) << e.typed;
  }
  // Only the digits count: "0,0" reads as 00 and needs the reset, while "0,5" reads as 05 and does
  // not.
  EXPECT_TRUE(DivisorDaysNeedReset("0"));
  EXPECT_TRUE(DivisorDaysNeedReset("x"));
  EXPECT_TRUE(DivisorDaysNeedReset("0,0"));
  EXPECT_FALSE(DivisorDaysNeedReset("0,5"));
  EXPECT_FALSE(DivisorDaysNeedReset("22"));
}

TEST(HolidayCompensationTest, ProposalsOfTheEmployeeWindow) {
  // A common year whatever the year: February has 28 days.
  const int expected[] = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
  for (int month = 1; month <= 12; ++month) {
    EXPECT_EQ(CalendarDaysToMonthEnd(month), expected[month - 1]) << month;
  }
  // Months outside 1..12 give nothing instead of an entry from the table.
  EXPECT_FALSE(CalendarDaysToMonthEnd(0).has_value());
  EXPECT_FALSE(CalendarDaysToMonthEnd(13).has_value());

  EXPECT_EQ(Cents(LeaveTakenProposal(25, 77)), "15,00");
  EXPECT_EQ(Cents(LeaveTakenProposal(25, 0)), "25,00");
  // 100 x 0.12987… = 12.987, and 30 - 12.987 = 17.013, shown as 17,01.
  EXPECT_EQ(Cents(LeaveTakenProposal(30, 100)), "17,01");  // 30 - 12,987
}

}  // namespace
}  // namespace calc
