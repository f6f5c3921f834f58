/*
 * Checks the training videos window end to end: the main window's link shows it without blocking,
 * and each of its 13 link labels makes one launcher call that opens a path. That path is either a
 * video program under "S-Videos" of a chosen program folder or a document under the fixture's data
 * directory.
 */
#include "shell/main_window/videos_form.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/main_window/hauptmenue.h"
#include "shell/start/program.h"
#include "testing/program_fixture.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

TEST(VideosFormTest, EachLinkOpensItsVideoFromTheProgramFolderOrItsDocument) {
  struct Case {
    const char* label;
    const char* video;     // in "S-Videos" of the program folder
    const char* document;  // in the data directory
  };
  // Each case sets exactly one of video and document, and the conditional below picks the path by
  // which one is non-null.
  const Case cases[] = {
      {"Label1", "Dienstgeber_anlegen.exe", nullptr},
      {"Label2", "NeuenDN-anlegen.exe", nullptr},
      {"Label3", "Abrechnung_erstellen_Vodrix.exe", nullptr},
      {"Label4", nullptr, "HTML/VersichertenMeldungElda.pdf"},
      {"Label5", "Ueberweisungs-Buchungsliste.exe", nullptr},
      {"Label6", "mBGM.exe", nullptr},
      {"Label7", "ELDA-Übermittlung.exe", nullptr},
      {"Label8", "Bericht_Steuern_DB_DZ.exe", nullptr},
      {"Label9", "Jahreslohnzettel.exe", nullptr},
      {"Label10", "Jahreslohnzettel_elektronisch.exe", nullptr},
      {"Label11", "ELDA-Übermittlung.exe", nullptr},
      {"Label12", "Kommunalsteuererklaerung.exe", nullptr},
      {"Label13", nullptr, "Vodrix_Handbuch.pdf"},
  };
  ProgramFixture f;
  // The program folder is a subfolder of the data directory. This keeps the two kinds of expected
  // path apart: Label1 expects <dir>/programm/S-Videos/Dienstgeber_anlegen.exe, while Label13
  // expects <dir>/Vodrix_Handbuch.pdf.
  const std::filesystem::path folder = f.dir().path() / "programm";
  f.SetProgramFolder(folder);
  TVideosForm& videos = *f.program().windows().VideosForm;
  f.ShowMainWindow().SchulungsVideos1.UserClick();
  ASSERT_TRUE(videos.visible());
  EXPECT_FALSE(videos.showing_modal());
  for (const Case& c : cases) {
    videos.Find(c.label)->UserClick();
    // Only the newest launcher call is read after each click.
    const auto& call = f.launcher().calls().back();
    const std::filesystem::path expected =
        c.video != nullptr ? folder / "S-Videos" / c.video : f.dir().path() / c.document;
    EXPECT_EQ(call.program, expected.string()) << c.label;
    EXPECT_TRUE(call.open) << c.label;
  }
  // The total count proves that each click made exactly one call and that opening the window made
  // none.
  EXPECT_EQ(f.launcher().calls().size(), std::size(cases));
}

}  // namespace
}  // namespace shell
