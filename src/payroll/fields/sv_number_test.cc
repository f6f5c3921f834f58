#include "payroll/fields/sv_number.h"

#include <gtest/gtest.h>

namespace payroll {
namespace {

TEST(CheckSvNumberTest, CheckDigitTable) {
  struct Case {
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {"1237010180", true},   // 62 mod 11 = 7
      {"1234010180", false},  // same sum, wrong check digit
      {"1234011380", true},   // replacement month 13: only the digit counts
      {"4329150360", true},   // 108 mod 11 = 9
      {"1080150385", false},  // remainder 10: no digit can match
      {"1089150385", false},
      {"0000010180", true},  // person without a number
      {"00001", true},
      {"0000", true},  // not "longer than 4", but its sum 0 matches
      {"", true},
      {"000", false},
      {"12", false},
      {"1230", true},           // short texts count the positions present
      {"123a010180", false},    // a non-digit check position is refused
      {"1237010180999", true},  // positions beyond 10 are ignored
      {"00ä000", true},         // positions count characters, not bytes
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckSvNumber(c.text), c.accepted) << c.text;
  }
}

TEST(BirthDateFromSvNumberTest, CenturyAndLength) {
  EXPECT_EQ(BirthDateFromSvNumber("1237010180"), 19800101);
  EXPECT_EQ(BirthDateFromSvNumber("1237311229"), 20291231);
  EXPECT_EQ(BirthDateFromSvNumber("1237311230"), 19301231);
  EXPECT_EQ(BirthDateFromSvNumber("123701018"), std::nullopt);
  EXPECT_EQ(BirthDateFromSvNumber("12370101800"), std::nullopt);
}

TEST(ReachedSixtyTest, OnTheBirthday) {
  EXPECT_TRUE(ReachedSixty(20200315, 19600315));
  EXPECT_FALSE(ReachedSixty(20200314, 19600315));
  EXPECT_TRUE(ReachedSixty(20200101, 19591231));
}

}  // namespace
}  // namespace payroll
