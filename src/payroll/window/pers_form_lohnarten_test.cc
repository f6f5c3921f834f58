/*
 * Drives the program's single wage-type window through ProgramFixture. RunWindow queues the user's
 * steps with backend().Then so they run while ShowModal waits, and each run ends with a click on a
 * closing button. Dialog answers are queued ahead with dialogs().Queue, and dialogs().Texts()
 * collects every message shown. The checks cover code proposals, input filtering, amounts and
 * sums, what closing does, the opening conditions and the shipped code list.
 */
#include "payroll/window/pers_form_lohnarten.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "payroll/window/pers_form.h"
#include "platform/text/cp1252.h"
#include "testing/program_fixture.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using testing_support::ProgramFixture;

// The program's own instance, so rows and captions survive from one RunWindow call to the next
// within one fixture.
TPersFormLohnarten& Window(ProgramFixture& f) { return *f.context().windows().PersFormLohnarten; }

ui::Edit& Ed(TPersFormLohnarten& w, const std::string& name) {
  // A dynamic_cast to a reference throws when the control found is of another kind, which fails
  // the case.
  return dynamic_cast<ui::Edit&>(*w.Find(name));
}

ui::CheckBox& Box(TPersFormLohnarten& w, const std::string& name) {
  return dynamic_cast<ui::CheckBox&>(*w.Find(name));
}

// Shows the window modally, runs `steps` as the user and closes it with
// `close` ("SchliessenButton" or "SpeedButton3").
void RunWindow(ProgramFixture& f, const std::function<void(TPersFormLohnarten&)>& steps,
               const char* close = "SchliessenButton") {
  TPersFormLohnarten& w = Window(f);
  // Registered before ShowModal so the steps run inside the modal wait; the final close click ends
  // it.
  f.backend().Then([&] {
    steps(w);
    w.Find(close)->UserClick();
  });
  w.ShowModal();
}

TEST(PersFormLohnartenTest, LeavingTheCodeProposesTextAndLiabilities) {
  struct Case {
    const char* code;
    const char* text;
    bool wage_tax, sv, levies;
    const char* message;  // nullptr: none
  };
  // Row 3 starts as "Zulage" with all three boxes ticked, so each case shows which values its code
  // replaced. "0" keeps them all.
  const Case cases[] = {
      {"40", "Diäten frei - Std. ", false, false, false, nullptr},
      {"64", "Fehlgeldentsch. SV-frei", true, false, true, nullptr},
      {"180", "Schmutzzulage steuerfrei bis max. Freibetrag", false, false, true, nullptr},
      {"400", "Zukunftssicherung gem § 3", false, true, false, nullptr},
      {"5", "Zulage", false, false, false, "Code 5 ist nicht verfügbar!"},
      {"0", "Zulage", true, true, true, nullptr},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    // An answer is queued only for the case whose code shows a message.
    if (c.message) f.dialogs().Queue("ok");
    RunWindow(f, [&](TPersFormLohnarten& w) {
      Ed(w, "TextEdit3").UserType("Zulage");
      for (const char* box : {"LstCheck3", "SVCheck3", "DB_KommCheck3"}) {
        Box(w, box).UserClick();
      }
      Ed(w, "CodeEdit3").UserType(c.code);
      // Moving the focus to the count leaves the code field, which runs CodeExit.
      Ed(w, "AnzahlEdit3").UserFocus();
      EXPECT_EQ(Ed(w, "TextEdit3").Text(), c.text) << c.code;
      EXPECT_EQ(Box(w, "LstCheck3").checked(), c.wage_tax) << c.code;
      EXPECT_EQ(Box(w, "SVCheck3").checked(), c.sv) << c.code;
      EXPECT_EQ(Box(w, "DB_KommCheck3").checked(), c.levies) << c.code;
    });
    EXPECT_EQ(f.dialogs().Texts(),
              c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{})
        << c.code;
  }
}

TEST(PersFormLohnartenTest, AmountsAndSumsFollowEveryChange) {
  ProgramFixture f;
  // Two answers, one for each of the two error messages expected at the end.
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  RunWindow(f, [](TPersFormLohnarten& w) {
    Ed(w, "CodeEdit1").UserType("2a0");  // "Prämie", liable to all three
    EXPECT_EQ(Ed(w, "CodeEdit1").Text(), "20");
    // The letters are dropped, leaving "2,5"; 2,5 times 10,333 is 25,8325, shown as "25,83".
    Ed(w, "AnzahlEdit1").UserType("2a,5x");
    Ed(w, "SatzEdit1").UserType("10,333");
    EXPECT_EQ(Ed(w, "AnzahlEdit1").Text(), "2,5");
    EXPECT_EQ(Ed(w, "BetragEdit1").Text(), "25,83");
    EXPECT_EQ(w.SummeLohnartenEdit.Text(), "25,83");
    EXPECT_EQ(w.FreiBetrLabel.caption(), "(Lst-frei: 0,00  SV-frei: 0,00  DB,Komm-frei: 0,00)");
    // Code 20 ticked SV, so this click unticks it, and the whole 25,83 becomes SV-free.
    Box(w, "SVCheck1").UserClick();
    EXPECT_EQ(w.FreiBetrLabel.caption(), "(Lst-frei: 0,00  SV-frei: 25,83  DB,Komm-frei: 0,00)");
    EXPECT_EQ(w.totals().sv_free, 25.83L);
    Ed(w, "AnzahlEdit2").UserType("abc");
    EXPECT_EQ(Ed(w, "AnzahlEdit2").Text(), "0");
    // A lone "-" is not computed, so it shows no message.
    Ed(w, "SatzEdit2").UserType("-");
    // "1,2,3" passes the character filter but is no number, so an error is shown and the total
    // keeps 25,83.
    Ed(w, "SatzEdit2").UserSetText("1,2,3");
    EXPECT_EQ(w.totals().total, 25.83L);
  });
  // Once when typed, once when the window closes.
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre("'1,2,3' ist kein gültiger Gleitkommawert",
                                               "'1,2,3' ist kein gültiger Gleitkommawert"));
}

TEST(PersFormLohnartenTest, TextsLoseControlCharactersRowFiveAtOnce) {
  ProgramFixture f;
  RunWindow(f, [](TPersFormLohnarten& w) {
    Ed(w, "TextEdit5").SetText("Pr\x01\xC3\xA4mie");
    Ed(w, "TextEdit4").SetText("Pr\x01\xC3\xA4mie");
    EXPECT_EQ(Ed(w, "TextEdit5").Text(), "Prämie");
    EXPECT_EQ(Ed(w, "TextEdit4").Text(), "Pr\x01\xC3\xA4mie");
    Ed(w, "TextEdit4").UserFocus();
    Ed(w, "CodeEdit4").UserFocus();
    EXPECT_EQ(Ed(w, "TextEdit4").Text(), "Prämie");
  });
}

TEST(PersFormLohnartenTest, ClosingRecomputesAndOnlyTheButtonResetsTheCopiedPeriod) {
  ProgramFixture f;
  TPersFormLohnarten& w = Window(f);
  w.Label9.SetCaption("von 12/2019");
  // Closing with SpeedButton3 recomputes but leaves Label9 as it was.
  RunWindow(
      f, [](TPersFormLohnarten&) {}, "SpeedButton3");
  EXPECT_EQ(w.Label9.caption(), "von 12/2019");
  // A row filled by program while the window is closed counts once the
  // window has been closed again.
  Ed(w, "AnzahlEdit6").SetText("3");
  Ed(w, "SatzEdit6").SetText("10");
  Ed(w, "SatzEdit6").SetText("20");
  RunWindow(f, [](TPersFormLohnarten&) {});
  EXPECT_EQ(w.Label9.caption(), "von ...");
  // Row 6 counts 3 times the last rate, 20, so the total is 60.
  EXPECT_EQ(w.totals().total, 60);
}

TEST(PersFormLohnartenTest, OpensOnlyForAnEmployeeAndAPeriod) {
  ProgramFixture f;
  TPersForm& persform = *f.context().windows().PersForm;
  // The single answer covers the one refusal that is expected to appear.
  f.dialogs().Queue("ok");
  f.backend().Then([&] {
    persform.Ctl("SpeedButton24").UserClick();
    persform.Ed("FamNameEdit").UserType("Huber");
    persform.Combo("MonatComboBox").SetText("3");
    persform.Combo("JahrComboBox").SetText("2020");
    // Runs once the wage-type window is showing modally, and closes it.
    f.backend().Then([&] {
      EXPECT_TRUE(Window(f).showing_modal());
      Window(f).SchliessenButton.UserClick();
    });
    persform.Ctl("SpeedButton25").UserClick();
    persform.Ctl("Button3").UserClick();
  });
  ShowEmployeeWindow(f.context());
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre("Wählen Sie bitte vorher einen Dienstnehmer und Zeitraum aus!"));
}

TEST(PersFormLohnartenTest, CodeListShipsEveryCodeAndOpensBesideTheWindow) {
  const std::filesystem::path shipped =
      std::filesystem::path(VODRIX_TEST_SOURCE_DIR) / "shipped" / "Lohnarten.TXT";
  std::ifstream in(shipped, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string list = platform::FromCp1252(bytes.str());
  // Every code from 1 to 999 that has a text must appear in the shipped file after a CRLF,
  // right-aligned to four characters, then two blanks, then its text; code 40 gives "  40  Diäten
  // frei - Std. ".
  for (int code = 1; code < 1000; ++code) {
    const calc::WageType type = calc::LookupWageType(code);
    if (type.text.empty()) continue;
    std::string row = std::to_string(code);
    row.insert(0, 4 - row.size(), ' ');
    row += "  " + std::string(type.text);
    EXPECT_NE(list.find("\r\n" + row), std::string::npos) << code;
  }
  ProgramFixture f;
  // Writes the shipped bytes into the fixture's data folder, where the viewer reads the list from.
  f.dir().Write("Lohnarten.TXT", bytes.str());
  RunWindow(f, [](TPersFormLohnarten& w) { w.SpeedButton1.UserClick(); });
  const ui::Form& viewer = f.Window<ui::Form>("HilfeForm");
  EXPECT_EQ(viewer.caption(), "INFO: Lohnarten");
  EXPECT_EQ(viewer.left(), 5);
  EXPECT_EQ(viewer.top(), 5);
  EXPECT_TRUE(viewer.visible());
  EXPECT_EQ(f.context().state().help_text_file_name, "Lohnarten.TXT");
}

TEST(PersFormLohnartenTest, ManualButtonOpensTheShippedManual) {
  ProgramFixture f;
  RunWindow(f, [](TPersFormLohnarten& w) { w.SpeedButton2.UserClick(); });
  ASSERT_EQ(f.launcher().calls().size(), 1u);
  EXPECT_TRUE(f.launcher().calls()[0].open);
  // The manual is opened from the program's data folder through the launcher, in a single call.
  EXPECT_EQ(f.launcher().calls()[0].program, (f.dir().path() / "Vodrix_Handbuch.pdf").string());
}

}  // namespace
}  // namespace payroll
