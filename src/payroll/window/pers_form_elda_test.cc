/*
 * Drives the employee window's ELDA notification panel through the test fixture. Each test
 * prepares employee 12 with employer data, opens the panel, picks a notification kind, and then
 * checks the field colours, the normalised texts, the dialogs shown and the files written.
 * States() turns the colours of the stated fields into a letter string, so the expected layout for
 * a kind is one short literal. Dialog answers are queued on the fixture before the window runs,
 * and the list of texts shown is checked afterwards. Failing file systems, marker files and a
 * blocking file lead into the error paths of saving, reading the store and making the folder.
 */
#include <cerrno>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "elda/notification_file.h"
#include "payroll/panels/elda_panel_rules.h"
#include "payroll/panels/elda_panel_store.h"
#include "payroll/window/pers_form.h"
#include "platform/files/file_errors.h"
#include "store/sharing/lock_marker.h"
#include "testing/employee_window.h"
#include "testing/failing_file_system.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;
using testing_support::ProgramFixture;

constexpr auto RunWindow = testing_support::RunEmployeeWindow;
// The notification path the M4 creation test expects under the data folder. The developer batch
// test expects the same name with M3, so the kind code sits just before the extension.
constexpr char kNgFile[] = "ELDA/DEMO_P_12_Ng____M4.VR";

// Employee 12 "Ng" of an employer with the data the lead record needs.
void PrepareNg(ProgramFixture& f) {
  // A ten-digit insurance number lets a notification be written; the short-number test shows that
  // nine digits are refused. The employer's name and numbers below feed the lead record.
  store::EmployeeRecord ng = testing_support::SampleEmployee(12);
  ng.fam_name = "Ng";
  ng.vorname = "Lan";
  ng.sv_nr = "1231150385";
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{ng});
  app::ProgramState& state = f.context().state();
  state.employer_strings.name = "Bäckerei Öllinger GmbH";
  state.employer_strings.dvr_no = "1234";
  state.employer_strings.sv_carrier_code = "11";
  // Pins the session date to the fixture clock, so date defaults such as the one Button26 puts
  // into BVAB are the fixture's today.
  state.session_date.Fix(f.clock().Now());
}

// Opens the panel for employee 12 and picks the kind.
void OpenFor12(TPersForm& w, const std::string& kind_item) {
  testing_support::ChooseEmployee(w, 12);
  // BitBtn1 shows the panel. An empty kind_item leaves the kind combo untouched, so a test can
  // check the states as the form makes them.
  w.Ctl("BitBtn1").UserClick();
  if (!kind_item.empty()) {
    ASSERT_TRUE(w.Combo("ComboBox1").UserChooseText(kind_item));
  }
}

// One letter per field of EldaStatedFields, in that order. Any colour other than the three ELDA
// colours gives '?', so an unexpected colour fails the comparison visibly.
std::string States(const TPersForm& w) {
  std::string states;
  for (std::string_view field : EldaStatedFields()) {
    const ui::Color c = w.Ctl(field).color();
    states += c == kEldaYellow ? 'Y' : c == kEldaGrey ? 'G' : c == kEldaNormal ? 'N' : '?';
  }
  return states;
}

// Fields: RDAT, EBSV, ComboBox4 (ZUGE), ComboBox5 (AGRD), SAGR, KEAB, KEBI,
// UEAB, UEBI, NSGA, NSGE, BVAB, BVEN; Y yellow, N normal, G grey.
TEST(PersFormEldaTest, EachKindGivesItsFieldStates) {
  struct Case {
    const char* item;
    const char* states;
  };
  // The cases run in this order on one window, so each row is what its item gives after the
  // previous one. The last row shows that an empty item leaves the S4 states of the row before it.
  const Case cases[] = {
      {"M3 Anmeldung", "GGYGGGGGGGGNG"},
      {"M4 Abmeldung", "GYGYGNNNNGGGN"},
      {"M6 Änderungsmeldung", "GGYGGGGGGGNGG"},
      {"M8 Richtigstellung Anmeldung", "YGGGGGGGGGGNG"},
      {"M9 Richtigstellung Abmeldung", "YNGYGNNNNGGGN"},
      {"S3 Storno Anmeldung", "GGGGGGGGGGGGG"},
      {"S4 Storno Abmeldung", "GGGGGGGGGGGGG"},
      {"", "GGGGGGGGGGGGG"},  // the empty item keeps kind and states
  };
  ProgramFixture f;
  PrepareNg(f);
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "");
    // Before any kind is chosen, the fields carry a layout that matches none of the kind rows
    // below.
    EXPECT_EQ(States(w), "NYYNGNNNNGGNN") << "as the form is made";
    for (const Case& c : cases) {
      ASSERT_TRUE(w.Combo("ComboBox1").UserChooseText(c.item));
      EXPECT_EQ(States(w), c.states) << c.item;
    }
    // The empty item did not reset the kind: DN_Satzart still holds the code of the last real
    // choice.
    EXPECT_EQ(w.Text("DN_Satzart"), "S4");
    // These controls keep one colour whichever kind is chosen.
    for (const char* fixed : {"ComboBox1", "ADAT"}) EXPECT_EQ(w.Ctl(fixed).color(), kEldaYellow);
    for (const char* fixed : {"DN_Satzart", "ZUGE", "AGRD", "VWVC"}) {
      EXPECT_EQ(w.Ctl(fixed).color(), kEldaGrey);
    }
  });
}

TEST(PersFormEldaTest, AnInvalidRegistrationDateKeepsTheDefaultStates) {
  ProgramFixture f;
  PrepareNg(f);
  // The queued OK answers the single invalid-date message.
  f.dialogs().Queue("ok");
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "");
    // February 31 is no date. Choosing M3 afterwards raises the message and still sets the kind,
    // yet the states differ from the M3 row of the first test.
    w.Ed("ADAT").SetText("31.02.2020");
    ASSERT_TRUE(w.Combo("ComboBox1").UserChooseText("M3 Anmeldung"));
    EXPECT_EQ(w.Text("DN_Satzart"), "M3");
    EXPECT_EQ(States(w), "YNYGGNNNNGNNN");
  });
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre("'31.02.2020' ist kein gültiges Datum"));
}

TEST(PersFormEldaTest, ReasonCodeZeroOpensTheReasonText) {
  ProgramFixture f;
  PrepareNg(f);
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "M4 Abmeldung");
    // Choosing this item puts its two-digit prefix into AGRD and opens SAGR, shown white, for a
    // free reason text.
    const std::string other = "00 - sonstiger Grund mit Ende des Beschäftigungsverhältnisses";
    ASSERT_TRUE(w.Combo("ComboBox5").UserChooseText(other));
    EXPECT_EQ(w.Text("AGRD"), "00");
    EXPECT_EQ(w.Ctl("SAGR").color(), ui::kClWhite);
    ASSERT_TRUE(w.Combo("ComboBox1").UserChooseText("M9 Richtigstellung Abmeldung"));
    EXPECT_EQ(w.Ctl("SAGR").color(), ui::kClWhite) << "M9 leaves it";
    // Under M3, SAGR turns grey again. Choosing reason 00 and then the empty item leaves AGRD as
    // two spaces and SAGR grey.
    ASSERT_TRUE(w.Combo("ComboBox1").UserChooseText("M3 Anmeldung"));
    EXPECT_EQ(w.Ctl("SAGR").color(), kEldaGrey);
    ASSERT_TRUE(w.Combo("ComboBox5").UserChooseText(other));
    ASSERT_TRUE(w.Combo("ComboBox5").UserChooseText(""));
    EXPECT_EQ(w.Text("AGRD"), "  ");
    EXPECT_EQ(w.Ctl("SAGR").color(), kEldaGrey);
    ASSERT_TRUE(w.Combo("ComboBox4").UserChooseText("02 - Angestellter"));
    EXPECT_EQ(w.Text("ZUGE"), "02");
    // Focus widens a code combo to 200. Moving the focus to the other combo narrows ComboBox4 back
    // to 95 and widens ComboBox5 to 260.
    w.Ctl("ComboBox4").UserFocus();
    EXPECT_EQ(w.Ctl("ComboBox4").width(), 200);
    w.Ctl("ComboBox5").UserFocus();
    EXPECT_EQ(w.Ctl("ComboBox4").width(), 95);
    EXPECT_EQ(w.Ctl("ComboBox5").width(), 260);
  });
}

TEST(PersFormEldaTest, LeavingTheFieldsNormalisesThem) {
  ProgramFixture f;  // today is 15 March 2020
  PrepareNg(f);
  f.dialogs().Queue("ok");
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "M4 Abmeldung");
    // Focuses the field, types, and moves the focus to Testdaten_CB so that the field's exit rule
    // runs. It then returns the text the rule left behind.
    const auto leave = [&w](const char* field, const char* typed) {
      w.Ctl(field).UserFocus();
      w.Ed(field).UserType(typed);
      w.Ctl("Testdaten_CB").UserFocus();
      return w.Text(field);
    };
    // Day 00 becomes 01, a lone 0 clears the date, and 1.5.2020 is padded to a two-digit day and
    // month.
    EXPECT_EQ(leave("ADAT", "00.05.2020"), "01.05.2020");
    EXPECT_EQ(leave("ADAT", "0"), "");
    EXPECT_EQ(leave("RDAT", "1.5.2020"), "01.05.2020");
    // An invalid date stays as typed and raises the one message the queued OK answers.
    EXPECT_EQ(leave("KEAB", "32.1.2020"), "32.1.2020");
    // The semicolon in the reason text is replaced by a comma.
    EXPECT_EQ(leave("SAGR", "Kündigung; siehe Akt"), "Kündigung, siehe Akt");
    // Button26 fills BVAB with the fixture's today.
    w.Ctl("Button26").UserClick();
    EXPECT_EQ(w.Text("BVAB"), "15.03.2020");
  });
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre("'32.1.2020' ist kein gültiges Datum"));
}

// The kind is kept for the next employee, and shown; the values are not.
TEST(PersFormEldaTest, TheKindStaysForTheNextEmployee) {
  ProgramFixture f;
  PrepareNg(f);
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "M4 Abmeldung");
    w.Ed("ADAT").SetText("01.05.2020");
    // Button1 moves on. The kind still shows in DN_Satzart and the M4 colours remain, while the
    // combo text and ADAT are cleared.
    w.Ctl("Button1").UserClick();
    EXPECT_EQ(w.Text("DN_Satzart"), "M4");
    EXPECT_EQ(w.Text("ComboBox1"), "");
    EXPECT_EQ(w.Text("ADAT"), "");
    EXPECT_EQ(States(w), "GYGYGNNNNGGGN");
    EXPECT_TRUE(w.Ctl("DnEldaPanel").visible());
  });
}

TEST(PersFormEldaTest, CreateWritesTheFileAndOpensTheFolderByItsPath) {
  ProgramFixture f;
  PrepareNg(f);
  // The yes answers the open-folder question, after which the launcher is asked to open the ELDA
  // folder.
  f.dialogs().Queue("yes");
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "M4 Abmeldung");
    w.Ed("ADAT").SetText("01.05.2020");
    w.Ctl("BitBtn2").UserClick();
    // After the file is written, these panel fields are reset to a single space.
    EXPECT_EQ(w.Text("RDAT"), " ");
    EXPECT_EQ(w.Text("ZUGE"), " ");
    EXPECT_EQ(w.Text("BVAB"), " ");
  });
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(elda::kNotificationOpenFolderQuestion));
  ASSERT_TRUE(f.dir().Exists(kNgFile));
  // Both notification-writing tests expect exactly 1861 bytes.
  EXPECT_EQ(f.dir().Read(kNgFile).size(), 1861u);
  // Creating the notification also writes the employee's ELDA store file.
  EXPECT_TRUE(f.dir().Exists("DEMO_EldaVM_12.DAT"));
  ASSERT_EQ(f.launcher().calls().size(), 1u);
  EXPECT_EQ(f.launcher().calls()[0].program, (f.dir().fs().Root() / "ELDA").string());
}

// A save that did not store the employee writes neither the store nor the
// file, and says nothing of ELDA.
TEST(PersFormEldaTest, NoFileWithoutAStoredEmployee) {
  struct Case {
    const char* what;
    const char* marker;
    const char* fam_name;
    const char* message;
  };
  // One case has a marker file that refuses the save; the other has an empty family name.
  const Case cases[] = {
      {"marker", "DEMO.SPE", "Ng", store::kMarkerRefusalText},
      {"no family name", "", "", "Dienstnehmer ohne Familienname kann nicht gespeichert werden!"},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    PrepareNg(f);
    RunWindow(f, [&](TPersForm& w) {
      OpenFor12(w, "M4 Abmeldung");
      w.Ed("ADAT").SetText("01.05.2020");
      w.Ed("FamNameEdit").SetText(c.fam_name);
      // The marker is written only after the panel is open, so it affects the save and not the
      // choosing of the employee.
      if (*c.marker) f.dir().Write(c.marker, "Daten (Typ) bearbeiten");
      // Clearing drops earlier messages, so only the save's single message is compared.
      f.dialogs().ClearShown();
      f.dialogs().Queue("ok");
      w.Ctl("BitBtn2").UserClick();
    });
    EXPECT_THAT(f.dialogs().Texts(), ElementsAre(c.message)) << c.what;
    EXPECT_FALSE(f.dir().fs().DirectoryExists("ELDA")) << c.what;
    EXPECT_FALSE(f.dir().Exists("DEMO_EldaVM_12.DAT")) << c.what;
  }
}

// The store cannot be written once the employee is stored: the dialog
// names the failure as the disk error it is, never as a lost connection,
// and says that the rest of the employee is stored, as the files show.
TEST(PersFormEldaTest, AStoreThatCannotBeWrittenSaysTheEmployeeIsStored) {
  // Each error code gets a fresh fixture and a file system that can fail operations on the store
  // file.
  for (const int err : {EIO, EACCES, ENOSPC}) {
    SCOPED_TRACE(platform::OsErrorReason(err));
    ProgramFixture f;
    testing_support::FileFailingFileSystem fs(f.dir().path());
    f.UseFileSystem(&fs);
    PrepareNg(f);
    // This earlier store content must come through the failed save unchanged.
    f.dir().Write("DEMO_EldaVM_12.DAT", "1;01.05.2020;");
    RunWindow(f, [&](TPersForm& w) {
      // The employee is chosen without opening the panel; Button2 saves the master data.
      testing_support::ChooseEmployee(w, 12);
      w.Ed("StrasseEdit").SetText("Gartengasse 7");
      // Armed only after the employee is chosen, so the failure meets the save and not the
      // choosing.
      fs.Arm("DEMO_EldaVM_12.DAT", err, 1, /*lasting=*/true);
      f.dialogs().Queue("ok");
      w.Ctl("Button2").UserClick();
    });
    ASSERT_EQ(f.dialogs().Texts().size(), 1u);
    const std::string said = f.dialogs().Texts()[0];
    // The message names the file and the OS reason, and closes with the line saying the rest is
    // stored; the street change is indeed on disk.
    EXPECT_THAT(said, StartsWith("Die Datei \"DEMO_EldaVM_12.DAT"));
    EXPECT_THAT(said, HasSubstr(platform::OsErrorReason(err)));
    EXPECT_THAT(said, Not(HasSubstr("Daten-Verbindung")));
    EXPECT_THAT(said, EndsWith(std::string("\n") + kEldaStoreRestStoredText));
    EXPECT_EQ(testing_support::StoredEmployee(f, 12).strasse, "Gartengasse 7");
    EXPECT_EQ(f.dir().Read("DEMO_EldaVM_12.DAT"), "1;01.05.2020;");
  }
}

// The store could not be read as the employee was chosen: creating the
// notification saves the employee, keeps the store and makes no file,
// whose fields the panel carries unseen would hold the reset values.
TEST(PersFormEldaTest, AStoreNotReadMakesNoNotification) {
  ProgramFixture f;
  testing_support::FileFailingFileSystem fs(f.dir().path());
  f.UseFileSystem(&fs);
  PrepareNg(f);
  // Store content that must survive the failed run unchanged.
  const std::string stored = "0;01.05.2020;;;;DEU;";
  f.dir().Write("DEMO_EldaVM_12.DAT", stored);
  // Three OK answers for the three messages expected below.
  for (int i = 0; i < 3; ++i) f.dialogs().Queue("ok");
  RunWindow(f, [&](TPersForm& w) {
    // The next two reads of the store fail with EIO. The expected texts show two messages carrying
    // the read reason, followed by one without it when creating is refused.
    fs.ArmReads("DEMO_EldaVM_12.DAT", EIO, 2);
    OpenFor12(w, "M4 Abmeldung");
    w.Ed("ADAT").SetText("01.06.2020");
    w.Ctl("BitBtn2").UserClick();
  });
  // Builds the same reason text the window appends after a newline.
  const std::string reason =
      platform::FileErrorText(platform::FileStep::kRead, "DEMO_EldaVM_12.DAT", EIO);
  EXPECT_THAT(
      f.dialogs().Texts(),
      ElementsAre(std::string(kEldaStoreReadFailedText) + "\n" + reason,
                  std::string(kEldaStoreUnreadText) + "\n" + reason, kEldaStoreUnreadNoFileText));
  EXPECT_FALSE(f.dir().fs().DirectoryExists("ELDA"));
  EXPECT_EQ(f.dir().Read("DEMO_EldaVM_12.DAT"), stored);
}

TEST(PersFormEldaTest, NoKindNoFile) {
  ProgramFixture f;
  PrepareNg(f);
  f.dialogs().Queue("ok");
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "");
    // RDAT is made grey and filled, to show that creating blanks it even though no kind is chosen.
    w.Ctl("RDAT").SetColor(kEldaGrey);
    w.Ed("RDAT").SetText("01.05.2020");
    w.Ctl("BitBtn2").UserClick();
    EXPECT_EQ(w.Text("RDAT"), " ") << "blanked before the test";
  });
  // With no kind chosen, the only message asks the user to choose one, and no folder is made.
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(elda::kNotificationChooseText));
  EXPECT_FALSE(f.dir().fs().DirectoryExists("ELDA"));
}

// The developer batch: one registration for the employee shown, then the
// next employee.
TEST(PersFormEldaTest, DeveloperBatchWritesAndMovesOn) {
  ProgramFixture f;
  PrepareNg(f);
  // The employee file is rewritten with two employees, so the batch has a next one to move to.
  store::EmployeeRecord next = testing_support::SampleEmployee(15);
  next.fam_name = "Berger";
  store::EmployeeRecord ng = testing_support::SampleEmployee(12);
  ng.fam_name = "Ng";
  ng.sv_nr = "1231150385";
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{ng, next});
  // The test adds this file to the data folder to reach the developer batch button.
  f.dir().Write("DevelopmentTools.cfg", "x");
  // The no is the answer to the single dialog the batch raises.
  f.dialogs().Queue("no");
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "M3 Anmeldung");
    // Button33 writes the M3 notification for employee 12 and then shows employee 15.
    w.Ctl("Button33").UserClick();
    EXPECT_EQ(w.Text("PersNrEdit"), "15");
  });
  const std::string bytes = f.dir().Read("ELDA/DEMO_P_12_Ng____M3.VR");
  ASSERT_EQ(bytes.size(), 1861u);
  // Compares 26 bytes starting at offset 1133 (619 + 2 + 512) with the values the failure message
  // names.
  EXPECT_EQ(bytes.substr(619 + 2 + 512, 26), "01012019000000000000000001")
      << "ADAT, NSGE, RDAT, ZUGE";
}

TEST(PersFormEldaTest, ShortInsuranceNumberWritesNoFile) {
  ProgramFixture f;
  PrepareNg(f);
  // Lenient dialogs record each message without needing a queued answer, so the test looks only at
  // the last one.
  f.dialogs().set_lenient(true);
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "M4 Abmeldung");
    // Nine digits, one short of the ten set up in PrepareNg.
    w.Ed("SVNrEdit").UserType("123115038");
    f.dialogs().ClearShown();
    w.Ctl("BitBtn2").UserClick();
  });
  EXPECT_EQ(f.dialogs().Texts().back(), elda::kNotificationSvNumberText);
  EXPECT_FALSE(f.dir().fs().DirectoryExists("ELDA"));
  EXPECT_TRUE(f.dir().Exists("DEMO_EldaVM_12.DAT")) << "the employee is saved";
}

TEST(PersFormEldaTest, AFolderThatCannotBeMadeSaysSo) {
  ProgramFixture f;
  PrepareNg(f);
  // A plain file named ELDA stands where the folder would go, so the folder cannot be made.
  f.dir().Write("ELDA", "eine Datei");
  f.dialogs().set_lenient(true);
  RunWindow(f, [&](TPersForm& w) {
    OpenFor12(w, "M4 Abmeldung");
    f.dialogs().ClearShown();
    w.Ctl("BitBtn2").UserClick();
  });
  EXPECT_EQ(f.dialogs().Texts().back(), elda::kNotificationFailedText);
  // The blocking file is left exactly as it was.
  EXPECT_EQ(f.dir().Read("ELDA"), "eine Datei");
}

TEST(PersFormEldaTest, DeletingTheEmployeeRemovesItsStore) {
  ProgramFixture f;
  PrepareNg(f);
  // Store files exist for employees 12 and 13; deleting 12 must leave the other in place.
  f.dir().Write("DEMO_EldaVM_12.DAT", "1;01.05.2020;");
  f.dir().Write("DEMO_EldaVM_13.DAT", "1;01.06.2020;");
  // Yes confirms the deletion; OK answers the message that follows.
  for (const char* answer : {"yes", "ok"}) f.dialogs().Queue(answer);
  RunWindow(f, [&](TPersForm& w) {
    testing_support::ChooseEmployee(w, 12);
    // The chosen employee comes with Testdaten_CB checked.
    EXPECT_TRUE(w.Checked("Testdaten_CB"));
    w.Ctl("Button5").UserClick();
  });
  EXPECT_FALSE(f.dir().Exists("DEMO_EldaVM_12.DAT"));
  EXPECT_TRUE(f.dir().Exists("DEMO_EldaVM_13.DAT"));
}

}  // namespace
}  // namespace payroll
