/*
 * Checks that tabs and line ends go at both ends while inner blanks and "ä" stay.
 */
#include "platform/text/trim.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(TrimTest, RemovesBlanksAndControlCharactersAtBothEnds) {
  EXPECT_EQ(Trim(" \t Jänner 2\r\n"), "Jänner 2");
  EXPECT_EQ(Trim("  "), "");
  EXPECT_EQ(Trim("a  b"), "a  b");
}

}  // namespace
}  // namespace platform
