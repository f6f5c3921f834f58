/*
 * Exercises the employee window's layout, status-bar hints, contribution-group box, saving,
 * loading, employee chooser and deletion against a fixture directory of record files. Most tests
 * open the window with RunWindow, act inside a callback, and afterwards compare the queued dialog
 * texts and the files on disk. Others call window methods directly on Window(f) without showing
 * it. Dialog answers are queued before the action that raises them and are consumed in order, so
 * each test's queue must match the dialogs it expects.
 */
#include "payroll/window/pers_form.h"

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "payroll/panels/elda_panel.h"
#include "store/record_files/record_file.h"
#include "store/records/employee_file.h"
#include "store/records/employee_store.h"
#include "store/sharing/lock_marker.h"
#include "store/sharing/record_journal.h"
#include "testing/employee_window.h"
#include "testing/program_fixture.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing_support::ProgramFixture;

// Returns the window instance owned by the fixture's context; tests that use it without RunWindow
// act on a window that is not shown.
TPersForm& Window(ProgramFixture& f) { return *f.context().windows().PersForm; }

constexpr auto RunWindow = testing_support::RunEmployeeWindow;

// Replaces the "DEMO" employee file with exactly these records. One test calls it while the window
// is open to act as another writer.
void WriteEmployees(ProgramFixture& f, std::vector<store::EmployeeRecord> employees) {
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", employees);
}

// The first showing is 990 by 582, with both panels visible, years 2020 to 2030 in the year box
// and 32 entries in the AbrechngComboBox. Clicking Image20 hides only Panel1.
TEST(PersFormTest, FirstShowingLaysTheWindowOut) {
  ProgramFixture f;
  RunWindow(f, [](TPersForm& w) {
    EXPECT_EQ(w.caption(), "Dienstnehmer und Abrechnungsdaten 2020");
    EXPECT_EQ(w.width(), 990);
    EXPECT_EQ(w.height(), 582);
    EXPECT_TRUE(w.Ctl("Panel1").visible());
    EXPECT_TRUE(w.Ctl("Panel2").visible());
    EXPECT_FALSE(w.Ctl("Button33").visible());
    EXPECT_FALSE(w.Ctl("DnEldaPanel").visible());
    EXPECT_EQ(w.Combo("JahrComboBox").Items().front(), "2020");
    EXPECT_EQ(w.Combo("JahrComboBox").Items().back(), "2030");
    EXPECT_EQ(w.Combo("AbrechngComboBox").Items().size(), 32u);
    EXPECT_EQ(w.Text("PersNrEdit"), "1");
    EXPECT_EQ(w.Text("BeitragsgruppeComboBox"), "D1");
    w.Ctl("Image20").UserClick();
    EXPECT_FALSE(w.Ctl("Panel1").visible());
    EXPECT_TRUE(w.Ctl("Panel2").visible());
  });
  // With DevelopmentTools.cfg present and the menu panel hidden before the next showing, the
  // window opens without Panel1, shows Button33 and narrows to 810.
  f.dir().Write("DevelopmentTools.cfg", "x");
  Window(f).Ctl("MenuePanel").SetVisible(false);
  RunWindow(f, [](TPersForm& w) {
    EXPECT_FALSE(w.Ctl("Panel1").visible());
    EXPECT_TRUE(w.Ctl("Button33").visible());
    EXPECT_EQ(w.width(), 810);
  });
}

// Each case first focuses GehaltEdit, so the status text it checks belongs to the second field.
// StrasseEdit clears the hint, and only SVNrEdit also hides Panel1.
TEST(PersFormTest, FocusHintsInTheStatusBar) {
  struct Case {
    const char* field;
    const char* status;
    bool panel1_gone;
  };
  const Case cases[] = {
      {"GehaltEdit", "Hinweis: Gehalt, Monatslohn oder Stundenlohn eines Arbeiters", false},
      {"StrasseEdit", "", false},
      {"SVNrEdit", "Hinweis: In der Form: SVNRTTMMJJ", true},
  };
  for (const Case& c : cases) {
    // A fresh fixture per case keeps the status text and panel state of one case out of the next.
    ProgramFixture f;
    RunWindow(f, [&](TPersForm& w) {
      w.Ctl("GehaltEdit").UserFocus();
      w.Ctl(c.field).UserFocus();
      EXPECT_EQ(w.Ctl("StatusBar1").Value(), c.status) << c.field;
      EXPECT_EQ(w.Ctl("Panel1").visible(), !c.panel1_gone) << c.field;
    });
  }
}

// Cases cover lower-case input normalised to A1, two marginal groups that ask a levy question, and
// plain groups. Answering "yes" for N14 unticks KU, "no" for N24 keeps it, and LK stays ticked in
// every case.
TEST(PersFormTest, LeavingTheOldGroupBox) {
  struct Case {
    const char* typed;
    const char* group;
    bool worker, marginal;
    const char* answer;  // to the levy question, nullptr when none is asked
    bool levies_left;    // KU still ticked afterwards
  };
  const Case cases[] = {
      {"a1", "A1", true, false, nullptr, true}, {"N14", "N14", true, true, "yes", false},
      {"N24", "N24", false, true, "no", true},  {"D1", "D1", false, false, nullptr, true},
      {"-", "-", false, false, nullptr, true},
  };
  for (const Case& c : cases) {
    ProgramFixture f;
    if (c.answer) f.dialogs().Queue(c.answer);
    RunWindow(f, [&](TPersForm& w) {
      w.Box("LK").SetChecked(true);
      w.Combo("BeitragsgruppeComboBox").UserType(c.typed);
      // Moving focus away is what leaves the group box and applies the typed group to the check
      // boxes.
      w.Ctl("GehaltEdit").UserFocus();
      EXPECT_EQ(w.Text("BeitragsgruppeComboBox"), c.group) << c.typed;
      EXPECT_EQ(w.Checked("ArbeiterCheckBoxNeu"), c.worker) << c.typed;
      EXPECT_EQ(w.Checked("GeringfCheckBox"), c.marginal) << c.typed;
      EXPECT_EQ(w.Checked("KU"), c.levies_left) << c.typed;
      EXPECT_TRUE(w.Checked("LK")) << c.typed;
      EXPECT_EQ(w.Ctl("BeitragsgruppeComboBox").width(), 72);
    });
    // Fails if a queued answer was never consumed, that is, if a levy question expected for this
    // group did not appear.
    EXPECT_TRUE(f.dialogs().AllAnswersUsed()) << c.typed;
  }
}

// A save with a three-character group, a leaving date of 1111 and birth data 0. Checking the group
// raises its error first, the save reports the added record, and the two SV-number warnings
// follow. B1 is stored as B999 and the birth data as 1.
TEST(PersFormTest, SaveAppliesTheRecordRulesAndWarnsAfterwards) {
  ProgramFixture f;
  for (const char* answer : {"ok", "ok", "ok", "ok"}) f.dialogs().Queue(answer);
  RunWindow(f, [](TPersForm& w) {
    w.Ed("FamNameEdit").UserType("Gruber");
    w.Ed("SVNrEdit").UserType("1234010180");
    w.Ed("AustrittsDatumEdit").SetText("1111");
    w.Ed("mBSGRedit").SetText("B1");
    w.Ed("GeburtsdatenEdit").SetText("0");
    w.Ctl("Button2").UserClick();
    EXPECT_EQ(w.Text("GeburtsdatenEdit"), "1");
    EXPECT_EQ(w.Text("mBSGRedit"), "B999");
  });
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre("Geben Sie bitte eine Beschäftigtengruppe mit 4 Zeichen ein.",
                          "Datensatz wurde hinzugefügt!",
                          "SV-Nummer des DN ist falsch. Geben Sie eine korrekte SV-Nr oder 4 "
                          "Nullen + Geburtsdatum (0000TTMMJJ) ein.",
                          "SV-Nummer Partner ist falsch. Geben Sie eine korrekte SV-Nr oder 4 "
                          "Nullen + Geburtsdatum (0000TTMMJJ) ein."));
  const auto stored = store::RecordFileRead(f.dir().fs(), "DEMO", "PER", 1);
  ASSERT_TRUE(stored.value.has_value());
  const store::EmployeeRecord e = store::DecodeEmployeeRecord(*stored.value);
  EXPECT_EQ(e.fam_name, "Gruber");
  EXPECT_EQ(e.m_bsgr, "B999");
  EXPECT_EQ(e.geburtsdaten, "1");
  // The save leaves no DEMO.SPE marker behind, the marker that deletion checks, and writes the
  // panel store under number 1.
  EXPECT_FALSE(f.dir().Exists("DEMO.SPE"));
  EXPECT_TRUE(f.dir().Exists("DEMO_EldaVM_1.DAT"));
}

// Another program (a colleague, the previous-year program) stores an
// employee under the number "Neu" proposed, between "Neu" and the save:
// both employees are kept, the new one under the next free number, and
// the user is told. Its later saves replace its own record.
TEST(PersFormTest, NewEmployeeNeverReplacesOneAnotherProgramStoredMeanwhile) {
  ProgramFixture f;
  WriteEmployees(f, {testing_support::SampleEmployee(1)});
  store::EmployeeRecord colleagues = testing_support::SampleEmployee(2);
  colleagues.fam_name = "Kollegin";
  for (const char* answer : {"ok", "ok"}) f.dialogs().Queue(answer);
  RunWindow(f, [&](TPersForm& w) {
    // Button1 proposes 2, the next number after the stored employee 1.
    w.Ctl("Button1").UserClick();
    EXPECT_EQ(w.Text("PersNrEdit"), "2");
    w.Ed("FamNameEdit").UserType("Neumann");
    w.Ed("SVNrEdit").UserType("0000010180");
    w.Ed("mBSGRedit").SetText("B001");
    w.Ed("ADAT").SetText("01.03.2020");
    // Written while the window is open, between the proposal and the save, so number 2 is taken by
    // the time Button2 runs.
    WriteEmployees(f, {testing_support::SampleEmployee(1), colleagues});
    w.Ctl("Button2").UserClick();
    // The save moves the new employee to 3, and the birth-data field shows 3 to match.
    EXPECT_EQ(w.Text("PersNrEdit"), "3");
    EXPECT_EQ(w.Text("GeburtsdatenEdit"), "3");
    w.Ed("VornameEdit").UserType("Anna");
    // Only two dialogs appear across both saves and the file ends with three records, so this
    // second save replaces record 3 rather than adding a fourth.
    w.Ctl("Button2").UserClick();
  });
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre(EmployeeNumberTakenText(2, 3), "Datensatz wurde hinzugefügt!"));
  // Pins the full wording for the numbers 2 and 3, so any change to the message text is caught
  // here.
  EXPECT_EQ(EmployeeNumberTakenText(2, 3),
            "Die Personalnummer 2 wurde inzwischen von einem anderen Programm oder Anwender "
            "vergeben. Der neue Dienstnehmer wird deshalb unter der Personalnummer 3 "
            "gespeichert.");
  const auto file = store::EmployeeFile::Read(f.dir().fs(), "DEMO.PER");
  ASSERT_TRUE(file);
  ASSERT_EQ(file->size(), 3u);
  EXPECT_EQ(file->EmployeeAt(1).fam_name, "Kollegin");
  const store::EmployeeRecord stored = file->EmployeeAt(2);
  EXPECT_EQ(stored.pers_nr, 3);
  EXPECT_EQ(stored.fam_name, "Neumann");
  EXPECT_EQ(stored.vorname, "Anna");
  EXPECT_EQ(stored.geburtsdaten, "3");
  // The panel's store went with the number it was stored under.
  EXPECT_TRUE(f.dir().Exists("DEMO_EldaVM_3.DAT"));
  EXPECT_FALSE(f.dir().Exists("DEMO_EldaVM_2.DAT"));
}

// The stored record has ueber_sechzig false, yet loading it ticks the box and raises the age hint
// once, the single dialog expected.
TEST(PersFormTest, AgeHintWhileAnEmployeeIsLoaded) {
  ProgramFixture f;  // today is 15 March 2020
  store::EmployeeRecord old = testing_support::SampleEmployee(3);
  old.sv_nr = "1234150359";
  old.ueber_sechzig = false;
  WriteEmployees(f, {old});
  f.dialogs().Queue("ok");
  RunWindow(f, [](TPersForm& w) {
    // Chooses the entry at index 1 of the chooser's list, which loads number 3.
    w.Combo("PersonalNrComboBox").UserChooseText(w.Combo("PersonalNrComboBox").Items()[1]);
    EXPECT_EQ(w.Text("PersNrEdit"), "3");
    EXPECT_TRUE(w.Checked("ueberSechzigCheckBox"));
  });
  EXPECT_THAT(f.dialogs().Texts(),
              ElementsAre("HINWEIS: DN Alter ab 60! Bitte überprüfen Sie die Einstellungen und "
                          "klicken Sie auf \"Speichern\"!"));
}

// Fills the chooser once normally, then again while DEMO.PER is held. The second fill reports the
// in-use text and leaves the earlier list unchanged rather than emptying it.
TEST(PersFormTest, ChooserOfAHeldFileSaysInUse) {
  ProgramFixture f;
  TPersForm& w = Window(f);
  WriteEmployees(f, {testing_support::SampleEmployee(1)});
  w.FillEmployeeChooser();
  const std::vector<std::string> before = w.Combo("PersonalNrComboBox").Items();
  testing_support::HeldFile held(f.dir().fs(), "DEMO.PER");
  f.dialogs().Queue("ok");
  w.FillEmployeeChooser();
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre(store::kFileInUseText));
  EXPECT_EQ(w.Combo("PersonalNrComboBox").Items(), before);
}

// Either marker of another writer makes the delete button refuse with kMarkerRefusalText. With
// neither present, confirmation is asked and answered "no". In every case the employee record
// stays, and a marker exists afterwards only if the test wrote it.
TEST(PersFormTest, DeletionTestsBothMarkersAndErasesOnlyItsOwn) {
  struct Case {
    const char* present;  // a marker of another writer, or ""
    bool refused;
  };
  const Case cases[] = {{"DEMO.SAB", true}, {"DEMO.SPE", true}, {"", false}};
  for (const Case& c : cases) {
    ProgramFixture f;
    WriteEmployees(f, {testing_support::SampleEmployee(1)});
    TPersForm& w = Window(f);
    w.SelectEmployee(1);
    if (*c.present) f.dir().Write(c.present, "Daten (Typ) bearbeiten");
    // "ok" dismisses the refusal; "no" declines the confirmation, so no case actually deletes.
    f.dialogs().Queue(c.refused ? "ok" : "no");
    w.Button5Click();
    EXPECT_EQ(f.dialogs().Texts().back(),
              c.refused ? store::kMarkerRefusalText : "Personal Nr. 1 wirklich löschen?");
    EXPECT_EQ(f.dir().Exists("DEMO.SAB"), std::string(c.present) == "DEMO.SAB") << c.present;
    EXPECT_EQ(f.dir().Exists("DEMO.SPE"), std::string(c.present) == "DEMO.SPE") << c.present;
    EXPECT_TRUE(store::RecordFileHasId(f.dir().fs(), "DEMO", "PER", 1).value);
  }
}

// Another program saving the employee file: the deletion is refused
// before either file is changed, so the employee never stays without his
// pay periods.
TEST(PersFormTest, DeletionWaitsForASaveOfTheEmployeeFileBeforeChangingEither) {
  ProgramFixture f;
  WriteEmployees(f, {testing_support::SampleEmployee(1)});
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO",
                                    std::vector{testing_support::SamplePayroll(1, 1, 2020),
                                                testing_support::SamplePayroll(1, 2, 2020)});
  TPersForm& w = Window(f);
  w.SelectEmployee(1);
  const std::string employees = f.dir().Read("DEMO.PER");
  const std::string periods = f.dir().Read("DEMO.ABR");
  // Holding the journal of DEMO.PER under a lock stands for another program's save in progress.
  auto saving = f.dir().fs().CreateLocked(store::JournalName("DEMO.PER"));
  ASSERT_TRUE(saving.ok()) << saving.message();
  // "yes" confirms the deletion, "yes" accepts removing the two pay periods, and "ok" dismisses
  // the being-saved notice.
  for (const char* answer : {"yes", "yes", "ok"}) f.dialogs().Queue(answer);
  w.Button5Click();
  EXPECT_THAT(f.dialogs().Texts(), ElementsAre("Personal Nr. 1 wirklich löschen?",
                                               HasSubstr("existieren 2 Abrechnungsdatensätze!"),
                                               store::FileBeingSavedText("DEMO.PER")));
  // Byte-for-byte comparison with the earlier reads shows that neither file was touched.
  EXPECT_TRUE(f.dir().Read("DEMO.PER") == employees);
  EXPECT_TRUE(f.dir().Read("DEMO.ABR") == periods);
}

// The panel store's file name comes from the number field after conversion: " 7" becomes
// DEMO_EldaVM_7.DAT. The text "../x" raises a conversion error, and no file appears whose name is
// built from the raw text, either in the directory or in its parent.
TEST(PersFormTest, PanelStoreNameComesFromTheValidatedNumber) {
  ProgramFixture f;
  TPersForm& w = Window(f);
  w.Ed("PersNrEdit").SetText(" 7");
  w.Ed("ADAT").SetText("01.03.2020");
  w.elda_panel().SaveEldaPanelStore();
  EXPECT_EQ(f.dir().Read("DEMO_EldaVM_7.DAT").substr(0, 13), "0;01.03.2020;");
  f.dialogs().Queue("ok");  // the conversion error of the number field
  w.Ed("PersNrEdit").SetText("../x");
  w.elda_panel().SaveEldaPanelStore();
  for (const auto& entry : std::filesystem::directory_iterator(f.dir().path())) {
    EXPECT_EQ(entry.path().filename().string().find("EldaVM_."), std::string::npos);
    EXPECT_EQ(entry.path().filename().string().find("x.DAT"), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(f.dir().path().parent_path() / "x.DAT"));
}

}  // namespace
}  // namespace payroll
