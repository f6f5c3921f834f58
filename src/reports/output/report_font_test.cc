/*
 * Checks how the font file's bytes become a name, that saving and loading round-trip through the
 * real file, and which size box texts are accepted.
 */
#include "reports/output/report_font.h"

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"

namespace reports {
namespace {

TEST(ReportFontTest, LastPieceOfTheFileIsTheFontName) {
  const std::pair<std::string, std::string> cases[] = {
      {"Courier New", "Courier New"},
      {"Courier New;", "Courier New"},
      {"Courier New;Lucida Console", "Lucida Console"},
      {"", ""},
      {"Courier New\r\n", "Courier New"},
      {"Sch\xF6n", "Schön"},
  };
  // The input bytes are streamed on failure so that the failing case can be identified.
  for (const auto& [bytes, name] : cases) EXPECT_EQ(ParseReportFont(bytes), name) << bytes;
}

TEST(ReportFontTest, FileHoldsTheBareNameAndMissingFileGivesNothing) {
  testing_support::TempDataDir dir;
  // A missing file is a successful load, not an error, and the value it gives is nullopt.
  ASSERT_TRUE(LoadReportFont(dir.fs()).ok());
  EXPECT_EQ(*LoadReportFont(dir.fs()), std::nullopt);
  ASSERT_TRUE(SaveReportFont(dir.fs(), "Lucida Console"));
  // The file holds the name alone, with no ";" or line end.
  EXPECT_EQ(dir.Read("BerichtFont.dat"), "Lucida Console");
  EXPECT_EQ(*LoadReportFont(dir.fs()), "Lucida Console");
}

TEST(ReportFontTest, SizeBoxAcceptsWholeNumbersSixToEighteen) {
  // "8,5" fails as a non-integer, and "-8" and "5" fail as below the minimum.
  const std::pair<std::string, std::optional<int>> cases[] = {
      {"6", 6},
      {"18", 18},
      {" 10 ", 10},
      {"5", std::nullopt},
      {"19", std::nullopt},
      {"8,5", std::nullopt},
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"-8", std::nullopt},
  };
  for (const auto& [text, size] : cases) EXPECT_EQ(ParseReportFontSize(text), size) << text;
}

}  // namespace
}  // namespace reports
