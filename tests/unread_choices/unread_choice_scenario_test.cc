// A record chosen while one call on its file fails, as the clerk meets it:
// the employee window refuses to save Huber's new street into Bauer's
// record, the locations module to delete Linz in place of Graz; the
// chooser names the record the fields hold, and chosen again, the record
// is saved or deleted as usual.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/data_folder/settings.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/record_sizes.h"
#include "store/records/employee_record.h"
#include "store/records/location_record.h"
#include "store/records/payroll_record.h"
#include "testing/employee_window.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::UidriveSession;

// A day without update notices of the main window.
constexpr char kToday[] = "2020-06-15";

// Cuts the n-th fixed-size record out of a file's bytes. With n = 1, for example, the bytes run
// from size up to twice size.
std::string Record(const std::string& file, std::size_t size, int n) {
  return file.substr(static_cast<std::size_t>(n) * size, size);
}

// DEMO, current, with Huber (1) and Bauer (2).
void PrepareHuberAndBauer(testing_support::TempDataDir& dir) {
  // Creates DEMO and stores it as the last employer, so a run opens it directly. It then writes
  // employees 1 and 2 with salaries 3000 and 2800.
  ASSERT_TRUE(store::CreateEmployer(dir.fs(), "DEMO").ok());
  auto start = store::LoadProgramSettings(dir.fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(dir.fs(), start->settings, "DEMO").ok());
  store::EmployeeRecord huber = testing_support::Clerk(1, 3000);
  huber.fam_name = "Huber";
  store::EmployeeRecord bauer = testing_support::Clerk(2, 2800);
  bauer.fam_name = "Bauer";
  testing_support::WriteEmployeeFile(dir.fs(), "DEMO", std::vector{huber, bauer});
}

// Opening the employee window first shows a tip dialog, which is answered.
constexpr char kOpenEmployeeWindow[] =
    "menu Hauptmenue.DienstnehmerundAbrechnung1\n"
    "expect-dialog Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an*\n"
    "answer ok\n";

TEST(UnreadChoiceScenarioTest, HubersStreetIsNotSavedIntoBauersRecordAfterHisChoiceFailed) {
  UidriveSession s;
  PrepareHuberAndBauer(s.data());
  // The employee file before the run, for a byte-wise comparison after it.
  const std::string before = s.data().Read("DEMO.PER");
  // The first call of the choice is the test whether the file can be
  // opened.
  const std::string failure =
      "Die Datei \"DEMO.PER\" kann nicht geöffnet werden: Der Datenträger meldet einen Lese- "
      "oder Schreibfehler.";
  // Employees 1 and 2 are chosen; then "fail DEMO.PER:1" makes the next choice's first file call
  // fail. The window keeps employee 2's fields and the chooser names Nr. 2, even after a month is
  // chosen. Saving a typed street is refused with a message naming Nr. 1. Only after Nr. 1 is
  // chosen again does the save go through.
  const auto r = s.Run(
      {"--today", kToday},
      std::string(kOpenEmployeeWindow) +
          "choose PersForm.PersonalNrComboBox Huber | Nr. 1\n"
          "choose PersForm.PersonalNrComboBox Bauer | Nr. 2\n"
          "fail DEMO.PER:1\n"
          "choose PersForm.PersonalNrComboBox Huber | Nr. 1\n"
          "expect-dialog " +
          failure +
          "\n"
          "answer ok\n"
          // The chooser names whose fields the window holds, also after a
          // month is chosen.
          "expect PersForm.PersonalNrComboBox Bauer | Nr. 2\n"
          "expect PersForm.FamNameEdit Bauer\n"
          "choose PersForm.MonatComboBox 3\n"
          "expect PersForm.PersonalNrComboBox Bauer | Nr. 2\n"
          "type PersForm.StrasseEdit Neugasse 1\n"
          "click PersForm.Button2\n"
          "expect-dialog Der Dienstnehmer mit Personal Nr. 1 wurde beim Auswählen nicht gelesen; "
          "wählen Sie ihn bitte erneut aus. Ihre Änderungen wurden nicht gespeichert.\\n" +
          failure +
          "\n"
          "answer ok\n"
          "choose PersForm.PersonalNrComboBox Huber | Nr. 1\n"
          "expect PersForm.FamNameEdit Huber\n"
          "type PersForm.StrasseEdit Neugasse 1\n"
          "click PersForm.Button2\n"
          "click PersForm.Button3\n"
          "close Hauptmenue\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string after = s.data().Read("DEMO.PER");
  // Equal size means no record was added.
  ASSERT_EQ(after.size(), before.size());
  // The second record must match byte for byte, while the first now carries the typed street.
  EXPECT_TRUE(Record(after, store::kEmployeeRecordSize, 1) ==
              Record(before, store::kEmployeeRecordSize, 1))
      << "Bauer's record changed";
  EXPECT_EQ(store::DecodeEmployeeRecord(Record(after, store::kEmployeeRecordSize, 0)).strasse,
            "Neugasse 1");
}

// Huber's March shown, Bauer chosen while the read of the employee file
// fails: Bauer's salary is not calculated as Huber's March, also after
// March is chosen again; Bauer chosen again, his March is calculated.
TEST(UnreadChoiceScenarioTest, BauersSalaryIsNotCalculatedAsHubersMonthAfterHisChoiceFailed) {
  UidriveSession s;
  PrepareHuberAndBauer(s.data());
  // Here the third file call of the choice fails, with a permission error.
  const std::string before = s.data().Read("DEMO.PER");
  const std::string failure =
      "Die Datei \"DEMO.PER\" konnte nicht gelesen werden: Der Zugriff wurde verweigert: es fehlt "
      "die Berechtigung.";
  // The choice of Nr. 2 fails while employee 1's March is shown. The chooser still names Nr. 1,
  // also after March is chosen again. Calculating is refused with a message naming Nr. 2, and only
  // after Nr. 2 is chosen again does a calculation run.
  const auto r = s.Run({"--today", kToday},
                       std::string(kOpenEmployeeWindow) +
                           "choose PersForm.PersonalNrComboBox Huber | Nr. 1\n"
                           "choose PersForm.JahrComboBox 2020\n"
                           "choose PersForm.MonatComboBox 3\n"
                           "fail DEMO.PER:3 EACCES\n"
                           "choose PersForm.PersonalNrComboBox Bauer | Nr. 2\n"
                           "expect-dialog " +
                           failure +
                           "\n"
                           "answer ok\n"
                           "expect PersForm.PersonalNrComboBox Huber | Nr. 1\n"
                           "choose PersForm.MonatComboBox 3\n"
                           "expect PersForm.PersonalNrComboBox Huber | Nr. 1\n"
                           "expect PersForm.PersNrEdit 1\n"
                           "type PersForm.GehaltEdit 2500\n"
                           "click PersForm.BerechnenButon\n"
                           "expect-dialog Der Dienstnehmer mit Personal Nr. 2 wurde beim "
                           "Auswählen nicht gelesen; wählen Sie ihn bitte erneut aus. Ihre "
                           "Änderungen wurden nicht gespeichert.\\n" +
                           failure +
                           "\n"
                           "answer ok\n"
                           "choose PersForm.PersonalNrComboBox Bauer | Nr. 2\n"
                           "expect PersForm.PersonalNrComboBox \n"
                           "expect PersForm.FamNameEdit Bauer\n"
                           "type PersForm.GehaltEdit 2500\n"
                           "click PersForm.BerechnenButon\n"
                           "click PersForm.Button3\n"
                           "close Hauptmenue\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string after = s.data().Read("DEMO.PER");
  ASSERT_EQ(after.size(), before.size());
  // The first employee's record is unchanged by the refused and the accepted calculation.
  EXPECT_TRUE(Record(after, store::kEmployeeRecordSize, 0) ==
              Record(before, store::kEmployeeRecordSize, 0))
      << "Huber's record changed";
  const std::string months = s.data().Read("DEMO.ABR");
  // Exactly one payroll record was written, keyed to employee 2, year 2020, month 3.
  ASSERT_EQ(months.size(), store::kPayrollRecordSize) << r.output;
  EXPECT_EQ(store::PayrollKeyOf(months), (store::PayrollKey{2, 2020, 3, 0}));
}

// Builds a chooser entry for a number of up to four digits. For example, (1, "Filiale Graz") gives
// "0001 - Filiale Graz", then 121 blanks, then "| Nr. 1".
std::string ListLine(int number, const std::string& name) {
  std::string padded = std::to_string(number);
  padded.insert(0, 4 - padded.size(), '0');
  return padded + " - " + name + std::string(121, ' ') + "| Nr. " + std::to_string(number);
}

TEST(UnreadChoiceScenarioTest, LinzIsNotDeletedInPlaceOfGrazAfterGrazsChoiceFailed) {
  UidriveSession s;
  const std::string graz =
      store::EncodeLocationRecord(testing_support::SampleLocation(1, "Filiale Graz"));
  const std::string linz =
      store::EncodeLocationRecord(testing_support::SampleLocation(2, "Filiale Linz"));
  // Location 1 followed by location 2, as two encoded records.
  s.data().Write("DEMO.STO", graz + linz);
  // The second call of the choice is the test whether the file can be
  // opened (the first asks whether it is read-only, and a failure there
  // makes the choice read it as a writable file).
  const std::string failure =
      "Die Datei \"DEMO.STO\" kann nicht geöffnet werden: Der Zugriff wurde verweigert: es fehlt "
      "die Berechtigung.";
  // Runs the locations module on DEMO. The failing call leaves location 2's fields shown, so the
  // delete button is refused and nothing is deleted. Location 1, chosen again, is deleted after
  // confirmation.
  const auto r = s.Run({"--program", "Ostrilo", "DEMO"},
                       "choose PersForm.PersonalNrComboBox " + ListLine(1, "Filiale Graz") +
                           "\n"
                           "choose PersForm.PersonalNrComboBox " +
                           ListLine(2, "Filiale Linz") +
                           "\n"
                           "fail DEMO.STO:2 EACCES\n"
                           "choose PersForm.PersonalNrComboBox " +
                           ListLine(1, "Filiale Graz") +
                           "\n"
                           "expect-dialog " +
                           failure +
                           "\n"
                           "answer ok\n"
                           "expect PersForm.PersonalNrComboBox " +
                           ListLine(2, "Filiale Linz") +
                           "\n"
                           "expect PersForm.PersNrEdit 2\n"
                           "expect PersForm.FamNameEdit Filiale Linz\n"
                           "click PersForm.Button5\n"
                           "expect-dialog Der Datensatz wurde beim Auswählen nicht gelesen; "
                           "wählen Sie ihn bitte erneut aus. Es wurde nichts gelöscht.\\n" +
                           failure +
                           "\n"
                           "answer ok\n"
                           "choose PersForm.PersonalNrComboBox " +
                           ListLine(1, "Filiale Graz") +
                           "\n"
                           "click PersForm.Button5\n"
                           "expect-dialog ID 1 wirklich löschen?\n"
                           "answer yes\n"
                           "expect-dialog Datensatz wurde gelöscht!\n"
                           "answer ok\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  // Only location 2's record remains in the file, unchanged.
  EXPECT_EQ(s.data().Read("DEMO.STO"), linz);
}

}  // namespace
