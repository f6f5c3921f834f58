/*
 * Drives the start wizard through the program fixture by showing it and clicking controls with
 * UserClick. The tests check placement, colour, visibility, page contents, the dialogs shown and
 * the launcher calls. Most tests build a fresh fixture per case, so wizard_step, dialogs and
 * launcher calls start empty. The topic page test reuses one fixture for all six topics and relies
 * on Label8 to restore the list between them.
 */
#include "shell/start/start_assistent_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payroll/window/pers_form.h"
#include "reports/windows/dru_opt_form.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/main_window/main_commands.h"
#include "shell/main_window/videos_form.h"
#include "shell/start/program.h"
#include "shell/start/start_assistent_topics.h"
#include "testing/program_fixture.h"
#include "ui/controls/control.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;
using Texts = std::vector<std::string>;

// Both windows are created by the fixture, so the pointers are dereferenced directly.
TStartAssistentForm& Wizard(ProgramFixture& f) { return *f.program().windows().StartAssistentForm; }
THauptmenue& MainWindow(ProgramFixture& f) { return *f.program().windows().Hauptmenue; }

TEST(StartAssistentFormTest, ShownBesideTheMainWindowAndSlidIntoPlace) {
  struct Case {
    int width, height;
    bool slide;
    int top, left;
  };
  // Top is half the main height minus 320, which is half the wizard height. A width of 1400 gives
  // centre 552 and right 1083. A height of 619 is just under the 620 limit, so top is -20. Sliding
  // ends at the same left as not sliding.
  const Case cases[] = {
      // Centre 364, right edge 1024 - 297 - 20.
      {1024, 700, false, 350 - 320, 707},
      {1024, 700, true, 30, 707},
      {1400, 900, true, 450 - 320, 1083},
      {1024, 619, false, -20, 707},
      // The right edge lies left of the centre: the wizard stays.
      {300, 700, false, 30, 150 - 148},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    MainWindow(f).SetBounds(0, 0, c.width, c.height);
    // One answer for the slide notice.
    if (c.slide) f.dialogs().Queue("ok");
    ShowStartWizard(f.program(), c.slide);
    TStartAssistentForm& wizard = Wizard(f);
    const std::string what = std::to_string(c.width) + (c.slide ? " sliding" : "");
    EXPECT_TRUE(wizard.visible()) << what;
    EXPECT_FALSE(wizard.showing_modal()) << what;
    EXPECT_TRUE(wizard.stay_on_top()) << what;
    EXPECT_EQ(wizard.width(), 297) << what;
    EXPECT_EQ(wizard.height(), 640) << what;
    EXPECT_EQ(wizard.top(), c.top) << what;
    EXPECT_EQ(wizard.left(), c.left) << what;
    EXPECT_EQ(wizard.color(), c.slide ? 0xB0FFFFu : ui::kClWhite) << what;
    EXPECT_EQ(f.dialogs().Texts(), c.slide ? Texts{kWizardSlideNotice} : Texts{}) << what;
    // FormShow writes this introduction on every showing, sliding or not.
    EXPECT_EQ(wizard.StartAssistentLabel.Text(),
              "\r\n\r\nKlicken Sie bitte auf die einzelnen Punkte in dieser Liste, um "
              "wichtige Start-Infos zu erhalten. \r\n\r\nArbeiten Sie die Punkte einfach der "
              "Reihe nach durch: \r\n\r\n");
  }
}

TEST(StartAssistentFormTest, MovesInFivePixelStepsOrSlidesFarOnWideWindows) {
  // A main window 1000 wide: never to the left, shown at every fifth pixel.
  EXPECT_EQ(WizardStops(352, 683, false).front(), 355);
  EXPECT_EQ(WizardStops(352, 683, false).back(), 683);
  for (const int left : WizardStops(352, 683, false)) {
    EXPECT_TRUE(left % 5 == 0 || left == 683) << left;
  }
  EXPECT_EQ(WizardStops(352, 683, false).size(), (680u - 355u) / 5 + 2);
  // Wider than 1200 with sliding: pixel by pixel to 100 and back right.
  const std::vector<int> far = WizardStops(552, 1083, true);
  EXPECT_EQ(far.front(), 552);
  EXPECT_EQ(*std::min_element(far.begin(), far.end()), 100);
  EXPECT_EQ(far.back(), 1083);
  // Going 552 down to 100 gives 453 positions, and 100 up to 1083 gives 984; 100 appears in both
  // runs.
  EXPECT_EQ(far.size(), (552u - 100u + 1) + (1083u - 100u + 1));
  // A right edge left of the start yields no stops.
  EXPECT_TRUE(WizardStops(400, 300, false).empty());
}

TEST(StartAssistentFormTest, TopicsShowTheirPagesAndBackHidesThem) {
  struct Case {
    const char* label;
    int step;
    const char* picture;  // null: none
    int picture_height;
  };
  const Case cases[] = {
      {"Label3", 1, nullptr, 0},    {"Label4", 2, "Image2", 150},  {"Label5", 3, "Image3", 130},
      {"Label6", 4, "Image4", 130}, {"Label10", 5, "Image5", 130}, {"Label7", 6, "Image6", 110},
  };
  ProgramFixture f;
  ShowStartWizard(f.program(), false);
  TStartAssistentForm& wizard = Wizard(f);
  EXPECT_FALSE(wizard.Panel1.visible());
  // Topics are clicked in list order. After each page, Label8 must hide the panel, the picture and
  // the note, and show " Video sehen " again.
  for (const Case& c : cases) {
    ui::Control& label = *wizard.Find(c.label);
    label.UserClick();
    const WizardTopic& topic = WizardTopicOf(c.step);
    EXPECT_EQ(f.program().state().wizard_step, c.step);
    EXPECT_EQ(label.font().color, ui::kClGray) << c.label;
    EXPECT_TRUE(wizard.Panel1.visible()) << c.label;
    EXPECT_EQ(wizard.SchrittLabel.caption(), topic.title) << c.label;
    EXPECT_EQ(wizard.Memo1.Lines(), ParagraphLines(topic.paragraphs)) << c.label;
    EXPECT_EQ(wizard.LinkLabel.caption(), topic.link_text) << c.label;
    EXPECT_EQ(wizard.Memo2.visible(), c.step == 1) << c.label;
    EXPECT_EQ(wizard.Label11.visible(), c.step != 1) << c.label;
    if (c.picture != nullptr) {
      const ui::Control& picture = *wizard.Find(c.picture);
      EXPECT_TRUE(picture.visible()) << c.label;
      EXPECT_EQ(picture.left(), 16);
      EXPECT_EQ(picture.top(), 328);
      EXPECT_EQ(picture.width(), 265);
      EXPECT_EQ(picture.height(), c.picture_height) << c.label;
    }
    wizard.Label8.UserClick();
    EXPECT_FALSE(wizard.Panel1.visible()) << c.label;
    // The overview has no picture, so Image2 is checked instead.
    EXPECT_FALSE(wizard.Find(c.picture ? c.picture : "Image2")->visible()) << c.label;
    EXPECT_FALSE(wizard.Memo2.visible()) << c.label;
    EXPECT_TRUE(wizard.Label11.visible()) << c.label;
  }
  // "<< zurück" also closes a report options window left open.
  reports::TDruOptForm& options = *f.program().windows().DruOptForm;
  options.Show();
  // Label4 opens a page so that Label9, the second back label, can be clicked.
  wizard.Label4.UserClick();
  wizard.Label9.UserClick();
  EXPECT_FALSE(options.visible());
  // The fourth topic's first paragraph breaks its line without a gap.
  const Texts lines = ParagraphLines(WizardTopicOf(4).paragraphs);
  EXPECT_EQ(lines[0], "Klicken Sie im Menü Berichte auf: ");
  EXPECT_EQ(lines[1].rfind("\"Lohn- Gehaltszettel\". Wählen", 0), 0u);
  EXPECT_EQ(lines[2], "");
}

TEST(StartAssistentFormTest, LinkAndVideoOfEachTopic) {
  struct Case {
    const char* topic;
    const char* control;  // LinkLabel, a picture or Label11
    const char* video;    // opened from "S-Videos"; null: none
    bool videos_window;
    bool employee_window;
  };
  // videos_window and employee_window say which window the click must open. A video is expected as
  // exactly one launcher call; anything else expects no call.
  const Case cases[] = {
      {"Label3", "LinkLabel", nullptr, false, false},
      {"Label4", "LinkLabel", nullptr, false, true},
      {"Label4", "Image2", nullptr, false, true},
      {"Label4", "Label11", "NeuenDN-anlegen.exe", false, false},
      {"Label5", "Image3", nullptr, false, true},
      {"Label5", "Label11", "Abrechnung_erstellen_Vodrix.exe", false, false},
      {"Label6", "LinkLabel", nullptr, true, false},
      {"Label6", "Label11", nullptr, true, false},
      {"Label10", "Image5", nullptr, true, false},
      {"Label10", "Label11", nullptr, true, false},
      {"Label7", "LinkLabel", "Dienstgeber_anlegen.exe", false, false},
      {"Label7", "Label11", "Dienstgeber_anlegen.exe", false, false},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    ShowStartWizard(f.program(), false);
    TStartAssistentForm& wizard = Wizard(f);
    wizard.Find(c.topic)->UserClick();
    bool employee_window = false;
    if (c.employee_window) {
      f.dialogs().Queue("ok");  // the DEMO tip
      // The callback flags that the employee window was reached and closes it. The flag then shows
      // whether the click opened the window.
      f.backend().Then([&] {
        employee_window = true;
        f.program().windows().PersForm->Close();
      });
    }
    const std::string what = std::string(c.topic) + " " + c.control;
    ui::Control& control = *wizard.Find(c.control);
    control.UserClick();
    EXPECT_EQ(employee_window, c.employee_window) << what;
    EXPECT_EQ(f.program().windows().VideosForm->visible(), c.videos_window) << what;
    if (c.video != nullptr) {
      ASSERT_EQ(f.launcher().calls().size(), 1u) << what;
      // Training videos are expected in S-Videos under the program folder.
      EXPECT_EQ(f.launcher().calls().front().program,
                (f.program().ProgramFolder() / "S-Videos" / c.video).string())
          << what;
    } else {
      EXPECT_TRUE(f.launcher().calls().empty()) << what;
    }
  }
  // The overview has no video: its " Video sehen " is out of reach.
  ProgramFixture f;
  ShowStartWizard(f.program(), false);
  Wizard(f).Label3.UserClick();
  // Label11 is hidden on the overview page, so clicking it throws ui::Unreachable before any
  // handler runs.
  EXPECT_THROW(Wizard(f).Label11.UserClick(), ui::Unreachable);
  EXPECT_TRUE(f.launcher().calls().empty());
}

TEST(StartAssistentFormTest, EndingTheWizardHidesTheWelcomePanelAndMaySwitchItOff) {
  struct Case {
    const char* label;
    Texts answers;
    bool closed;
    bool switch_file;
  };
  const Case cases[] = {
      {"Label2", {}, true, false},
      {"Label1", {"no"}, false, false},
      {"Label1", {"yes"}, true, true},
  };
  for (const Case& c : cases) {
    // Tax year 2020 names the switch file keinStartAssistent2020.opt and sets its text.
    ProgramFixture f(calc::TaxYear2020(), {2020, 6, 15, 10, 0, 0, 0, 0});
    MainWindow(f).Show();
    // Showing the main window makes its welcome panel visible, the precondition for seeing the
    // wizard hide it.
    ASSERT_TRUE(MainWindow(f).StarterPanel.visible());
    ShowStartWizard(f.program(), false);
    for (const std::string& answer : c.answers) f.dialogs().Queue(answer);
    Wizard(f).Find(c.label)->UserClick();
    const std::string what = std::string(c.label) + (c.answers.empty() ? "" : c.answers[0]);
    // Even a declined Label1 hides the welcome panel. Only the yes answer writes the switch file
    // and closes the wizard.
    EXPECT_FALSE(MainWindow(f).StarterPanel.visible()) << what;
    EXPECT_EQ(Wizard(f).visible(), !c.closed) << what;
    EXPECT_EQ(f.dir().Exists("keinStartAssistent2020.opt"), c.switch_file) << what;
    if (c.switch_file) {
      EXPECT_EQ(f.dir().Read("keinStartAssistent2020.opt"),
                "StartAssistent 2020 nicht mehr anzeigen!");
    }
  }
}

}  // namespace
}  // namespace shell
