/*
 * Checks the field formatters against fixed tables. RoundMoney is also checked against a reference
 * that always reads the third decimal from the decimal text. The tables pin the edge cases:
 * character-counted widths, blanks with fits false, truncation without decimals, the Excel
 * prefixes, both overflow checks, the once-only session date, and exact group codes.
 */
#include "store/record_files/field_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/text/decimal.h"
#include "store/record_files/real6.h"

namespace store {
namespace {

TEST(FieldFormatTest, PadOrCutCountsCharacters) {
  EXPECT_EQ(PadOrCut("Hallo", 3, true, ' '), "Hal");
  EXPECT_EQ(PadOrCut("7", 3, false, '0'), "007");
  EXPECT_EQ(PadOrCut("ab", 4, true, '_'), "ab__");
  EXPECT_EQ(PadOrCut("Jörg", 6, true, ' '), "Jörg  ");
  // Two characters of "Jörg" keep the whole "ö", not a single byte of it.
  EXPECT_EQ(PadOrCut("Jörg", 2, true, ' '), "Jö");
  EXPECT_EQ(PadOrCut("x", 0, true, ' '), "");
}

TEST(FieldFormatTest, TextField) {
  EXPECT_EQ(TextField("a;b", 5), "a,b  ");
  EXPECT_EQ(TextField("", 3), "   ");
  EXPECT_EQ(TextField("Übersiedlung", 4), "Über");
}

TEST(FieldFormatTest, NumericFields) {
  struct Case {
    long double value;
    int decimals;
    int width;
    const char* text;
    bool fits;
  };
  // All digits of -1234 fit at width 4, but there is no zero left for the minus, so it fails like
  // 12345, whose digits do not fit. 0.005 at 2 decimals rounds up to one cent.
  const Case cases[] = {
      {-5, 0, 4, "-005", true},      {-1234, 0, 4, "    ", false},  {12345, 0, 4, "    ", false},
      {12.5L, 2, 6, "001250", true}, {12.999L, 0, 4, "0012", true},  // truncated, not rounded
      {0.005L, 2, 3, "001", true},   {-0.5L, 2, 5, "-0050", true},  {0, 2, 3, "000", true},
  };
  for (const auto& c : cases) {
    const FixedText f = NumericField(c.value, c.decimals, c.width);
    EXPECT_EQ(f.text, c.text) << static_cast<double>(c.value);
    EXPECT_EQ(f.fits, c.fits) << static_cast<double>(c.value);
  }
  EXPECT_EQ(UnsignedNumericField(-5, 0, 4).text, "0005");
  EXPECT_EQ(UnsignedNumericField(-1234, 0, 4).text, "1234");
}

TEST(FieldFormatTest, ReportNumberColumn) {
  EXPECT_EQ(ReportNumberColumn(3.5L, 2, 10, false).text, "      3,50");
  EXPECT_EQ(ReportNumberColumn(-3.5L, 2, 10, false).text, "     -3,50");
  // The two ';' come on top of the 25 padded characters.
  EXPECT_EQ(ReportNumberColumn(3.5L, 2, 25, true).text, ";;" + std::string(21, ' ') + "3,50");
  EXPECT_EQ(ReportNumberColumn(3.5L, 2, 10, true).text, ";      3,50");
  EXPECT_EQ(ReportNumberColumn(3.5L, 2, 31, true).text.substr(0, 4), ";;; ");
  const FixedText wide = ReportNumberColumn(123456.789L, 2, 6, false);
  EXPECT_FALSE(wide.fits);
  EXPECT_EQ(wide.text, "123456,79");
}

TEST(FieldFormatTest, RoundMoneyTable) {
  struct Case {
    long double in;
    long double out;
  };
  const Case cases[] = {
      {12.345L, 12.35L}, {0.125L, 0.13L},    {-2.005L, -2.01L}, {12.344L, 12.34L},
      {12.346L, 12.35L}, {-7.4449L, -7.44L}, {1000, 1000},      {0, 0},
  };
  for (const auto& c : cases) {
    auto r = RoundMoney(c.in);
    ASSERT_TRUE(r.ok());
    EXPECT_NEAR(static_cast<double>(*r), static_cast<double>(c.out), 1e-9)
        << static_cast<double>(c.in);
  }
  // 21474836.48 * 100 is 2147483648, which the first check refuses before any rounding.
  EXPECT_FALSE(RoundMoney(21474836.48L * 100).ok());
  // 21474836.48 itself passes the first check and fails on its 2147483648 cents.
  EXPECT_FALSE(RoundMoney(21474836.48L).ok());
}

// The rounding reads the third decimal off the decimal text only near a
// tie of the fourth; everywhere it must round as the text says: on and
// next to the ties, for products and quotients as the settlement makes
// them, at every magnitude.
TEST(FieldFormatTest, RoundMoneyRoundsAsTheDecimalTextSays) {
  // The reference takes the slow text path every time, while RoundMoney takes it only near a half.
  // Agreement therefore shows that the arithmetic shortcut reads the same digit.
  const auto by_text = [](long double x) {
    const std::string f = platform::FormatFixed(std::fabs(x - std::trunc(x)), 4, ',', 12);
    if (f[4] == '5') x = RoundToReal6(x >= 0 ? x + 0.001L : x - 0.001L);
    return RoundToReal6(std::nearbyint(x * 100.0L) * 0.01L);
  };
  std::mt19937_64 random(5);
  // Units of 1/100000 up to ±2e12 give values up to ±20 million with five decimals. Their cents
  // stay below 2^31, so every value must round without failing.
  std::uniform_int_distribution<std::int64_t> units(-2'000'000'000'000, 2'000'000'000'000);
  std::vector<long double> values;
  for (int i = 0; i < 20000; ++i) {
    const long double a = static_cast<long double>(units(random)) / 100000;
    values.insert(values.end(), {a, a * 0.183L, a / 7, a * 1.53L / 100, RoundToReal6(a)});
    // On ties of the third and fourth decimal and a hair beside them.
    const long double tie = std::trunc(a) + static_cast<long double>(i % 2000) / 2000;
    // The fraction steps by 0.0005, so each tie of the fourth decimal, such as .1235, comes up.
    // Adding 0.00005 lands on a half of the fifth decimal.
    values.insert(values.end(), {tie, tie + 1e-9L, tie - 1e-9L, tie + 0.00005L});
  }
  for (const long double value : values) {
    const auto rounded = RoundMoney(value);
    ASSERT_TRUE(rounded.ok()) << static_cast<double>(value);
    // Exact equality is used, not a tolerance, because both paths end in RoundToReal6 of a cent
    // count.
    ASSERT_EQ(*rounded, by_text(value)) << static_cast<double>(value);
  }
}

TEST(FieldFormatTest, SessionDateIsEmptyUntilFixedAndThenStays) {
  SessionDate session;
  EXPECT_EQ(session.Stamp(), "");
  platform::DateTime d{2020, 3, 7};
  session.Fix(d);
  EXPECT_EQ(session.Stamp(), "07032020");
  session.Fix({2021, 1, 1});
  EXPECT_EQ(session.Stamp(), "07032020");
}

TEST(FieldFormatTest, ClockStamps) {
  // One fixed instant serves all four stamps, so the zero padding shows in every field, with 8
  // giving "08".
  platform::FixedClock clock({2020, 1, 9, 8, 5, 3});
  EXPECT_EQ(DateStampYMD(clock), "20200109");
  EXPECT_EQ(TimeStampHMS(clock), "080503");
  EXPECT_EQ(DateStampIso(clock), "2020-01-09");
  EXPECT_EQ(TimeStampColon(clock), "08:05:03");
}

TEST(FieldFormatTest, ContributionGroupClass) {
  EXPECT_EQ(ContributionGroupClass("B040"), 2);
  EXPECT_EQ(ContributionGroupClass("B156"), 2);
  EXPECT_EQ(ContributionGroupClass("B044"), 1);
  EXPECT_EQ(ContributionGroupClass("B155"), 1);
  EXPECT_EQ(ContributionGroupClass("B001"), 0);
  EXPECT_EQ(ContributionGroupClass("B040 "), 0);
  EXPECT_EQ(ContributionGroupClass(""), 0);
}

}  // namespace
}  // namespace store
