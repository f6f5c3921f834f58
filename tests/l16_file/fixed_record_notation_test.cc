/*
 * Checks the helpers that turn the fixed-record notation of the expected files into bytes, and
 * that locate the first difference between two such byte strings by record and position.
 */
#include "testing/fixed_record_notation.h"

#include <gtest/gtest.h>

namespace testing_support {
namespace {

TEST(FixedRecordNotationTest, RecordsOfBlanksWithTheirTextsJoinedByCrLf) {
  const auto bytes = ExpandFixedRecords(
      "# a comment\n"
      "record 6\n"
      "1 ab\n"
      "5  ä\n"
      "\n"
      "record 3\n"
      "3 z\n");
  ASSERT_TRUE(bytes) << bytes.message();
  // Six blanks, "ab" at 1–2, " ä" at 5–6 (ä as the one byte E4), then CR LF and record 3 with z at
  // 3.
  EXPECT_EQ(*bytes, "ab   \xE4\r\n  z");
}

TEST(FixedRecordNotationTest, SlipsAreRefused) {
  for (const char* notation :
       {"1 a\n", "record 3\n3 ab\n", "record 4\n1 abc\n3 x\n", "record 4\nx y\n", "record\n"}) {
    EXPECT_FALSE(ExpandFixedRecords(notation)) << notation;
  }
}

TEST(FixedRecordNotationTest, FirstDifferenceNamesRecordAndPosition) {
  EXPECT_EQ(FirstDifference("ab\r\ncdef", "ab\r\ncdxf"),
            "Satz 2, Stelle 3: erwartet \"ef\", erhalten \"xf\"");
  EXPECT_EQ(FirstDifference("ab", "ab\r\ncd"), "1 Sätze erwartet, 2 erhalten");
  EXPECT_EQ(FirstDifference("ab", "ab"), "");
}

}  // namespace
}  // namespace testing_support
