/*
 * Exercises the leave-compensation calculator against a program fixture whose demo employer keeps
 * its divisor in DEMOUrlErsatzTage.dat in the fixture directory. The cases cover the calculation
 * and its rounded results, inputs that stop it, the divisor proposed by the entitlement, storing
 * the divisor on leaving its field, reading it on showing, failed reads, and the transfer into the
 * employee window. Each case builds a fresh fixture, so inputs the window keeps between showings
 * never carry from one case to the next. Every dialog a case expects is answered by a queued ok.
 */
#include "payroll/calculators/urlaubs_abfindung_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>

#include "calc/holiday_compensation.h"
#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using testing_support::ProgramFixture;

TUrlaubsAbfindungForm& Calculator(ProgramFixture& f) {
  return *f.context().windows().UrlaubsAbfindungForm;
}

TEST(UrlaubsAbfindungFormTest, CalculationShowsEachRoundedStep) {
  struct Case {
    const char* calendar_days;
    const char* leave_taken;
    const char* current;
    const char* special;
    const char* total;
    const char* remaining;
  };
  // The expected figures fit the defaults of entitlement 25, 365 days and divisor 22: 180 calendar
  // days give 12,33 days, at 2200 a month that is 100 per divisor day and so 1233,00, and 4400 a
  // year over 12 gives 205,50, together 1438,50; 90 days give 6,16, and less 10 taken that leaves
  // -3,84.
  const Case cases[] = {
      {"180", "0", "1233,00", "205,50", "1438,50", "12,33"},
      // More leave taken than earned clears the three results to "0".
      {"90", "10", "0", "0", "0", "-3,84"},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    TUrlaubsAbfindungForm& u = Calculator(f);
    u.Show();
    u.KalenderTageEdit.UserType(c.calendar_days);
    u.verbrauchterUrlaubEdit.UserType(c.leave_taken);
    u.MonatsentgeltEdit.UserType("2200");
    u.Sonderzahlung12telEdit.UserType("4400");
    u.Button1.UserClick();
    EXPECT_EQ(u.aliqResturlaubEdit.Text(), c.remaining);
    EXPECT_EQ(u.aliqResturlaubLabel.caption(), c.remaining);
    EXPECT_EQ(u.ErsatzleistungLfdEdit.Text(), c.current);
    EXPECT_EQ(u.ErsatzleistungSZEdit.Text(), c.special);
    EXPECT_EQ(u.ErsatzleistungGesEdit.Text(), c.total);
    // A successful calculation shows no dialog at all.
    EXPECT_TRUE(f.dialogs().shown().empty());
  }
}

TEST(UrlaubsAbfindungFormTest, InputsThatStopTheCalculation) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"TageJahrEdit", "0", calc::kNoDaysInYearText},
      {"MonatsentgeltEdit", "2.200", "'2.200' ist kein gültiger Gleitkommawert"},
      {"KalenderTageEdit", "", "'' ist kein gültiger Gleitkommawert"},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    TUrlaubsAbfindungForm& u = Calculator(f);
    u.Show();
    // Fields are looked up by control name; the cast assumes each named control is an edit.
    dynamic_cast<ui::Edit*>(u.Find(c.field))->SetText(c.text);
    f.dialogs().Queue("ok");
    u.Button1.UserClick();
    EXPECT_THAT(f.dialogs().Texts(), ElementsAre(c.message)) << c.field;
    // The results keep their starting texts, an empty aliquot and a total of 0, so nothing from
    // the stopped run is shown.
    EXPECT_EQ(u.AliquoterUrlaubEdit.Text(), "") << c.field;
    EXPECT_EQ(u.ErsatzleistungGesEdit.Text(), "0") << c.field;
  }
  // Divisor days without digits become 1 before the calculation.
  ProgramFixture f;
  TUrlaubsAbfindungForm& u = Calculator(f);
  u.Show();
  u.TageEdit.SetText("x");
  u.MonatsentgeltEdit.SetText("1000");
  // With the divisor reset to 1, the same 12,33 days are paid at the full 1000 a month, giving
  // 12330,00.
  u.Button1.UserClick();
  EXPECT_EQ(u.TageEdit.Text(), "1");
  EXPECT_EQ(u.ErsatzleistungLfdEdit.Text(), "12330,00");
}

TEST(UrlaubsAbfindungFormTest, EntitlementProposesTheDivisor) {
  ProgramFixture f;
  TUrlaubsAbfindungForm& u = Calculator(f);
  u.Show();
  // 30 proposes 26, 28 proposes nothing and keeps 26, and 25,00 is read as the number 25 and
  // proposes 22.
  u.UrlaubsAnspruchEdit.UserType("30");
  EXPECT_EQ(u.TageEdit.Text(), "26");
  u.UrlaubsAnspruchEdit.UserType("28");
  EXPECT_EQ(u.TageEdit.Text(), "26");
  u.UrlaubsAnspruchEdit.UserType("25,00");
  EXPECT_EQ(u.TageEdit.Text(), "22");
}

TEST(UrlaubsAbfindungFormTest, LeavingTheDivisorWarnsAndKeepsItInTheEmployersFile) {
  struct Case {
    const char* typed;
    const char* kept;
    bool warned;
  };
  // 40 is kept but warned about, 0 is raised to 1 with a warning, and 2x4 loses its letter
  // silently; in each case the file holds exactly what the field ends with.
  const Case cases[] = {{"40", "40", true}, {"0", "1", true}, {"2x4", "24", false}};
  for (const Case& c : cases) {
    ProgramFixture f;
    TUrlaubsAbfindungForm& u = Calculator(f);
    u.Show();
    if (c.warned) f.dialogs().Queue("ok");
    u.TageEdit.UserType(c.typed);
    // Moving the focus to another field is what runs the exit handler.
    u.UrlaubsAnspruchEdit.UserFocus();
    EXPECT_EQ(u.TageEdit.Text(), c.kept);
    EXPECT_EQ(f.dir().Read("DEMOUrlErsatzTage.dat"), c.kept);
    EXPECT_EQ(f.dialogs().shown().size(), c.warned ? 1u : 0u) << c.typed;
  }
}

// The file's days come first; a full entitlement of 25 or 30 still
// decides, but only when the file held something.
TEST(UrlaubsAbfindungFormTest, ShowingReadsTheDivisorOfTheEmployer) {
  struct Case {
    const char* file;  // nullptr: no file
    const char* entitlement;
    const char* shown;
  };
  // A trailing semicolon in the file is ignored, an entitlement of 25 overrides the stored 24, and
  // an empty or missing file leaves the 20 set before showing.
  const Case cases[] = {{"24", "28", "24"},
                        {"24;", "28", "24"},
                        {"24", "25", "22"},
                        {"", "28", "20"},
                        {nullptr, "28", "20"}};
  for (const Case& c : cases) {
    ProgramFixture f;
    if (c.file) f.dir().Write("DEMOUrlErsatzTage.dat", c.file);
    TUrlaubsAbfindungForm& u = Calculator(f);
    // Inputs are set before the first showing, because that is when the divisor is read.
    u.UrlaubsAnspruchEdit.SetText(c.entitlement);
    u.TageEdit.SetText("20");
    u.Show();
    EXPECT_EQ(u.TageEdit.Text(), c.shown) << (c.file ? c.file : "none");
  }
}

// A look for the employer's days or a read of them that fails is told,
// naming the file: taken for no days, the compensation would be worked
// out on the default divisor. A divisor typed then leaves the file as it
// is, and says so.
TEST(UrlaubsAbfindungFormTest, AFailedLookOrReadOfTheDivisorIsTold) {
  // fail_at picks which file access of the showing the armed failure hits; both must end in the
  // same read error naming the file.
  for (const int fail_at : {1, 2}) {
    ProgramFixture f;
    f.dir().Write("DEMOUrlErsatzTage.dat", "24");
    testing_support::LookFailingFileSystem fs(f.dir().path());
    f.UseFileSystem(&fs);
    TUrlaubsAbfindungForm& u = Calculator(f);
    u.UrlaubsAnspruchEdit.SetText("28");
    u.TageEdit.SetText("20");
    fs.ArmReads("DEMOUrlErsatzTage.dat", EIO, fail_at);
    f.dialogs().Queue("ok");
    u.Show();
    EXPECT_TRUE(fs.failed()) << "read " << fail_at;
    EXPECT_THAT(f.dialogs().Texts(), ::testing::ElementsAre(platform::FileErrorText(
                                         platform::FileStep::kRead, "DEMOUrlErsatzTage.dat", EIO)))
        << "read " << fail_at;
    f.dialogs().ClearShown();
    f.dialogs().Queue("ok");
    // 26 differs from the 20 on screen when the read failed, so leaving the field brings the
    // not-saved message.
    u.TageEdit.UserType("26");
    u.UrlaubsAnspruchEdit.UserFocus();
    EXPECT_THAT(f.dialogs().Texts(), ElementsAre(kHolidayDaysUnreadText)) << "read " << fail_at;
    EXPECT_EQ(f.dir().Read("DEMOUrlErsatzTage.dat"), "24") << "read " << fail_at;
  }
}

TEST(UrlaubsAbfindungFormTest, TransferAddsToThePayPeriodAndKeepsTheMasterAllowance) {
  ProgramFixture f;
  TPersForm& pers = *f.context().windows().PersForm;
  pers.SetText("ZulageEdit", "100,00");
  pers.SetText("SonderzahlungEdit", "50,25");
  TUrlaubsAbfindungForm& u = Calculator(f);
  u.Show();
  u.ErsatzleistungLfdEdit.SetText("1233,00");
  u.ErsatzleistungSZEdit.SetText("205,50");
  u.ErsatzleistungGesEdit.SetText("1438,50");
  f.dialogs().Queue("ok");
  u.Button3.UserClick();
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(kHolidayTransferredText));
  EXPECT_FALSE(u.visible());
  // 1333,00 is the 100,00 allowance plus the 1233,00 current part, 255,75 is 50,25 plus the 205,50
  // special part, which also fills the reduction field; the master record's allowance stays
  // 100,00.
  EXPECT_EQ(pers.Text("ZulageEdit"), "1333,00");
  EXPECT_EQ(pers.Text("SonderzahlungEdit"), "255,75");
  EXPECT_EQ(pers.Text("J6_reduktionEdit"), "205,50");
  EXPECT_FALSE(pers.Ctl("Button4").enabled());
  EXPECT_EQ(pers.MasterText("ZulageEdit"), "100,00");
}

TEST(UrlaubsAbfindungFormTest, TotalOfZeroTransfersNothing) {
  ProgramFixture f;
  TPersForm& pers = *f.context().windows().PersForm;
  pers.SetText("ZulageEdit", "100,00");
  pers.SetText("J6_reduktionEdit", "12,00");
  TUrlaubsAbfindungForm& u = Calculator(f);
  u.Show();
  // The text that is no number in a part field shows that only the total is read when it is zero.
  u.ErsatzleistungLfdEdit.SetText("bad");  // not even read
  u.ErsatzleistungGesEdit.SetText("0,00");
  f.dialogs().Queue("ok");
  u.Button3.UserClick();
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(kHolidayNothingToTransferText));
  EXPECT_TRUE(u.visible());
  // A refused transfer still resets the reduction field to 0, and leaves the allowance and Button4
  // untouched.
  EXPECT_EQ(pers.Text("J6_reduktionEdit"), "0");
  EXPECT_EQ(pers.Text("ZulageEdit"), "100,00");
  EXPECT_TRUE(pers.Ctl("Button4").enabled());
}

}  // namespace
}  // namespace payroll
