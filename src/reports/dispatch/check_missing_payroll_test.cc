/*
 * Tests PresentMissingPayroll against a table of check results, modes and queued dialog answers.
 * It also tests CheckMissingPayroll against a disk that fails at successive steps. The dialog
 * fixture supplies the answers and records the texts shown, and the viewer lambda records what
 * ShowReportFile returned. Each case then checks the return value, the texts, the use of every
 * answer and the viewer's state.
 */
#include "reports/dispatch/check_missing_payroll.h"

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/file_errors.h"
#include "reports/output/report_text_writer.h"
#include "reports/windows/druck_show_form.h"
#include "reports/windows/show_report_file.h"
#include "store/data_folder/employer_files.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using store::StoreStatus;

TEST(PresentMissingPayrollTest, QuestionListAndAllClear) {
  // Only passed through: the text shown is whatever question the check carries.
  const std::string question = "HINWEIS: Für die Dienstnehmer mit Personal Nr.: 3, 7,  ...";
  const std::vector<MissingEmployee> two = {{3, "Gruber", ""}, {7, "Huber", ""}};
  const std::string damaged = "Die Datei \"ACME.ABR\" ist beschädigt";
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
  // Each row queues the answers in the order the dialogs ask for them. A case whose dialogs ask
  // nothing queues none, and AllAnswersUsed fails if an answer is left over.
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
  // One fixture serves every case; ClearShown resets the recorded texts before each one.
  testing_support::ProgramFixture fixture;
  ReportViewerHost& program = fixture.viewers();
  for (const Case& c : cases) {
    for (const std::string& answer : c.answers) fixture.dialogs().Queue(answer);
    fixture.dialogs().ClearShown();
    TDruckShowForm* viewer = nullptr;
    const bool follows = PresentMissingPayroll(fixture.dialogs(), c.check, c.mode, [&] {
      viewer = ShowReportFile(program);
      return viewer;
    });
    EXPECT_EQ(follows, c.report_follows) << c.name;
    EXPECT_EQ(fixture.dialogs().Texts(), c.shown) << c.name;
    EXPECT_TRUE(fixture.dialogs().AllAnswersUsed()) << c.name;
    // The lambda leaves viewer null unless it was called, so only an opened viewer is checked
    // further.
    ASSERT_EQ(viewer != nullptr, c.viewer != kNone) << c.name;
    if (viewer == nullptr) continue;
    EXPECT_EQ(viewer->visible(), c.viewer == kOpen) << c.name;
    // Font size 10 is set on every viewer shown, whether it was closed afterwards or left open.
    EXPECT_EQ(viewer->report_font_size(), 10) << c.name;
    EXPECT_EQ(viewer->SchriftgradComboBox.Text(), "10") << c.name;
  }
}

// A long list is written while it is made; a disk that fails at any of its
// writes is said in the words of every failed report write, after the
// check's own messages, and the file keeps the start of the list.
TEST(CheckMissingPayrollTest, ALongListThatFailsToBeWrittenLeavesItsStart) {
  testing_support::TempDataDir dir;
  std::vector<store::EmployeeRecord> employees;
  // One payroll for employee 1 in 3/2020 leaves 5999 of the 6000 employees missing for that month.
  for (int n = 1; n <= 6000; ++n) employees.push_back(testing_support::SampleEmployee(n));
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", employees);
  const store::PayrollRecord paid[] = {testing_support::SamplePayroll(1, 3, 2020)};
  testing_support::WritePayrollFile(dir.fs(), "ACME", paid);
  const ReportRequest request{"ACME", "ABR", 3, 3, 2020, 0};

  const MissingPayrollCheck whole =
      CheckMissingPayroll(dir.fs(), request, MissingPayrollMode::kStandAlone);
  ASSERT_EQ(whole.status, StoreStatus::kDone);
  ASSERT_EQ(whole.missing.size(), 5999u);
  const std::string list = dir.Read(kReportFileName);
  int failed_steps = 0;
  // Counts steps upward until the disk no longer fails, and that run must write the whole list
  // again.
  for (int step = 1;; ++step) {
    SCOPED_TRACE(step);
    testing_support::FailingFileSystem disk(dir.path(), step);
    const MissingPayrollCheck check =
        CheckMissingPayroll(disk, request, MissingPayrollMode::kStandAlone);
    const std::string written = dir.Read(kReportFileName);
    if (!disk.failed()) {
      EXPECT_EQ(check.status, StoreStatus::kDone);
      EXPECT_TRUE(written == list);
      break;
    }
    ++failed_steps;
    EXPECT_EQ(check.status, StoreStatus::kFailed);
    // Exactly one message: the successful read adds none, and the failed write adds its own.
    EXPECT_EQ(check.messages, std::vector<std::string>{platform::FileErrorText(
                                  platform::FileStep::kWrite, kReportFileName, ENOSPC)});
    EXPECT_EQ(check.missing.size(), whole.missing.size());
    EXPECT_LT(written.size(), list.size());
    // Whatever was written before the failure is a strict prefix of the full list.
    EXPECT_TRUE(written == list.substr(0, written.size()));
  }
  // More than one failing step means the list went out in several writes, not in one write at the
  // end.
  EXPECT_GT(failed_steps, 1) << "written while it was made";
}

}  // namespace
}  // namespace reports
