/*
 * Drives the main-window commands by calling UserClick on the menu items of a shown main window.
 * It then checks what the scripted dialogs showed, which entries the employer's protocol holds,
 * which files were written and what the launcher was asked to open. Dialog answers are queued
 * before each click, in the order the dialogs appear. Protocol reads the entries for one employer
 * base name, "DEMO" by default.
 */
#include "shell/main_window/main_commands.h"

#include <gtest/gtest.h>

#include "app/protocol_entry.h"

#include <string>
#include <vector>

#include "payroll/window/pers_form.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/main_window/videos_form.h"
#include "shell/start/program.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/protocol_export.h"
#include "store/data_folder/settings.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;
using Texts = std::vector<std::string>;

THauptmenue& MainWindow(ProgramFixture& f) { return *f.program().windows().Hauptmenue; }

Texts Protocol(ProgramFixture& f, const std::string& base = "DEMO") {
  return testing_support::ProtocolActions(f.dir().fs(), base);
}

TEST(MainCommandsTest, EmployeeWindowTipsOnDemoOnlyAndProtocolsAfterClosing) {
  // The lower-case "demo" case checks that the tip depends on exact case, and "ACME" checks a
  // normal employer. Its files are written so that it can be opened.
  for (const std::string base : {"DEMO", "ACME", "demo"}) {
    ProgramFixture f;
    f.ShowMainWindow();
    f.dir().Write("ACME.PER", "");
    f.dir().Write("ACME.ABR", "");
    f.program().state().employer_base_name = base;
    const bool tip = base == "DEMO";
    if (tip) f.dialogs().Queue("ok");
    payroll::TPersForm& window = *f.program().windows().PersForm;
    bool shown = false;
    // Runs while the employee window is shown modally. It checks the employer label and that no
    // entry exists yet, then closes the window so the click can return.
    f.backend().Then([&] {
      shown = window.showing_modal();
      EXPECT_EQ(window.Lbl("DG_Label").caption(), base);
      EXPECT_TRUE(Protocol(f, base).empty()) << "the entry follows the closing";
      window.Close();
    });
    MainWindow(f).DienstnehmerundAbrechnung1.UserClick();
    EXPECT_TRUE(shown) << base;
    EXPECT_EQ(f.dialogs().Texts(), tip ? Texts{kDemoTipText} : Texts{}) << base;
    EXPECT_EQ(Protocol(f, base), Texts{"Dienstnehmer und Abrechnung öffnen "}) << base;
  }
}

TEST(MainCommandsTest, PasswordChangeAsksFirstThenSavesTheSettingsAndProtocols) {
  ProgramFixture f;
  f.ShowMainWindow();
  // A "no" to the question must stop everything, so nothing is protocolled.
  f.dialogs().Queue("no");
  MainWindow(f).Passwort1.UserClick();
  EXPECT_TRUE(Protocol(f).empty());

  f.dialogs().Queue("yes");
  // "Neu7" answers the prompt for the new password, and "ok" closes the confirmation.
  f.dialogs().Queue("Neu7");
  f.dialogs().Queue("ok");
  MainWindow(f).Passwort1.UserClick();
  EXPECT_EQ(
      f.dialogs().Texts(),
      (Texts{"Wollen Sie Ihr Kennwort wirklich ändern?", "Wollen Sie Ihr Kennwort wirklich ändern?",
             "Bitte geben Sie Ihr neues Kennwort ein:", "Ihr neues Kennwort wurde registriert!"}));
  // Loads the saved settings again from the directory, proving the new password reached the file
  // and does not just sit in memory.
  auto stored = store::LoadProgramSettings(f.dir().fs(), store::FactoryPassword());
  ASSERT_TRUE(stored.ok());
  EXPECT_TRUE(store::CheckProgramPassword(stored->settings, "Neu7"));
  EXPECT_EQ(Protocol(f), Texts{"Kennwort ändern ausgewählt"});
}

TEST(MainCommandsTest, ProtocolExportProtocolsHintsWritesAndOpensTheFolder) {
  ProgramFixture f;
  f.ShowMainWindow();
  f.dialogs().Queue("ok");
  MainWindow(f).DSGVOProtokoll1.UserClick();
  EXPECT_EQ(f.dialogs().Texts(), Texts{store::kProtocolExportHintText});
  EXPECT_EQ(Protocol(f), Texts{"DSGVO-Protokoll abfragen"});
  // The export file name comes from the employer and the fixture clock, so it can be found and
  // checked for the new protocol entry.
  const std::string name = store::ProtocolExportFileName("DEMO", f.clock().Now());
  EXPECT_NE(f.dir().Read(name).find("DSGVO-Protokoll abfragen"), std::string::npos);
  ASSERT_EQ(f.launcher().calls().size(), 1u);
  EXPECT_TRUE(f.launcher().calls().front().open);
}

TEST(MainCommandsTest, AnExportWhoseQueryCannotBeProtocolledIsNotMade) {
  ProgramFixture f;
  f.ShowMainWindow();
  // A directory in place of the lock marker stops the marker from being created, so the protocol
  // entry fails.
  ASSERT_TRUE(f.dir().fs().MakeDirectories("DEMO.SDP"));  // no marker can be made
  f.dialogs().Queue("ok");
  MainWindow(f).DSGVOProtokoll1.UserClick();
  ASSERT_EQ(f.dialogs().shown().size(), 1u);
  EXPECT_EQ(f.dialogs().shown()[0].kind, ui::ScriptedDialogs::Kind::kError);
  EXPECT_TRUE(f.dialogs().Texts()[0].ends_with(app::kProtocolNotExportedText))
      << f.dialogs().Texts()[0];
  // No CSVBerichte folder and no launcher call prove that the export itself never started.
  EXPECT_FALSE(f.dir().fs().DirectoryExists("CSVBerichte"));
  EXPECT_TRUE(f.launcher().calls().empty());
}

// A marker with its text was left by a crash; an empty one nobody holds
// may also be another program's that the machine stopped before its lock,
// so its text sends nobody to end the other programs.
TEST(MainCommandsTest, EntriesSkippedByAMarkerAreToldOncePerSession) {
  const struct {
    const char* marker;
    std::string told;
  } cases[] = {
      {"DSGVO-Protokoll", store::kProtocolLeftText},
      {"",
       "Der Eintrag in das DSGVO-Protokoll wurde nicht geschrieben, weil das Protokoll durch die "
       "leere Sperrdatei \"DEMO.SDP\" gesperrt ist: Ein anderes Lohn-Programm legt sie gerade "
       "an, oder ein beendetes Programm hat sie zurückgelassen. Solange die Sperre besteht, "
       "werden keine Zugriffe protokolliert. Bleibt sie bestehen, wählen Sie bitte im "
       "Hauptmenü: \"Extras / Lohndaten freigeben\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    ProgramFixture f;
    f.ShowMainWindow();
    f.dir().Write("DEMO.SDP", c.marker);
    // The first click needs two answers, one for the explanation and one for the export hint; the
    // second click needs only the hint. The explanation is told once per session.
    f.dialogs().Queue("ok");
    f.dialogs().Queue("ok");
    MainWindow(f).DSGVOProtokoll1.UserClick();
    f.dialogs().Queue("ok");
    MainWindow(f).DSGVOProtokoll1.UserClick();
    EXPECT_EQ(f.dialogs().Texts(),
              (Texts{c.told, store::kProtocolExportHintText, store::kProtocolExportHintText}));
    // The skipped entries leave no protocol file behind, and the marker stays where it was.
    EXPECT_FALSE(f.dir().Exists("DEMO.DSP"));
    EXPECT_TRUE(f.dir().Exists("DEMO.SDP"));
  }
}

TEST(MainCommandsTest, ExplorerGetsTheFullPathOfTheDataDirectory) {
  // The menu item and the employer label must both open the data directory with an absolute path.
  for (const char* control : {"Explorerffnen1", "DienstgeberLabel"}) {
    ProgramFixture f;
    f.ShowMainWindow();
    MainWindow(f).Find(control)->UserClick();
    ASSERT_EQ(f.launcher().calls().size(), 1u) << control;
    EXPECT_EQ(f.launcher().calls().front().program, f.program().DataDirectoryPath()) << control;
    EXPECT_TRUE(std::filesystem::path(f.program().DataDirectoryPath()).is_absolute());
  }
}

TEST(MainCommandsTest, InformationMessages) {
  ProgramFixture f;
  const std::filesystem::path folder = f.dir().path() / "programm";
  f.SetProgramFolder(folder);
  f.ShowMainWindow();
  // One answer is queued for each of the three information messages.
  for (int i = 0; i < 3; ++i) f.dialogs().Queue("ok");
  MainWindow(f).VersionsInfo1.UserClick();
  MainWindow(f).OrdnerInfo1.UserClick();
  MainWindow(f).HilfezuElda1.UserClick();
  EXPECT_EQ(f.dialogs().Texts(),
            (Texts{"Sie arbeiten mit Version: 2020.12.31", folder.string() + "/", kEldaHelpText}));
  EXPECT_EQ(f.clipboard().Text(), folder.string() + "/");
  EXPECT_TRUE(f.program().windows().VideosForm->visible());
  // The videos window must be visible but not modal, so the main window stays usable.
  EXPECT_FALSE(f.program().windows().VideosForm->showing_modal());
}

TEST(MainCommandsTest, UpdateOrderByMailNamesTheAddressAndOpensAFilledMail) {
  ProgramFixture f;
  f.ShowMainWindow();
  f.dialogs().Queue("ok");
  MainWindow(f).UpdateperMail1.UserClick();
  EXPECT_EQ(f.dialogs().Texts(),
            Texts{"Senden Sie bitte eine Mail an office@tarvello.at mit Angabe Ihrer "
                  "Rechnungs-Adresse ..."});
  ASSERT_EQ(f.launcher().calls().size(), 1u);
  // Shows the encoding at work: spaces become "%20", the colon becomes "%3A", and the hyphen stays
  // as it is.
  EXPECT_EQ(f.launcher().calls().front().program,
            "mailto:office@tarvello.at?subject=Bestellung%20UPDATE%20Vodrix"
            "&body=Meine-Adresse%3A");
}

}  // namespace
}  // namespace shell
