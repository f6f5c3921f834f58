/*
 * Drives PresentMissingPayroll through a table of checks, modes and queued dialog answers. Each
 * case checks the texts shown, whether the report is to follow, and the state of any viewer the
 * callback opened. One fixture serves every case, so each case queues its own answers and first
 * clears the shown texts.
 */
#include "reports/check_missing_payroll.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/druck_show_form.h"
#include "reports/show_report_file.h"
#include "store/employer_files.h"
#include "testing/program_fixture.h"

namespace reports {
namespace {

using store::StoreStatus;

TEST(PresentMissingPayrollTest, QuestionListAndAllClear) {
  const std::string question = "HINWEIS: Für die Dienstnehmer mit Personal Nr.: 3, 7,  ...";
  const std::vector<MissingEmployee> two = {{3, "Gruber", ""}, {7, "Huber", ""}};
  const std::string damaged = "Die Datei \"ACME.ABR\" ist beschädigt";
  // kNone means the callback was never called; kClosed means it opened a viewer that is hidden at
  // the end; kOpen means the viewer stayed visible.
  enum Viewer { kNone, kClosed, kOpen };
  struct Case {
    const char* name;
    MissingPayrollCheck check;
    MissingPayrollMode mode;
    std::vector<std::string> answers;
    std::vector<std::string> shown;
    Viewer viewer;
    bool report_follows;
  };
  const auto before = MissingPayrollMode::kBeforeReport;
  const auto alone = MissingPayrollMode::kStandAlone;
  // Before a report, an empty list and files in use show nothing and let the report follow; a
  // failed check shows its message and stops the report. Stand-alone, the same states show a text
  // that needs "ok". With the list wanted before a report, kCloseListText follows the question and
  // the viewer ends hidden.
  const Case cases[] = {
      {"list, then the report",
       {StoreStatus::kDone, {}, two, question},
       before,
       {"yes", "ok"},
       {question, kCloseListText},
       kClosed,
       true},
      {"list of the window's check",
       {StoreStatus::kDone, {}, two, question},
       alone,
       {"yes"},
       {question},
       kOpen,
       true},
      {"list not wanted",
       {StoreStatus::kDone, {}, two, question},
       before,
       {"no"},
       {question},
       kNone,
       true},
      {"nobody missing, window",
       {StoreStatus::kDone, {}, {}, question},
       alone,
       {"ok"},
       {kAllPayrollsPresentText},
       kNone,
       true},
      {"nobody missing, report",
       {StoreStatus::kDone, {}, {}, question},
       before,
       {},
       {},
       kNone,
       true},
      {"files in use, window",
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}, {}, ""},
       alone,
       {"ok"},
       {store::kPayrollFileInUseText},
       kNone,
       true},
      {"files in use, report",
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}, {}, ""},
       before,
       {},
       {},
       kNone,
       true},
      {"damaged file, report",
       {StoreStatus::kFailed, {damaged}, {}, ""},
       before,
       {"ok"},
       {damaged},
       kNone,
       false},
  };
  testing_support::ProgramFixture fixture;
  ReportViewerHost& program = fixture.viewers();
  for (const Case& c : cases) {
    // Answers are queued before the call, and AllAnswersUsed then proves none are left over for
    // the next case.
    for (const std::string& answer : c.answers) fixture.dialogs().Queue(answer);
    fixture.dialogs().ClearShown();
    TDruckShowForm* viewer = nullptr;
    // The callback records the viewer it opens, so the checks below see whether
    // PresentMissingPayroll called it.
    const bool follows = PresentMissingPayroll(fixture.dialogs(), c.check, c.mode, [&] {
      viewer = ShowReportFile(program);
      return viewer;
    });
    EXPECT_EQ(follows, c.report_follows) << c.name;
    EXPECT_EQ(fixture.dialogs().Texts(), c.shown) << c.name;
    EXPECT_TRUE(fixture.dialogs().AllAnswersUsed()) << c.name;
    // A viewer must exist exactly when the case expects one, and only then are its state and font
    // checked.
    ASSERT_EQ(viewer != nullptr, c.viewer != kNone) << c.name;
    if (viewer == nullptr) continue;
    EXPECT_EQ(viewer->visible(), c.viewer == kOpen) << c.name;
    // An opened viewer must use font size 10 in both its report and its size combo box.
    EXPECT_EQ(viewer->report_font_size(), 10) << c.name;
    EXPECT_EQ(viewer->SchriftgradComboBox.Text(), "10") << c.name;
  }
}

}  // namespace
}  // namespace reports
