/*
 * Tests of the employee window that drive its controls through the testing fixture and check only
 * what the fixture records: files in the data directory, programs launched, clipboard text and
 * dialog texts. Each test builds a ProgramFixture and queues dialog answers before the window
 * runs, since the window asks for them during the run. It then passes RunEmployeeWindow or
 * RunEmployeeWindowThenClose a lambda that types, focuses and clicks. Table tests build a fresh
 * fixture for each case, so launches and dialogs from one case never count in the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "payroll/window/pers_form.h"
#include "platform/text/cp1252.h"
#include "testing/employee_window.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using testing_support::ChooseEmployee;
using testing_support::ProgramFixture;
using testing_support::RunEmployeeWindow;
using testing_support::RunEmployeeWindowThenClose;
using Call = platform::RecordingShellLauncher::Call;
using Texts = std::vector<std::string>;

constexpr char kFirstHalf2014[] =
    "Achtung: für die Monate 1-6 2014 öffnen Sie bitte, wegen des geänderten UV-Beitrages, im "
    "Hauptmenü unter \"Bearbeiten / 2014 Monate 1-6 bearbeiten\" aus.";

TEST(PersFormMoreFieldsTest, NotesAndFolderOfTheEmployeeShown) {
  ProgramFixture f;
  f.SetProgramFolder("/prog");
  f.dialogs().Queue("ok");
  RunEmployeeWindowThenClose(f, [](TPersForm& w) {
    w.Ed("PersNrEdit").SetText("12");
    // Clicked twice: both launches open the same notes file, and the file still holds just one
    // header line, as checked below.
    w.Ctl("LabelNotizen").UserClick();
    w.Ctl("LabelNotizen").UserClick();
    EXPECT_EQ(w.Ctl("LabelNotizen").font().color, 0x000080u);
    w.Ctl("LabelOrdner").UserClick();
    // Not an integer, so the queued "ok" answers the error dialog, and no fourth launch follows.
    w.Ed("PersNrEdit").SetText("x/..");
  });
  const std::string notes = "DEMO_PersNr_12_Notizen.TXT";
  EXPECT_EQ(platform::FromCp1252(f.dir().Read(notes)),
            "Meine Notizen zu Personal-Nr. 12 Firma: DEMO: \r\n");
  ASSERT_TRUE(f.dir().fs().DirectoryExists("DEMO_PersNr_12"));
  // The trailing empty part adds a separator, so the copied folder text ends in one, unlike the
  // launched path compared below.
  const std::string folder = (f.dir().fs().Root() / "DEMO_PersNr_12" / "").string();
  const auto& calls = f.launcher().calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].program, "/prog/tarvTEdit");
  EXPECT_EQ(calls[0].args, Texts{notes});
  EXPECT_EQ(calls[1].args, Texts{notes});
  EXPECT_EQ(calls[2].program, (f.dir().fs().Root() / "DEMO_PersNr_12").string());
  EXPECT_TRUE(calls[2].open);
  EXPECT_EQ(f.clipboard().Text(), folder);
  EXPECT_EQ(f.context().windows().PersForm->Text("tempClipBoardEdit"), folder);
  EXPECT_EQ(f.dialogs().Texts(), Texts{"'x/..' ist kein gültiger Integerwert"});
}

TEST(PersFormMoreFieldsTest, FirstHalfOf2014IsLeftForItsOwnWindow) {
  struct Case {
    const char* month;
    const char* year;
    const char* shown;
    Texts dialogs;
  };
  // Months 1 to 6 of 2014 warn and move to 7, month 7 of 2014 and other years stay as typed, and
  // empty fields give no dialog.
  const Case cases[] = {
      {"3", "2014", "7", {kFirstHalf2014}},
      {"6", "2014", "7", {kFirstHalf2014}},
      {"7", "2014", "7", {}},
      {"3", "2015", "3", {}},
      {"", "", "", {}},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    // Only the cases that expect the warning queue an answer for it.
    if (!c.dialogs.empty()) f.dialogs().Queue("ok");
    RunEmployeeWindowThenClose(f, [&](TPersForm& w) {
      w.Combo("JahrComboBox").SetText(c.year);
      w.Combo("MonatComboBox").SetText(c.month);
      // Entering the month box and then leaving it for another field is what runs the check before
      // the text is read.
      w.Ctl("MonatComboBox").UserFocus();
      w.Ctl("TelefonEdit").UserFocus();
      EXPECT_EQ(w.Text("MonatComboBox"), c.shown) << c.month << "/" << c.year;
    });
    EXPECT_EQ(f.dialogs().Texts(), c.dialogs) << c.month << "/" << c.year;
  }
}

TEST(PersFormMoreFieldsTest, MenuPanelFoldsAndUnderlinesItsCaptions) {
  ProgramFixture f;
  RunEmployeeWindowThenClose(f, [](TPersForm& w) {
    w.Ctl("Label174").UserMouseMove();
    EXPECT_TRUE(w.Ctl("Label174").font().underline);
    w.Ctl("MenuePanel").UserMouseMove();
    EXPECT_FALSE(w.Ctl("Label174").font().underline);
    // One caption narrows the window to 810 and hides the menu panel, and the other widens it back
    // to 1006 and hides itself.
    w.Ctl("Label191").UserClick();
    EXPECT_EQ(w.width(), 810);
    EXPECT_FALSE(w.Ctl("MenuePanel").visible());
    w.Ctl("Label193").UserClick();
    EXPECT_EQ(w.width(), 1006);
    EXPECT_TRUE(w.Ctl("Label172").visible());
    EXPECT_FALSE(w.Ctl("Label193").visible());
  });
}

TEST(PersFormMoreFieldsTest, ContributionGroupHelpOnlineOrAsTables) {
  struct Case {
    const char* answer;
    std::vector<std::string> opened;  // in the data directory unless absolute
  };
  const Case cases[] = {
      {"yes",
       {"https://www.sozialversicherung.at/portal27/portal/dgooegkkportal/"
        "beitragsgruppenrechner"}},
      {"no", {"HTML/Beitragsgruppen.pdf", "MappingTabelleExcel.xls"}},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    f.dialogs().Queue(c.answer);
    // Answering "no" brings one more dialog, which needs "ok" before the two files open.
    if (std::string(c.answer) == "no") f.dialogs().Queue("ok");
    RunEmployeeWindowThenClose(f, [](TPersForm& w) { w.Ctl("SpeedButton29").UserClick(); });
    std::vector<std::string> opened;
    for (const Call& call : f.launcher().calls()) opened.push_back(call.program);
    std::vector<std::string> expected;
    for (const std::string& target : c.opened) {
      // Web addresses are expected as given, and every other target is resolved against the
      // fixture's root.
      expected.push_back(target.starts_with("https:") ? target
                                                      : (f.dir().fs().Root() / target).string());
    }
    EXPECT_EQ(opened, expected) << c.answer;
  }
}

// The children program edits the children of a stored employee, so it
// starts only after the employee's fields passed the save.
TEST(PersFormMoreFieldsTest, ChildrenProgramStartsOnlyAfterTheEmployeeIsSaved) {
  struct Case {
    const char* salary;
    std::vector<Call> calls;
    const char* dialog;
  };
  const Case cases[] = {
      {"3000", {{"/prog/Pelvana", {"DEMO", "7"}, false}}, nullptr},
      {"2.500,50", {}, "'2.500,50' ist kein gültiger Gleitkommawert"},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    f.SetProgramFolder("/prog");
    testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO",
                                       std::vector{testing_support::SampleEmployee(7)});
    // Lenient dialogs answer the dialogs that were not queued, so the check below only looks for
    // the expected text among those shown.
    f.dialogs().set_lenient(true);
    RunEmployeeWindow(f, [&](TPersForm& w) {
      ChooseEmployee(w, 7);
      w.Ed("GehaltEdit").SetText(c.salary);
      w.Ctl("SpeedButton37").UserClick();  // the further fields
      w.Ctl("Label269").UserClick();
    });
    const auto& calls = f.launcher().calls();
    // Asserting the count first keeps the loop's indexing into both lists within range.
    ASSERT_EQ(calls.size(), c.calls.size()) << c.salary;
    for (std::size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].program, c.calls[i].program);
      EXPECT_EQ(calls[i].args, c.calls[i].args);
    }
    const Texts shown = f.dialogs().Texts();
    if (c.dialog != nullptr) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), c.dialog), shown.end()) << c.salary;
    }
  }
}

}  // namespace
}  // namespace payroll
