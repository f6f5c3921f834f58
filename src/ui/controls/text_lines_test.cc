#include "ui/controls/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui {
namespace {

// A list made in parts is one list: lines are found across the parts,
// empty parts are skipped, and lines added later follow the last part.
TEST(TextLinesTest, PartsTakenOverAreOneList) {
  TextLines lines{"a", ""};
  TextLines empty;
  TextLines second;
  second.AddFromCp1252("J\xE4nner \x80");
  second.Add("c");
  lines.Append(std::move(empty));
  lines.Append(std::move(second));
  lines.Append(TextLines{"d"});
  lines.Add("e");
  EXPECT_EQ(lines.Strings(), (std::vector<std::string>{"a", "", "Jänner €", "c", "d", "e"}));
  EXPECT_EQ(lines[2], "Jänner €");
  EXPECT_EQ(lines[4], "d");
  EXPECT_EQ(lines.Find("e"), 5);
  EXPECT_EQ(lines.Find(""), 1);
  EXPECT_EQ(lines.Find("f"), -1);
  EXPECT_EQ(lines, (TextLines{"a", "", "Jänner €", "c", "d", "e"}));
  EXPECT_FALSE(lines == (TextLines{"a", "", "Jänner €", "c", "d"}));
  EXPECT_FALSE(lines == (TextLines{"a", "", "Jänner €", "c", "d", "f"}));

  TextLines none;
  none.Append(TextLines{});
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(none, TextLines{});
}

}  // namespace
}  // namespace ui
