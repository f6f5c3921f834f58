/*
 * Tests what each program-starting control of the main window hands to the launcher: the program
 * path, resolved against the program folder unless absolute, the arguments, the dialogs shown
 * first and the protocol entries written. Each case builds a fresh fixture, so launcher calls,
 * dialogs and files never carry over between controls. Further tests check that a failed start
 * shows the launcher's error and writes no protocol, that only blanks at either end of the
 * employer base name warn, and which calculator setting is accepted.
 */
#include "shell/start/program_starts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/main_window/hauptmenue.h"
#include "shell/start/program.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

// Each case expects exactly one launcher call and compares it field by field. texts lists the
// expected dialog texts in order, and protocol lists the expected protocol actions for the base
// name.
TEST(ProgramStartsTest, EachControlStartsItsProgramFromTheProgramFolderWithItsArguments) {
  // A base name with a trailing blank: each argument must still reach the
  // program whole, and the menu items warn.
  const std::string base = "ACME ";
  const std::string notice = std::string("tarvello öffnet jetzt das Fenster für das ") +
                             "Abrechnungsjahr 2019. Beachten Sie bitte, dass nachträgliche " +
                             "Änderungen in den Personaldaten oder Abrechnungen im alten Jahr " +
                             "auch Auswirkungen auf den Datenbestand des aktuellen Jahres " +
                             "haben können!";
  struct Case {
    const char* control;
    std::string program;  // in the program folder unless absolute
    std::vector<std::string> args;
    std::vector<std::string> texts;
    std::vector<std::string> protocol;
  };
  // Some controls start the same program with the same arguments but differ in warning and
  // protocol. For example, StandortDaten1 warns and writes an entry, while Label7 does neither.
  const Case cases[] = {
      {"StandortDaten1", "Ostrilo", {base}, {app::kBlankNameWarningText}, {"Ostrilo bearbeiten "}},
      {"Label7", "Ostrilo", {base}, {}, {}},
      {"Kontierungsvorschlag1", "Grendak", {base}, {app::kBlankNameWarningText}, {}},
      {"DatenderKinder1", "Pelvana", {base, "0"}, {}, {}},
      {"KostenstellenDaten1",
       "Quorvant",
       {base},
       {app::kBlankNameWarningText},
       {"Kostenstellendaten bearbeiten"}},
      {"Datensichern1", "tarvBackup", {"Vodrix"}, {}, {"Daten sichern und wiederherstellen "}},
      {"SpeedButton29", "tarvBackup", {"Vodrix"}, {}, {}},
      {"VorJahrBearbeiten", "Vodrix2019", {}, {notice}, {"Vorjahresdaten bearbeiten2019"}},
      {"NavrelImage", "Navrel", {"680", "780"}, {}, {}},
      {"Fernwartung1", "TeamViewerQS_de", {base}, {}, {}},
      {"Notizen1", "tarvTEdit", {"ElUeNoti.TXT"}, {}, {}},
      {"SpeedButton32", "/usr/bin/gnome-calculator", {}, {}, {}},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    // The program folder lies in the fixture's own temporary directory, so each case resolves
    // relative names against a fresh folder.
    const std::filesystem::path folder = f.dir().path() / "programm";
    f.SetProgramFolder(folder);
    f.program().state().employer_base_name = base;
    THauptmenue& main = *f.program().windows().Hauptmenue;
    main.SetWidth(1400);
    main.SetHeight(900);  // before the showing, which places NavrelImage
    f.ShowMainWindow();
    // One "ok" is queued per expected dialog, so each warning or notice is answered before the
    // start goes on.
    for (std::size_t i = 0; i < c.texts.size(); ++i) f.dialogs().Queue("ok");
    main.Find(c.control)->UserClick();
    ASSERT_EQ(f.launcher().calls().size(), 1u) << c.control;
    const auto& call = f.launcher().calls().front();
    // A name starting with '/' is compared as it stands, and any other name is joined to the
    // folder. For example, "Ostrilo" becomes <folder>/Ostrilo.
    const std::string expected =
        c.program.front() == '/' ? c.program : (folder / c.program).string();
    EXPECT_EQ(call.program, expected) << c.control;
    EXPECT_FALSE(call.open) << c.control;
    EXPECT_EQ(call.args, c.args) << c.control;
    EXPECT_EQ(f.dialogs().Texts(), c.texts) << c.control;
    EXPECT_EQ(testing_support::ProtocolActions(f.dir().fs(), base), c.protocol) << c.control;
  }
}

// The launcher is made to fail with a message. Each control must still call it once and show that
// message as the last dialog, of kind error. No DEMO.DSP file may appear, so nothing is
// protocolled.
TEST(ProgramStartsTest, AFailedStartIsShownAndNotProtocolled) {
  const char* const kControls[] = {"StandortDaten1", "KostenstellenDaten1", "Datensichern1",
                                   "VorJahrBearbeiten", "ELDAOnline1"};
  for (const char* control : kControls) {
    ProgramFixture f;
    f.ShowMainWindow();
    f.dialogs().set_lenient(true);
    f.launcher().FailWith("Das Programm \"Ostrilo\" wurde nicht gefunden.");
    f.program().windows().Hauptmenue->Find(control)->UserClick();
    ASSERT_EQ(f.launcher().calls().size(), 1u) << control;
    EXPECT_EQ(f.dialogs().shown().back().kind, ui::ScriptedDialogs::Kind::kError) << control;
    EXPECT_EQ(f.dialogs().Texts().back(), "Das Programm \"Ostrilo\" wurde nicht gefunden.")
        << control;
    EXPECT_FALSE(f.dir().Exists("DEMO.DSP")) << control;
  }
}

// Only whitespace at either end warns: a blank inside the name does not, and a trailing tab counts
// like a blank. The program starts either way, so all four cases expect one launcher call.
TEST(ProgramStartsTest, WarningOnlyForBlanksAtTheEnds) {
  for (const auto& [base, warned] : std::vector<std::pair<std::string, bool>>{
           {"ACME", false}, {"AC ME", false}, {" ACME", true}, {"ACME\t", true}}) {
    ProgramFixture f;
    f.ShowMainWindow();
    f.program().state().employer_base_name = base;
    if (warned) f.dialogs().Queue("ok");
    f.program().windows().Hauptmenue->Kontierungsvorschlag1.UserClick();
    EXPECT_EQ(f.dialogs().Texts().size(), warned ? 1u : 0u) << "'" << base << "'";
    EXPECT_EQ(f.launcher().calls().size(), 1u) << "started all the same";
  }
}

// An absolute path in VODRIX_CALCULATOR is used as given, while a bare name falls back to the
// default path. The variable is removed at the end so later tests see the default.
TEST(ProgramStartsTest, CalculatorSettingMustBeAnAbsolutePath) {
  ::setenv("VODRIX_CALCULATOR", "/usr/bin/kcalc", 1);
  EXPECT_EQ(CalculatorProgram(), "/usr/bin/kcalc");
  ::setenv("VODRIX_CALCULATOR", "kcalc", 1);
  EXPECT_EQ(CalculatorProgram(), "/usr/bin/gnome-calculator");
  ::unsetenv("VODRIX_CALCULATOR");
}

}  // namespace
}  // namespace shell
