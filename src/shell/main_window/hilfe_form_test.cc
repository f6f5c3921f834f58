/*
 * Checks the help viewer: how lines are split, opening the file named by help_text_file_name, the
 * error paths for a missing file and for a failed lookup, and printing. Each test builds its own
 * ProgramFixture, which has a scratch data directory, scripted dialogs that answer in queue order
 * and a printer that records its jobs. Queued answers must therefore match the dialogs each step
 * raises, in order.
 */
#include "shell/main_window/hilfe_form.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files/file_errors.h"
#include "shell/start/program.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"

namespace shell {
namespace {

TEST(HilfeFormTest, OnlyCarriageReturnEndsALine) {
  // Each pair gives raw bytes and the lines expected from them. The cases cover CRLF endings, a
  // last line without an ending, LF-only text, empty lines, Windows-1252 letters and empty input.
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"Erste\r\nZweite\r\n", {"Erste", "Zweite"}},
      {"Erste\r\nLetzte ohne Ende", {"Erste", "Letzte ohne Ende"}},
      {"Nur\nLF\nEnden\n", {"NurLFEnden"}},
      {"\r\r", {"", ""}},
      {"Gr\xFC\xDF"
       "e\r",
       {"Grüße"}},
      {"", {}},
  };
  for (const auto& [bytes, lines] : cases) EXPECT_EQ(SplitHelpText(bytes), lines) << bytes;
}

TEST(HilfeFormTest, ShowsTheFileOfHelpTextFileNameInANewWindow) {
  testing_support::ProgramFixture f;
  // The file is written as "Lohnarten.TXT" but looked up as "lohnarten.txt", so the viewer finds
  // it despite the different case. Its last line has no CR and still becomes an item.
  f.dir().Write("Lohnarten.TXT", "10 Akkord\r\n20 Pr\xE4mie");
  f.program().state().help_text_file_name = "lohnarten.txt";
  THilfeForm* viewer = OpenHelpText(f.program(), "INFO: Versicherungsträger");
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->visible());
  EXPECT_EQ(viewer->caption(), "INFO: Versicherungsträger");
  EXPECT_EQ(viewer->HilfeListBox.Items(), (std::vector<std::string>{"10 Akkord", "20 Prämie"}));
  EXPECT_EQ(f.program().windows().HilfeForm, viewer);
}

TEST(HilfeFormTest, MissingFileShowsTheErrorAndNoWindow) {
  testing_support::ProgramFixture f;
  f.program().state().help_text_file_name = "Fehlt.txt";
  // One answer is queued for the single error dialog; no window is created and shown.
  f.dialogs().Queue("ok");
  EXPECT_EQ(OpenHelpText(f.program()), nullptr);
  ASSERT_EQ(f.dialogs().shown().size(), 1u);
  EXPECT_EQ(f.dialogs().shown()[0].kind, ui::ScriptedDialogs::Kind::kError);
  EXPECT_EQ(f.dialogs().Texts()[0], MissingHelpTextText("Fehlt.txt"));
}

TEST(HilfeFormTest, AFailedLookIsToldAsItselfNotAsAMissingFile) {
  // Both error codes must come through unchanged. The expected text is the file-error text for the
  // read step with that code, not the missing-file text.
  for (const int err : {EIO, EACCES}) {
    testing_support::ProgramFixture f;
    f.dir().Write("Lohnarten.TXT", "10 Akkord\r\n");
    testing_support::LookFailingFileSystem fs(f.dir().path());
    f.UseFileSystem(&fs);
    f.program().state().help_text_file_name = "Lohnarten.TXT";
    // Arms exactly one failing lookup of the file even though it exists, so only the lookup fails.
    fs.ArmLooks("Lohnarten.TXT", err, 1);
    f.dialogs().Queue("ok");
    EXPECT_EQ(OpenHelpText(f.program()), nullptr);
    EXPECT_EQ(f.dialogs().Texts(), std::vector<std::string>{platform::FileErrorText(
                                       platform::FileStep::kRead, "Lohnarten.TXT", err)});
  }
}

TEST(HilfeFormTest, PrintsLineByLineOnlyWhenThePrintDialogIsConfirmed) {
  testing_support::ProgramFixture f;
  f.dir().Write("Hilfe.txt", "Zeile 1\r\nZeile 2\nZeile 3\fSeite 2\r\n");
  f.program().state().help_text_file_name = "Hilfe.txt";
  THilfeForm* viewer = OpenHelpText(f.program());
  ASSERT_NE(viewer, nullptr);
  // A cancelled print dialog must leave the printer without any job.
  f.dialogs().Queue("cancel");
  viewer->SpeedButton1.UserClick();
  EXPECT_TRUE(f.printer().jobs().empty()) << "cancelled: nothing printed";
  // Answering "2" confirms the dialog with two copies.
  f.dialogs().Queue("2");
  viewer->SpeedButton1.UserClick();
  ASSERT_EQ(f.printer().jobs().size(), 1u);
  const auto& job = f.printer().jobs()[0];
  EXPECT_EQ(job.copies, 2);
  // Trace: "Zeile 1" is flushed by the CR at y 0, and the LF moves y to 28. "Zeile 2" is flushed
  // by its LF at y 28, moving y to 56. "Zeile 3" is flushed at y 56 by the FF, which opens page 2,
  // where "Seite 2" is printed at y 0.
  ASSERT_EQ(job.pages.size(), 2u);
  ASSERT_EQ(job.pages[0].size(), 3u);
  EXPECT_EQ(job.pages[0][0].text, "Zeile 1");
  EXPECT_EQ(job.pages[0][1].text, "Zeile 2");
  EXPECT_EQ(job.pages[0][2].y, 2 * job.pages[0][0].font.height);
  EXPECT_EQ(job.pages[0][0].font.height, 28) << "8 points";
  EXPECT_EQ(job.pages[1][0].text, "Seite 2");
}

TEST(HilfeFormTest, PrinterFailureIsShown) {
  testing_support::ProgramFixture f;
  f.dir().Write("Hilfe.txt", "x\r\n");
  f.program().state().help_text_file_name = "Hilfe.txt";
  THilfeForm* viewer = OpenHelpText(f.program());
  ASSERT_NE(viewer, nullptr);
  f.printer().FailNextJob("Kein Drucker installiert");
  // Two answers are queued: one confirms the print dialog, the other closes the error dialog that
  // reports the failed job.
  f.dialogs().Queue("ok");
  f.dialogs().Queue("ok");
  viewer->SpeedButton1.UserClick();
  EXPECT_EQ(f.dialogs().Texts().back(), "Kein Drucker installiert");
}

}  // namespace
}  // namespace shell
