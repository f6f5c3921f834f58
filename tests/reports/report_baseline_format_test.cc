// The baseline notation itself: expected sections for any file a run
// writes, and the request keys of writers that stamp the date.
#include <gtest/gtest.h>

#include "testing/report_baseline.h"

namespace {

// Each expected section belongs to the run opened by the [request] before it. Its lines keep the
// notation's end markers: a line written with CR LF ends in "|", and a last line with no line
// ending ends in a backslash. The NotateReport check at the end traces "00ab\r\n99cd" to exactly
// those two lines.
TEST(ReportBaselineFormatTest, ExpectedSectionsNameTheFileTheyHold) {
  const auto baseline = testing_support::ParseReportBaseline(
      "[request]\n"
      "routine x\n"
      "[expected tarv.doc]\n"
      "Seite 1|\n"
      "<FF>Seite 2|\n"
      "[expected ELDA/ACME-2020-0303.mBGM]\n"
      "00ab|\n"
      "99cd\\\n");
  ASSERT_TRUE(baseline) << baseline.message();
  ASSERT_EQ(baseline->runs.size(), 1u);
  const auto& expected = baseline->runs[0].expected;
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(expected[0].name, "tarv.doc");
  EXPECT_EQ(expected[0].lines, (std::vector<std::string>{"Seite 1|", "<FF>Seite 2|"}));
  EXPECT_EQ(expected[1].name, "ELDA/ACME-2020-0303.mBGM");
  EXPECT_EQ(expected[1].lines, (std::vector<std::string>{"00ab|", "99cd\\"}));
  // A written file in the same notation compares line by line.
  EXPECT_EQ(testing_support::NotateReport("00ab\r\n99cd"), expected[1].lines);
}

// An [expected] header without a file name is refused. So is an expected section that comes before
// any [request] has opened a run.
TEST(ReportBaselineFormatTest, ExpectedSectionWithoutNameOrRunIsRefused) {
  EXPECT_FALSE(testing_support::ParseReportBaseline("[request]\n[expected]\n"));
  EXPECT_FALSE(testing_support::ParseReportBaseline("[expected tarv.doc]\n"));
}

// Three [request] headers make three runs. The first has no keys, so it gets the parser's fixed
// default moment. The second takes its day and time from its keys, and its session falls back to
// that day written as two-digit day, two-digit month and four-digit year. The third keeps the
// session it names.
TEST(ReportBaselineFormatTest, DayTimeAndSessionOfARun) {
  const auto baseline = testing_support::ParseReportBaseline(
      "[request]\n"
      "[request]\n"
      "today 2020-03-31\n"
      "time 14:05:09\n"
      "[request]\n"
      "today 2021-01-04\n"
      "session 02012021\n");
  ASSERT_TRUE(baseline) << baseline.message();
  const auto& runs = baseline->runs;
  const platform::DateTime first = runs[0].Now();
  EXPECT_EQ((std::vector<int>{first.year, first.month, first.day, first.hour, first.minute}),
            (std::vector<int>{2020, 6, 15, 9, 0}));
  const platform::DateTime second = runs[1].Now();
  EXPECT_EQ((std::vector<int>{second.year, second.month, second.day, second.hour, second.minute,
                              second.second, second.weekday}),
            (std::vector<int>{2020, 3, 31, 14, 5, 9, 2}));
  EXPECT_EQ(runs[1].Session(), "31032020");
  EXPECT_EQ(runs[2].Session(), "02012021");
}

}  // namespace
