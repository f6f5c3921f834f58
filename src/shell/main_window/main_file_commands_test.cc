/*
 * Drives the file commands through the main window's menu items with a ProgramFixture. The fixture
 * supplies queued dialog answers, a temporary data directory, a recording launcher and a recording
 * clipboard. Each test clicks an item, then checks the files written, the item's caption, the
 * dialog texts in the order shown, and the launcher calls.
 */
#include "shell/main_window/main_file_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/cp1252.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/start/program.h"
#include "testing/program_fixture.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;
using Texts = std::vector<std::string>;

// Dereferences the window pointer, so it is valid only after ShowMainWindow.
THauptmenue& MainWindow(ProgramFixture& f) { return *f.program().windows().Hauptmenue; }

TEST(MainFileCommandsTest, BackupSwitchGoesOffOnlyAfterYesAndComesBackOn) {
  ProgramFixture f;
  THauptmenue& main = f.ShowMainWindow();
  // "no" to the question must leave the switch file absent and the caption unchanged.
  f.dialogs().Queue("no");
  main.Autobackupausschalten1.UserClick();
  EXPECT_FALSE(f.dir().Exists("stopAutoBackup.cfg"));
  EXPECT_EQ(main.Autobackupausschalten1.caption(), "Autobackup ausschalten");

  // Turning off needs two answers: "yes" to the question, then "ok" to the message.
  f.dialogs().Queue("yes");
  f.dialogs().Queue("ok");
  main.Autobackupausschalten1.UserClick();
  EXPECT_EQ(f.dir().Read("stopAutoBackup.cfg"), "Autobackup ausgeschaltet!");
  EXPECT_EQ(main.Autobackupausschalten1.caption(), "Autobackup einschalten");

  // Turning on shows only the message, so one "ok" is enough.
  f.dialogs().Queue("ok");
  main.Autobackupausschalten1.UserClick();
  EXPECT_FALSE(f.dir().Exists("stopAutoBackup.cfg"));
  EXPECT_EQ(main.Autobackupausschalten1.caption(), "Autobackup ausschalten");
  // The question appears twice because the first click was refused; the two messages follow in
  // order.
  EXPECT_EQ(f.dialogs().Texts(),
            (Texts{kAutoBackupOffQuestion, kAutoBackupOffQuestion,
                   "Autobackup wurde ausgeschaltet!", "Autobackup eingeschaltet!"}));
}

TEST(MainFileCommandsTest, NotesFileIsCreatedOnceWithItsHeadingAndOpenedInTheEditor) {
  ProgramFixture f;
  // A fixed program folder makes the editor's path predictable for the launcher check.
  f.SetProgramFolder(f.dir().path() / "programm");
  f.ShowMainWindow();
  f.program().state().employer_base_name = "BÄCKER";
  MainWindow(f).meineNotizen1.UserClick();
  EXPECT_EQ(f.dir().Read("BÄCKER_Vodrix_Notizen.TXT"),
            platform::ToCp1252("Meine Notizen zu Vodrix \"BÄCKER\": \r\n"));
  // Overwriting the file proves the second click does not write the heading again.
  f.dir().Write("BÄCKER_Vodrix_Notizen.TXT", "eigene Notiz");
  MainWindow(f).meineNotizen1.UserClick();
  EXPECT_EQ(f.dir().Read("BÄCKER_Vodrix_Notizen.TXT"), "eigene Notiz");
  // Both clicks start the editor, the second one with the kept file.
  ASSERT_EQ(f.launcher().calls().size(), 2u);
  for (const auto& call : f.launcher().calls()) {
    EXPECT_EQ(call.program, (f.dir().path() / "programm" / "tarvTEdit").string());
    EXPECT_EQ(call.args, Texts{"BÄCKER_Vodrix_Notizen.TXT"});
  }
}

// The fixture's employer is "DEMO", so the lowercase file differs from the built name only in
// case. It must be found, left as it is, and passed with its own spelling.
TEST(MainFileCommandsTest, NotesFileWrittenInOtherCaseIsKeptAndPassedAsSpelt) {
  ProgramFixture f;
  f.ShowMainWindow();
  f.dir().Write("demo_vodrix_notizen.txt", "alt");
  MainWindow(f).meineNotizen1.UserClick();
  EXPECT_EQ(f.dir().Read("demo_vodrix_notizen.txt"), "alt");
  ASSERT_EQ(f.launcher().calls().size(), 1u);
  EXPECT_EQ(f.launcher().calls().front().args, Texts{"demo_vodrix_notizen.txt"});
}

TEST(MainFileCommandsTest, OwnFolderIsCreatedOpenedAndItsFullPathCopied) {
  ProgramFixture f;
  f.SetProgramFolder(f.dir().path() / "programm");
  f.ShowMainWindow();
  MainWindow(f).meinOrdner1.UserClick();
  const std::filesystem::path folder = f.dir().path() / "meinOrdner_Vodrix_DEMO";
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  ASSERT_EQ(f.launcher().calls().size(), 1u);
  EXPECT_EQ(f.launcher().calls().front().program, folder.string());
  // The clipboard text and the main window's temporary edit both carry the trailing "/".
  EXPECT_EQ(f.clipboard().Text(), folder.string() + "/");
  EXPECT_EQ(MainWindow(f).tempClipBoardEdit.Text(), folder.string() + "/");
  // MakeDirectories succeeds on an existing folder, so a second click opens it again.
  MainWindow(f).meinOrdner1.UserClick();  // an existing folder is opened again
  EXPECT_EQ(f.launcher().calls().size(), 2u);
}

TEST(MainFileCommandsTest, LogoIsOpenedAlsoWhenMissingAfterTheNote) {
  // A fresh fixture each round; one "ok" is queued per dialog expected, which is two when the file
  // is missing.
  for (const bool present : {false, true}) {
    ProgramFixture f;
    f.ShowMainWindow();
    if (present) f.dir().Write("LOGO.bmp", "BM");
    const Texts texts = present ? Texts{kLogoNotice} : Texts{kLogoNotice, kLogoMissingText};
    for (std::size_t i = 0; i < texts.size(); ++i) f.dialogs().Queue("ok");
    MainWindow(f).LOGObearbeiten1.UserClick();
    EXPECT_EQ(f.dialogs().Texts(), texts);
    ASSERT_EQ(f.launcher().calls().size(), 1u);
    // Either way the logo path below the data directory is launched.
    EXPECT_EQ(f.launcher().calls().front().program, (f.dir().path() / "LOGO.bmp").string());
  }
}

}  // namespace
}  // namespace shell
