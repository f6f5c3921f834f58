/*
 * Checks that the employee window's toolbar buttons and links open the right report entries,
 * windows, help lists and external programs. Program starts go to a recording launcher, whose
 * calls are compared by program path, arguments and whether the call was an open request. Report
 * buttons are checked through the fixture's print-options window and its title caption. Each case
 * builds a fresh fixture, so launcher calls and dialog texts start empty.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "payroll/window/pers_form.h"
#include "reports/dispatch/report_dispatch.h"
#include "reports/windows/dru_opt_form.h"
#include "testing/employee_window.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::ProgramFixture;
using testing_support::RunEmployeeWindow;
using Call = platform::RecordingShellLauncher::Call;

// The hint expected only in cases whose base name has a leading or trailing blank.
constexpr char kBlankNameHint[] =
    "Hinweis: die Daten können wegen eines Leerzeichens im Dateinamen der Datenbank nicht "
    "korrekt bearbeitet werden!";

// Replaces the "DEMO" employee file with a single sample employee under the given number.
void StoreEmployee(ProgramFixture& f, std::int32_t pers_nr) {
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO",
                                     std::vector{testing_support::SampleEmployee(pers_nr)});
}

// Each report button shows the print-options window non-modally, with the caption of its own
// entry.
TEST(PersFormToolbarTest, ReportButtonsOpenTheMainWindowsEntries) {
  const std::pair<const char*, const char*> cases[] = {
      {"SpeedButton8", reports::kTitlePayslips},
      {"SpeedButton9", reports::kTitleL16Form},
      {"SpeedButton10", reports::kTitleMbgm},
      {"SpeedButton11", reports::kTitleMonthlyTax},
      {"SpeedButton12", reports::kTitleMunicipalTax},
      {"SpeedButton13", reports::kTitlePayrollAccounts},
      {"SpeedButton14", reports::kTitleTransferList},
      {"SpeedButton27", reports::kTitleL16File},
  };
  for (const auto& [button, title] : cases) {
    ProgramFixture f;
    // Lenient mode lets the entries' own hint dialogs pass without queued answers.
    f.dialogs().set_lenient(true);  // the entries' own hints
    const reports::TDruOptForm& options = *f.context().windows().DruOptForm;
    RunEmployeeWindow(f, [&](TPersForm& w) {
      w.Ctl(button).UserClick();
      EXPECT_TRUE(options.visible()) << button;
      EXPECT_FALSE(options.showing_modal()) << button;
      EXPECT_EQ(options.DruckErgebnis.caption(), title) << button;
    });
  }
}

// SpeedButton32 opens the leave-accounts entry limited to the employee shown, here number 7.
TEST(PersFormToolbarTest, LeaveAccountButtonLimitsTheReportToTheEmployeeShown) {
  ProgramFixture f;
  StoreEmployee(f, 7);
  f.dialogs().set_lenient(true);
  const reports::TDruOptForm& options = *f.context().windows().DruOptForm;
  RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 7);
    w.Ctl("SpeedButton32").UserClick();
    EXPECT_EQ(options.DruckErgebnis.caption(), reports::kTitleLeaveAccounts);
    EXPECT_EQ(options.nurEinePersNrEdit.Text(), "7");
  });
}

TEST(PersFormToolbarTest, ProgramsStartFromTheProgramFolderWithTheBaseName) {
  struct Case {
    const char* button;
    const char* base;
    Call call;
    std::vector<std::string> dialogs;
  };
  ::unsetenv("VODRIX_CALCULATOR");
  // The calculator case expects the default path, which relies on the environment variable being
  // unset just above.
  const Case cases[] = {
      {"SpeedButton20", "DEMO", {"/prog/Ostrilo", {"DEMO"}, false}, {}},
      {"SpeedButton20", "DEMO ", {"/prog/Ostrilo", {"DEMO "}, false}, {kBlankNameHint}},
      {"SpeedButton26", " DEMO", {"/prog/Quorvant", {" DEMO"}, false}, {kBlankNameHint}},
      {"SpeedButton3", "DEMO", {"/usr/bin/gnome-calculator", {}, false}, {}},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    f.SetProgramFolder("/prog");
    // One "ok" per expected hint, so a missing or extra hint leaves the queue unbalanced.
    for (std::size_t i = 0; i < c.dialogs.size(); ++i) f.dialogs().Queue("ok");
    RunEmployeeWindow(f, [&](TPersForm& w) {
      f.context().state().employer_base_name = c.base;
      w.Ctl(c.button).UserClick();
      f.context().state().employer_base_name = "DEMO";
    });
    ASSERT_EQ(f.launcher().calls().size(), 1u) << c.button;
    const Call& call = f.launcher().calls()[0];
    EXPECT_EQ(call.program, c.call.program);
    EXPECT_EQ(call.args, c.call.args);
    EXPECT_FALSE(call.open);
    EXPECT_EQ(f.dialogs().Texts(), c.dialogs) << c.button << " '" << c.base << "'";
  }
}

// Modal windows are checked from a backend callback that runs while the window is shown, and
// closing it there lets the click return. Non-modal windows are checked after the click returns.
TEST(PersFormToolbarTest, WindowsOfTheToolbar) {
  struct Case {
    const char* button;
    const char* window;
    bool modal;
    const char* caption;  // null: not compared
  };
  const Case cases[] = {
      {"SpeedButton2", "KalenderForm", false, nullptr},
      {"SpeedButton6", "BuchgBelegForm", true, nullptr},
      {"SpeedButton7", "AdresseForm", true, nullptr},
      {"SpeedButton33", "VideosForm", false, nullptr},
      {"SpeedButton35", "HilfeForm", false, "INFO: Versicherungsträger"},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    // Gives SpeedButton35's insurer list a file to read, so no missing-file dialog appears.
    f.dir().Write("VersicherungsTraeger.txt", "01 Wien\r\n");
    RunEmployeeWindow(f, [&](TPersForm& w) {
      if (c.modal) {
        f.backend().Then([&] {
          ui::Form& shown = f.Window<ui::Form>(c.window);
          EXPECT_TRUE(shown.showing_modal()) << c.window;
          shown.Close();
        });
      }
      w.Ctl(c.button).UserClick();
      if (!c.modal) {
        ui::Form& shown = f.Window<ui::Form>(c.window);
        EXPECT_FALSE(shown.showing_modal()) << c.window;
        if (c.caption != nullptr) {
          EXPECT_EQ(shown.caption(), c.caption);
        }
      }
    });
    EXPECT_TRUE(f.dialogs().Texts().empty()) << c.button;
  }
}

// Reads a file from the source tree's shipped folder. A missing file yields an empty string, which
// the caller asserts against.
std::string ShippedFile(const std::string& name) {
  std::ifstream in(std::filesystem::path(VODRIX_TEST_SOURCE_DIR) / "shipped" / name,
                   std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

TEST(PersFormToolbarTest, TheShippedHelpListsOpenWithTheirCodes) {
  struct Case {
    const char* button;
    const char* file;
    const char* caption;
    std::vector<std::string> lines;  // among the lines shown
  };
  const Case cases[] = {
      {"SpeedButton34",
       "ArtLohnzettel.txt",
       "INFO: Art des Lohnzettels (elektronische Übermittlung)",
       {"  01  Jahreslohnzettel eines Dienstnehmers - der übliche Fall; jeder neue"}},
      {"SpeedButton36",
       "SozialeStellung.txt",
       "INFO: Soziale Stellung",
       {"   1  Lehrling", "   2  Arbeiter",
        "   3  Angestellter - jeder neue Dienstnehmer erhält diesen Wert als Vorschlag"}},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    const std::string bytes = ShippedFile(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file << " is not shipped";
    f.dir().Write(c.file, bytes);
    RunEmployeeWindow(f, [&](TPersForm& w) { w.Ctl(c.button).UserClick(); });
    ui::Form& viewer = f.Window<ui::Form>("HilfeForm");
    EXPECT_EQ(viewer.caption(), c.caption);
    // The cast yields null when HilfeListBox is absent or not a list box, and the assertion stops
    // the case there.
    const auto* list = dynamic_cast<const ui::ListBox*>(viewer.Find("HilfeListBox"));
    ASSERT_NE(list, nullptr);
    for (const std::string& line : c.lines) {
      EXPECT_THAT(list->Items(), ::testing::Contains(line)) << c.file;
    }
    EXPECT_TRUE(f.dialogs().Texts().empty()) << c.file;
  }
}

// Without the file in the data folder, the button reports its name in a single dialog instead of
// opening the viewer.
TEST(PersFormToolbarTest, AMissingHelpListIsNamedInGerman) {
  ProgramFixture f;
  f.dialogs().Queue("ok");
  RunEmployeeWindow(f, [&](TPersForm& w) { w.Ctl("SpeedButton36").UserClick(); });
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre("Die Hilfedatei \"SozialeStellung.txt\" wurde im Datenordner nicht "
                          "gefunden."));
}

// The first click, with no period chosen, shows the selection hint answered by "ok". After
// choosing 3/2020, the second click reports no payroll for that month, and that dialog takes "no".
TEST(PersFormToolbarTest, MissingPayrollCheckOfTheMonthShown) {
  ProgramFixture f;
  StoreEmployee(f, 3);
  f.dialogs().Queue("ok");
  f.dialogs().Queue("no");
  RunEmployeeWindow(f, [&](TPersForm& w) {
    w.Ctl("SpeedButton19").UserClick();
    ChoosePeriod(w, 3, 2020);
    w.Ctl("SpeedButton19").UserClick();
  });
  const auto texts = f.dialogs().Texts();
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "Wählen Sie bitte vorher einen Abrechnungszeitraum aus!");
  EXPECT_THAT(texts[1], ::testing::HasSubstr("im Zeitraum 3/2020 keine Abrechnung erfasst!"));
}

// All four fields start with the face colour, and one click on LstBerechnen turns them white.
TEST(PersFormToolbarTest, WageTaxFieldsShowWhetherTheyAreComputed) {
  ProgramFixture f;
  RunEmployeeWindow(f, [&](TPersForm& w) {
    for (const char* field : {"LohnsteuerBetragEdit", "GrundlageLSTEdit", "LstSZ", "GrundlLstSZ"}) {
      EXPECT_EQ(w.Ctl(field).color(), 0xF0F0F0u) << field;
    }
    w.Ctl("LstBerechnen").UserClick();
    EXPECT_EQ(w.Ctl("LstSZ").color(), ui::kClWhite);
  });
}

TEST(PersFormToolbarTest, ManualAndMenuLinksOpenDocumentsAndVideos) {
  const std::pair<const char*, Call> cases[] = {
      {"SpeedButton1", {"Vodrix_Handbuch.pdf", {}, true}},
      {"Label166", {"Vodrix_Handbuch.pdf", {}, true}},
      {"Label176", {"HTML/VersichertenMeldungElda.pdf", {}, true}},
      {"Label10", {"HTML/Beitragsgruppen.pdf", {}, true}},
      {"Label173", {"/prog/S-Videos/Dienstgeber_anlegen.exe", {}, true}},
      {"Label178", {"/prog/S-Videos/ELDA-Übermittlung.exe", {}, true}},
  };
  for (const auto& [label, expected] : cases) {
    ProgramFixture f;
    f.SetProgramFolder("/prog");
    RunEmployeeWindow(f, [&](TPersForm& w) { w.Ctl(label).UserClick(); });
    ASSERT_EQ(f.launcher().calls().size(), 1u) << label;
    const Call& call = f.launcher().calls()[0];
    // Relative document paths resolve under the data root, while paths starting with '/' under the
    // program folder are expected unchanged.
    const std::string in_data = (f.dir().fs().Root() / expected.program).string();
    EXPECT_EQ(call.program, expected.program[0] == '/' ? expected.program : in_data) << label;
    EXPECT_TRUE(call.open);
  }
}

}  // namespace
}  // namespace payroll
