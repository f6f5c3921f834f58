/*
 * Tests the children list through the report file: its HTML copy keeps line breaks and umlauts,
 * and a damaged or held children file leaves only the title and reports why.
 */
#include "reports/lists/children_text_report.h"

#include <gtest/gtest.h>

#include "reports/output/report_copies.h"
#include "reports/output/report_text_writer.h"
#include "store/record_files/record_file.h"
#include "store/records/child_record.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using store::StoreStatus;

// A child of parent 5 with umlauts in both names and a full-bonus range, to show text passing into
// the HTML.
store::ChildRecord Child() {
  store::ChildRecord c;
  c.id = 3;
  c.fam_name = "Öztürk";
  c.vorname = "Ümit";
  c.parent_pers_nr = 5;
  c.full_bonus_begin = "3";
  c.full_bonus_end = "12";
  return c;
}

TEST(ChildrenTextReportTest, HtmlCopyOfTheListKeepsItsLinesAndUmlauts) {
  testing_support::TempDataDir dir;
  dir.Write("DEMO.KIN", store::EncodeChildRecord(Child()));
  ASSERT_TRUE(ChildrenTextReport(dir.fs(), "DEMO", 0).done());
  // In the HTML copy, blanks become &nbsp; and each line ends with CR, <BR> and LF.
  const std::string html = DataModuleHtmlCopy(dir.Read(kReportFileName));
  const std::string expected_start =
      "<FONT FACE=\"Courier New\"><FONT SIZE=-1>"
      "KINDER-DATEN&nbsp;von&nbsp;DEMO\r<BR>\n" +
      std::string(70, '-') + "\r<BR>\n" +
      "Personalnummer:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
      "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;5\r<BR>\n";
  // The parent number is padded to six characters, so five &nbsp; precede it after the label's own
  // blanks.
  EXPECT_EQ(html.substr(0, expected_start.size()), expected_start);
  // The umlauts of the fixture name appear as the single bytes spelled out here.
  EXPECT_NE(html.find("Familienname:&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"
                      "\xD6zt\xFCrk\r<BR>\n"),
            std::string::npos);
  EXPECT_NE(html.find("Beginn&nbsp;ganzer&nbsp;FABO:&nbsp;&nbsp;&nbsp;3&nbsp;-&nbsp;Ende&nbsp;"
                      "ganzer&nbsp;FABO:&nbsp;12\r<BR>\n"),
            std::string::npos);
  // The last line, the empty one after the block, ends with a line break too.
  EXPECT_EQ(html.substr(html.size() - 6), "\r<BR>\n");
}

TEST(ChildrenTextReportTest, DamagedOrHeldFileLeavesTheTitleAndSaysWhy) {
  testing_support::TempDataDir dir;
  // One extra byte makes the file damaged, which ends the report as failed.
  dir.Write("DEMO.KIN", store::EncodeChildRecord(Child()) + "x");
  const auto damaged = ChildrenTextReport(dir.fs(), "DEMO", 0);
  EXPECT_EQ(damaged.status, StoreStatus::kFailed);
  EXPECT_EQ(damaged.messages, std::vector<std::string>{store::DamagedFileText("DEMO.KIN", 2420)});
  // Only the title, ending in CR LF, is left in the report.
  EXPECT_EQ(dir.Read(kReportFileName), "KINDER-DATEN von DEMO\r\n");

  dir.Write("DEMO.KIN", store::EncodeChildRecord(Child()));
  // While the file is held the report gives in-use; the filter on parent 5 makes no difference.
  testing_support::HeldFile held(dir.fs(), "DEMO.KIN");
  const auto in_use = ChildrenTextReport(dir.fs(), "DEMO", 5);
  EXPECT_EQ(in_use.status, StoreStatus::kInUse);
  EXPECT_EQ(in_use.messages, std::vector<std::string>{"Personaldatei wird gerade verwendet"});
  EXPECT_EQ(dir.Read(kReportFileName), "KINDER-DATEN von DEMO\r\n");
}

}  // namespace
}  // namespace reports
