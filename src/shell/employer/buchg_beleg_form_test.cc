/*
 * Tests the documents window for employer ACME with chosen files in its documents folder. Each
 * test acts in one queued step that closes the window with SpeedButton4 at the end, so
 * OpenDocumentsWindow returns. The tests check the listing and refresh, opening the folder,
 * looking up a document by number and type, and opening the marked file, mostly through the
 * launcher's recorded calls.
 */
#include "shell/employer/buchg_beleg_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/start/program.h"
#include "testing/program_fixture.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

// Opens a documents window for employer ACME, whose folder holds `files`,
// and runs `steps` while it is shown.
void WithDocumentsWindow(ProgramFixture& f, const std::vector<std::string>& files,
                         const std::function<void(TBuchgBelegForm&)>& steps) {
  f.program().state().employer_base_name = "ACME";
  // Per the expected paths, this is the folder DocumentsFolder names for ACME.
  ASSERT_TRUE(f.dir().fs().MakeDirectories("Vodrix-DOKUMENTE_ACME"));
  for (const std::string& file : files) f.dir().Write("Vodrix-DOKUMENTE_ACME/" + file, "x");
  f.backend().Then([&] {
    steps(f.Window<TBuchgBelegForm>("BuchgBelegForm"));
    // Closing the window ends the modal loop; otherwise OpenDocumentsWindow would not return.
    f.Window<TBuchgBelegForm>("BuchgBelegForm").SpeedButton4.UserClick();
  });
  OpenDocumentsWindow(f.program());
  EXPECT_TRUE(f.backend().AllStepsUsed());
}

// Absolute path of a name inside the fixture's data directory, as the launcher receives it.
std::string InData(ProgramFixture& f, const std::string& name) {
  return (f.dir().path() / name).string();
}

TEST(BuchgBelegFormTest, ShowsTheEmployersFolderAndItsFiles) {
  ProgramFixture f;
  WithDocumentsWindow(f, {"12.pdf", "7.jpg"}, [&](TBuchgBelegForm& w) {
    EXPECT_EQ(w.PfadEdit.Text(), f.program().DataDirectoryPath() + "/Vodrix-DOKUMENTE_ACME");
    EXPECT_EQ(w.FileListBox1.Items(), (std::vector<std::string>{"12.pdf", "7.jpg"}));
    // There are 13 offered types, and the default is GIF.
    EXPECT_EQ(w.DateiTypCombobox.Items().size(), 13u);
    EXPECT_EQ(w.DateiTypCombobox.Text(), "GIF");
    EXPECT_EQ(w.BuchungNrEdit.Text(), "1");
    // A file added while the window is open appears only after the refresh button.
    f.dir().Write("Vodrix-DOKUMENTE_ACME/3.png", "x");
    w.SpeedButton3.UserClick();
    EXPECT_EQ(w.FileListBox1.Items().size(), 3u);
    w.SpeedButton1.UserClick();
  });
  // The folder button hands the absolute folder path to the launcher.
  EXPECT_EQ(f.launcher().calls().back().program,
            f.program().DataDirectoryPath() + "/Vodrix-DOKUMENTE_ACME");
}

TEST(BuchgBelegFormTest, OpensTheDocumentOfANumberOrSaysThereIsNone) {
  struct Case {
    const char* number;
    const char* type;
    const char* opened;  // null: the not-found message
  };
  // With GIF chosen and no 12.gif, the lookup still finds 12.jpg rather than 12.pdf. "../ACME"
  // with PDF is not found, although ACME.pdf exists one level up.
  const Case cases[] = {
      {"12", "GIF", "12.jpg"}, {"12", "PDF", "12.pdf"},
      {"13", "GIF", "13.doc"},  // 13.docx has no offered type
      {"14", "GIF", nullptr},  {"../ACME", "PDF", nullptr},
  };
  for (const Case& c : cases) {
    // A fresh fixture per case keeps dialogs and launcher calls from carrying over.
    ProgramFixture f;
    f.dir().Write("ACME.pdf", "x");
    // An "ok" answer is queued only for the expected not-found message.
    if (c.opened == nullptr) f.dialogs().Queue("ok");
    WithDocumentsWindow(f, {"12.pdf", "12.jpg", "13.docx", "13.doc"}, [&](TBuchgBelegForm& w) {
      w.BuchungNrEdit.UserType(c.number);
      w.DateiTypCombobox.UserChooseText(c.type);
      w.AnzeigenButton.UserClick();
    });
    if (c.opened == nullptr) {
      EXPECT_EQ(f.dialogs().Texts(),
                std::vector<std::string>{"Kein Dokument mit dieser Personalnummer verfügbar!"})
          << c.number;
      EXPECT_TRUE(f.launcher().calls().empty()) << c.number;
    } else {
      ASSERT_EQ(f.launcher().calls().size(), 1u) << c.number;
      EXPECT_EQ(f.launcher().calls()[0].program,
                InData(f, std::string("Vodrix-DOKUMENTE_ACME/") + c.opened))
          << c.number;
    }
  }
}

TEST(BuchgBelegFormTest, OpensTheMarkedFileAsItIs) {
  ProgramFixture f;
  // Answers the message from the first click, made while nothing is marked.
  f.dialogs().Queue("ok");
  WithDocumentsWindow(f, {"12.docx", "Scan vom 3.2.txt"}, [&](TBuchgBelegForm& w) {
    // Nothing is marked yet, so this click only shows the message and opens nothing.
    w.OeffnenButton.UserClick();
    w.FileListBox1.UserSelectText("Scan vom 3.2.txt");
    w.OeffnenButton.UserClick();
    w.FileListBox1.UserSelectText("12.docx");
    // A double-click opens the marked file just as the button does, so there are two launcher
    // calls in all.
    w.FileListBox1.UserDoubleClick();
  });
  EXPECT_EQ(f.dialogs().Texts(),
            std::vector<std::string>{"Selektieren Sie bitte zuerst ein Dokument!"});
  ASSERT_EQ(f.launcher().calls().size(), 2u);
  EXPECT_EQ(f.launcher().calls()[0].program, InData(f, "Vodrix-DOKUMENTE_ACME/Scan vom 3.2.txt"));
  EXPECT_EQ(f.launcher().calls()[1].program, InData(f, "Vodrix-DOKUMENTE_ACME/12.docx"));
}

}  // namespace
}  // namespace shell
