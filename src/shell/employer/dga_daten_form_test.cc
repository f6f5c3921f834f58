/*
 * Drives the levy window through the program fixture under the employer base name DEMO. The tests
 * type into fields, click OK or close the window, then check the saved levy file, the dialogs
 * shown, and what ViennaLevyData hands on. The Levy helper reaches the single window through the
 * program's window list, so every test uses the instance the dispatcher would use.
 */
#include "shell/employer/dga_daten_form.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_errors.h"
#include "reports/windows/dru_opt_form.h"
#include "shell/start/program.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"

namespace shell {
namespace {

using testing_support::ProgramFixture;

// The column texts of January to December, joined by " ".
std::string Column(TDGAdatenForm& w, int column) {
  std::string out;
  for (int month = 1; month <= 12; ++month) {
    out += (month == 1 ? "" : " ") + w.Field(column * 12 + month).Text();
  }
  return out;
}

struct Levy {
  Levy() { f.dialogs().set_lenient(true); }
  TDGAdatenForm& window() { return *f.program().windows().DGAdatenForm; }
  ProgramFixture f;
};

TEST(DGAdatenFormTest, DefaultsAreSavedAsOneLineOfSixtyValues) {
  Levy l;
  l.window().Show();
  EXPECT_EQ(Column(l.window(), 3), "5 4 5 4 5 4 5 4 4 5 4 4");
  // 690,99 is the threshold of the fixture's default tax year, formatted with a decimal comma.
  EXPECT_EQ(l.window().Label24.caption(), "Grenzwert für Dienstgeberabgabe (DGA): € 690,99");
  l.window().weiterButton.UserClick();
  EXPECT_FALSE(l.window().visible());
  const std::string saved = l.f.dir().Read("DEMODGAOpt.dat");
  // Sixty one-character values plus 59 separators give 119 bytes.
  EXPECT_EQ(saved.size(), 119u);
  EXPECT_EQ(saved,
            "0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;1;1;2;2;2;2;2;2;2;2;2;2;2;2;"
            "5;4;5;4;5;4;5;4;4;5;4;4;0;0;0;0;0;0;0;0;0;0;0;0");
}

TEST(DGAdatenFormTest, ChangeOfAMonthFillsTheLaterMonthsOfTheFirstThreeColumns) {
  Levy l;
  TDGAdatenForm& w = l.window();
  w.Show();
  // April is field 1 * 12 + 4 = 16; the months before it keep their default 1.
  w.Field(16).UserType("3");  // liable employments, April
  EXPECT_EQ(Column(w, 1), "1 1 1 3 3 3 3 3 3 3 3 3");
  w.Field(1).UserType("2a");  // January filters its digits
  // In January "2a" is cut to "2", which then fills every later month.
  EXPECT_EQ(Column(w, 0), "2 2 2 2 2 2 2 2 2 2 2 2");
  w.Field(26).UserType("2,5");
  EXPECT_EQ(Column(w, 2), "2 2,5 2,5 2,5 2,5 2,5 2,5 2,5 2,5 2,5 2,5 2,5");
  w.Field(38).UserType("9");  // weeks are not copied
  EXPECT_EQ(Column(w, 3), "5 9 5 4 5 4 5 4 4 5 4 4");
  // The contribution filter keeps commas, so the text stays; the float check fires only once focus
  // moves to field 26.
  w.Field(25).UserType("1,2,3");  // kept by the filter, refused on leaving
  w.Field(26).UserFocus();
  EXPECT_EQ(l.f.dialogs().Texts(),
            std::vector<std::string>{"'1,2,3' ist kein gültiger Gleitkommawert"});
}

TEST(DGAdatenFormTest, ShowingLoadsTheLevyFileThenTheMonthFilesOfTheReportYear) {
  Levy l;
  const std::string saved =
      "0;0;0;0;0;0;0;0;0;0;0;0;1;1;1;1;1;1;1;1;1;1;1;1;2;2;2;2;2;2;2;2;2;2;2;2;"
      "5;4;5;4;5;4;5;4;4;5;4;4;0;0;0;0;0;0;0;0;0;0;0;7";
  l.f.dir().Write("DEMODGAOpt.dat", saved);
  // Names join base, year and month: DEMO + 2020 + 3.
  l.f.dir().Write("DEMO20203DGADruOpt.dat", "6;3;1;4;2");
  l.f.dir().Write("DEMO20206DGADruOpt.dat", "8;4;0;5;1");
  // Year 2019 is not the year set below, so this file is never read.
  l.f.dir().Write("DEMO20197DGADruOpt.dat", "9;9;9;9;9");  // another year
  l.f.program().windows().DruOptForm->AbfrageJahrEdit.SetText("2020");
  TDGAdatenForm& w = l.window();
  w.Show();
  // The March and June files set column 0 to 2 and 1, and these carry into later months; the
  // December 7 in column 4 comes from the levy file.
  EXPECT_EQ(Column(w, 0), "0 0 2 2 2 1 1 1 1 1 1 1");
  EXPECT_EQ(Column(w, 1), "1 1 6 6 6 8 8 8 8 8 8 8");
  EXPECT_EQ(Column(w, 2), "2 2 4 4 4 5 5 5 5 5 5 5");
  // Weeks are not carried, so only March changes, to 3.
  EXPECT_EQ(Column(w, 3), "5 4 3 4 5 4 5 4 4 5 4 4");
  EXPECT_EQ(Column(w, 4), "0 0 1 0 0 0 0 0 0 0 0 7");
}

// A look that fails at the levy file or a month's file is told with the
// file and the cause, not taken for a missing file whose defaults the
// window would show: "OK" saves nothing over the stored values, and the
// municipal-tax return gets no values from the window.
TEST(DGAdatenFormTest, AFailedLookAtAStoredFileIsNamedAndNothingIsSavedOrHandedOn) {
  // 59 separators make sixty empty values, which must survive unchanged.
  const std::string stored = std::string(59, ';');
  // Eight runs: two files, two errors, and either a plain showing or the dispatcher's modal
  // request.
  for (const char* file : {"DEMODGAOpt.dat", "DEMO20203DGADruOpt.dat"}) {
    for (const int err : {EIO, EACCES}) {
      for (const bool for_the_return : {false, true}) {
        SCOPED_TRACE(std::string(file) + ": " + platform::OsErrorReason(err) +
                     (for_the_return ? ", for the return" : ""));
        Levy l;
        testing_support::LookFailingFileSystem fs(l.f.dir().path());
        l.f.UseFileSystem(&fs);
        l.f.dir().Write("DEMODGAOpt.dat", stored);
        l.f.dir().Write("DEMO20203DGADruOpt.dat", "6;3;1;4;2");
        l.f.program().windows().DruOptForm->AbfrageJahrEdit.SetText("2020");
        fs.ArmLooks(file, err, 1);
        std::optional<reports::LevyTexts> handed_on;
        if (for_the_return) {
          // OK is clicked through the backend while the modal window shows.
          l.f.backend().Then([&l] { l.window().weiterButton.UserClick(); });
          handed_on = l.window().ViennaLevyData(true);
        } else {
          l.window().Show();
          l.window().weiterButton.UserClick();
        }
        // Exactly two dialogs appear. After a levy-file failure the month file is never read, so
        // no second file error follows.
        EXPECT_EQ(l.f.dialogs().Texts(),
                  (std::vector<std::string>{
                      platform::FileErrorText(platform::FileStep::kRead, file, err),
                      "Die gespeicherten DGA-Daten konnten nicht gelesen werden; die angezeigten "
                      "Werte wurden nicht gespeichert."}));
        EXPECT_EQ(l.f.dir().Read("DEMODGAOpt.dat"), stored);
        EXPECT_FALSE(handed_on.has_value());
      }
    }
  }
}

TEST(DGAdatenFormTest, ATypedSemicolonShiftsNoValueOfTheSavedFile) {
  Levy l;
  TDGAdatenForm& w = l.window();
  w.Show();
  // February is not filtered while typing, so "3;4" reaches all later months; saving keeps only
  // digits and writes 34.
  w.Field(14).UserType("3;4");   // liable employments from February
  // The contribution filter keeps "2,5" and drops the ";".
  w.Field(27).UserType("2,5;");  // contribution from March
  w.Field(60).UserType(";1");    // weeks deducted in December
  w.weiterButton.UserClick();
  const std::string saved = l.f.dir().Read("DEMODGAOpt.dat");
  EXPECT_EQ(saved,
            "0;0;0;0;0;0;0;0;0;0;0;0;1;34;34;34;34;34;34;34;34;34;34;34;"
            "2;2;2,5;2,5;2,5;2,5;2,5;2,5;2,5;2,5;2,5;2,5;"
            "5;4;5;4;5;4;5;4;4;5;4;4;0;0;0;0;0;0;0;0;0;0;0;1");
  // Showing again reads back the file just saved.
  w.Show();  // read back: every value in its own field
  EXPECT_EQ(Column(w, 1), "1 34 34 34 34 34 34 34 34 34 34 34");
  EXPECT_EQ(Column(w, 2), "2 2 2,5 2,5 2,5 2,5 2,5 2,5 2,5 2,5 2,5 2,5");
  EXPECT_EQ(Column(w, 3), "5 4 5 4 5 4 5 4 4 5 4 4");
  EXPECT_EQ(Column(w, 4), "0 0 0 0 0 0 0 0 0 0 0 1");
}

TEST(DGAdatenFormTest, PreviousYearShowsItsThreshold) {
  // TaxYear2019's threshold, 670,22, replaces the default year's 690,99.
  ProgramFixture f(calc::TaxYear2019());
  TDGAdatenForm& w = *f.program().windows().DGAdatenForm;
  w.Show();
  EXPECT_EQ(w.Label24.caption(), "Grenzwert für Dienstgeberabgabe (DGA): € 670,22");
}

TEST(DGAdatenFormTest, DispatcherGetsTheFieldsWhateverClosedTheWindow) {
  Levy l;
  l.f.backend().Then([&l] {
    // Field 13 is liable employments in January; its text is copied up to index 23, December.
    l.window().Field(13).UserType("4");
    // Closing without OK saves nothing, yet the texts are still handed on.
    l.window().UserClose();
  });
  const std::optional<reports::LevyTexts> texts = l.window().ViennaLevyData(true);
  ASSERT_TRUE(texts.has_value());
  EXPECT_EQ((*texts)[12], "4");
  EXPECT_EQ((*texts)[23], "4");
  EXPECT_FALSE(l.f.dir().Exists("DEMODGAOpt.dat"));
}

}  // namespace
}  // namespace shell
