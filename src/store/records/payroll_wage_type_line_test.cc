/*
 * Checks the 50-character slot both ways: packing pads or cuts each part to its column, and
 * unpacking trims, cleans and fills in defaults for full, short and non-ASCII slots.
 */
#include "store/records/payroll_wage_type_line.h"

#include <gtest/gtest.h>

namespace store {
namespace {

TEST(WageTypeLineTest, PacksToFixedColumns) {
  struct Case {
    WageTypeLine line;
    std::string packed;
  };
  // The second case shows cutting: code 1234 keeps 123, quantity 123456789 keeps 12345678, the
  // text keeps its first 25 characters with each umlaut counted as one, and the rate keeps
  // 1,234567. Empty parts give 44 blanks before the flags.
  const Case cases[] = {
      {{"5", "10", "Zulage", "12,5", true, true, false},
       "  5      10Zulage                       12,5110   "},
      {{"1234", "123456789", "Überstundenpauschale für Jänner", "1,23456789", false, false, true},
       "12312345678Überstundenpauschale für 1,234567001   "},
      {{"", "", "", "", false, false, false}, std::string(44, ' ') + "000   "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PackWageTypeLine(c.line), c.packed);
  }
}

TEST(WageTypeLineTest, UnpacksCleanedParts) {
  struct Case {
    std::string slot;
    WageTypeLine line;
  };
  // Slots given by their columns: code 3, quantity 8, text 25, rate 8,
  // flags 3, blanks 3.
  const Case cases[] = {
      {std::string("  5") + "      10" + "Zulage                   " + "    12,5" + "110" + "   ",
       {"5", "10", "Zulage", "12,5", true, true, false}},
      {std::string(" 7a") + "     10-" + "  Fahrtkosten Ö          " + "       -" + "001" + "   ",
       {"7", "10", "Fahrtkosten Ö", "0", false, false, true}},
      {std::string("   ") + "       -" + "Text                     " + "       ." + "111" + "   ",
       {"0", "0", "Text", "0", true, true, true}},
      {std::string("  9") + "   1,5--" + "                         " + " x 2,5 %" + "1",
       {"9", "1,5-", "", "2,5", false, false, false}},
      {"  5      10Zulage", {"5", "10", "", "0", false, false, false}},
      {"42", {"0", "0", "", "0", false, false, false}},
      // Umlauts are one character each, wherever they stand.
      {std::string("  5") + "      10" + "Übstd Zuschläge für Jän  " + "    12,5" + "110" + "   ",
       {"5", "10", "Übstd Zuschläge für Jän", "12,5", true, true, false}},
      {std::string("  1") + "       2" + std::string(25, 'x') + "       3" + "1ä1",
       {"1", "2", std::string(25, 'x'), "3", false, false, false}},
      {"  5ä", {"5", "0", "", "0", false, false, false}},
      {"", {"0", "0", "0", "0", false, false, false}},
  };
  // Streaming the slot makes a failing case name its input.
  for (const auto& c : cases) {
    EXPECT_EQ(UnpackWageTypeLine(c.slot), c.line) << c.slot;
  }
}

}  // namespace
}  // namespace store
