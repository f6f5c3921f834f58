// The children module Pelvana driven by uidrive in a data directory: its
// start, its lock, the creation of the children file and the children list
// through the module's report viewer.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/single_instance.h"
#include "testing/report_baseline.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::UidriveSession;

constexpr char kCreated[] =
    "Dialog: tarvello DEMO-Daten wurden angelegt und zur Bearbeitung geöffnet!";

// The children list baseline of the report routines: its children file,
// and the expected report of its first run (all parents).
testing_support::ReportBaseline ChildrenListBaseline() {
  std::ifstream in(std::string(VODRIX_TEST_SOURCE_DIR) +
                       "/tests/fixtures/reports/children_list.base",
                   std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto baseline = testing_support::ParseReportBaseline(text.str());
  EXPECT_TRUE(baseline) << baseline.message();
  return baseline ? *baseline : testing_support::ReportBaseline();
}

// `n` blanks as the HTML copy writes them.
std::string Blanks(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "&nbsp;";
  return out;
}

int CountLines(const std::string& output, const std::string& line) {
  std::istringstream in(output);
  int count = 0;
  for (std::string l; std::getline(in, l);) count += l == line;
  return count;
}

TEST(PelvanaScenarioTest, WithoutArgumentsItSaysWhereToStartItAndEndsWith255) {
  UidriveSession s;
  const auto r = s.Run({"--program", "Pelvana"}, "answer ok\n");
  EXPECT_EQ(r.exit_code, 255) << r.output;
  EXPECT_TRUE(r.HasLine("Dialog: Starten Sie das Daten-Modul bitte in der tarvello Anwendung!"))
      << r.output;
  EXPECT_EQ(r.output.find("Fenster:"), std::string::npos) << r.output;
}

TEST(PelvanaScenarioTest, FirstStartCreatesAnEmptyChildrenFileOnceAndTheNextIsSilent) {
  UidriveSession s;
  const auto first = s.Run({"--program", "Pelvana", "DEMO", "12"}, "answer ok\n");
  ASSERT_EQ(first.exit_code, 0) << first.output;
  EXPECT_EQ(CountLines(first.output, kCreated), 1) << first.output;
  EXPECT_TRUE(first.HasLine("Fenster: PersForm")) << first.output;
  EXPECT_EQ(s.data().Size("DEMO.KIN"), 0);

  const auto next = s.Run({"--program", "Pelvana", "DEMO", "12"}, "");
  ASSERT_EQ(next.exit_code, 0) << next.output;
  EXPECT_EQ(next.output.find("Dialog:"), std::string::npos) << next.output;
  EXPECT_EQ(s.data().Size("DEMO.KIN"), 0);
}

TEST(PelvanaScenarioTest, SecondInstanceEndsWith255AndLeavesTheFirstAlone) {
  UidriveSession s;
  s.data().Write("DEMO.KIN", "");
  platform::SingleInstanceLock first("Kinder-Daten", s.runtime_dir());
  ASSERT_TRUE(*first.Acquire());
  const auto second = s.Run({"--program", "Pelvana", "DEMO", "12"}, "answer ok\n");
  EXPECT_EQ(second.exit_code, 255) << second.output;
  EXPECT_TRUE(second.HasLine("Dialog: Das Datenmodul läuft bereits und kann nicht gleichzeitig "
                             "zwei mal gestartet werden!"))
      << second.output;
  EXPECT_FALSE(second.HasLine("Fenster: PersForm"));
  EXPECT_TRUE(first.held());
}

TEST(PelvanaScenarioTest, ChildrenListGoesThroughTheModulesViewerWithItsHtmlCopy) {
  UidriveSession s;
  const testing_support::ReportBaseline baseline = ChildrenListBaseline();
  testing_support::WriteBaselineFiles(s.data().fs(), baseline);
  s.data().Write("tarvello.csv", "alt");
  const auto r = s.Run({"--program", "Pelvana", "DEMO", "12"},
                       "click PersForm.SpeedButton8\n"
                       "expect DruOptForm.DruckErgebnis Daten-Liste\n"
                       "expect DruOptForm.nurEinePersNrLabel Daten von Personalnummer\n"
                       "click DruOptForm.druckOK\n"
                       "expect DruckShowForm.SchriftgradComboBox 10\n"
                       "expect DruckShowForm.ListBox1 KINDER-DATEN von DEMO\n"
                       "expect DruOptForm.visible 0\n"
                       "close DruckShowForm\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(r.HasLine("Fenster: DruckShowForm")) << r.output;

  ASSERT_FALSE(baseline.runs.empty());
  const auto& expected = baseline.runs[0].expected.at(0);
  ASSERT_EQ(expected.name, "tarv.doc");
  const std::string report = s.data().Read("tarv.doc");
  EXPECT_EQ(testing_support::NotateReport(report), expected.lines);
  EXPECT_EQ(s.data().Read("TARV.TXT"), report);
  EXPECT_EQ(s.data().Read("tarvello.csv"), "alt") << "the modules make no spreadsheet copy";

  const std::string html = s.data().Read("TARV.HTM");
  const std::string start = "<FONT FACE=\"Courier New\"><FONT SIZE=-1>KINDER-DATEN" + Blanks(1) +
                            "von" + Blanks(1) + "DEMO\r<BR>\n" + std::string(70, '-') +
                            "\r<BR>\nPersonalnummer:" + Blanks(12) + "5\r<BR>\n";
  EXPECT_EQ(html.substr(0, start.size()), start);
  EXPECT_NE(html.find("Familienname:" + Blanks(9) + "\xD6zt\xFCrk\r<BR>\n"), std::string::npos);
  EXPECT_EQ(html.substr(html.size() - 6), "\r<BR>\n") << "no closing tags";
}

TEST(PelvanaScenarioTest, ListOfOneParentAndANumberFieldThatIsNoNumber) {
  UidriveSession s;
  const testing_support::ReportBaseline baseline = ChildrenListBaseline();
  testing_support::WriteBaselineFiles(s.data().fs(), baseline);
  const auto r = s.Run({"--program", "Pelvana", "DEMO", "12"},
                       "click PersForm.SpeedButton8\n"
                       "type DruOptForm.nurEinePersNrEdit 1x\n"
                       "click DruOptForm.druckOK\n"
                       "expect-dialog '1x' ist kein gültiger Integerwert\n"
                       "answer ok\n"
                       "expect DruOptForm.visible 1\n"
                       "type DruOptForm.nurEinePersNrEdit 12\n"
                       "click DruOptForm.druckOK\n"
                       "close DruckShowForm\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(testing_support::NotateReport(s.data().Read("tarv.doc")),
            baseline.runs.at(1).expected.at(0).lines);
}

}  // namespace
