// The insured-person notification panel end to end: the scripts beside
// this file pick a kind, fill the panel and create the ".VR" file, which is
// compared with its expected bytes, worked out by hand field by field.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "store/data_folder/settings.h"
#include "store/records/address_record.h"
#include "store/records/employee_store.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"

namespace {

using testing_support::TempDataDir;
using testing_support::UidriveSession;

std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(VODRIX_EMPLOYEE_SCRIPTS) + "/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// DEMO is the current employer, with the data the lead record and the
// notification take of it.
void PrepareDemo(TempDataDir& dir, std::vector<store::EmployeeRecord> employees) {
  ASSERT_TRUE(store::CreateEmployer(dir.fs(), "DEMO").ok());
  auto start = store::LoadProgramSettings(dir.fs(), store::FactoryPassword());
  ASSERT_TRUE(start.ok());
  ASSERT_TRUE(store::SaveLastEmployerSettings(dir.fs(), start->settings, "DEMO").ok());
  store::AddressRecord employer = store::ResetAddressTemplate();
  employer.number = 1;
  employer.name = "Bäckerei Öllinger GmbH";
  employer.street = "Hauptstraße 12";
  employer.postcode = 1010;
  employer.town = "Wien";
  employer.phone = "01/5551234";
  employer.email = "office@oellinger.at";
  employer.sv_account_no = "987654";
  employer.dvr_no = "1234";
  employer.sv_carrier_code = "11";
  dir.Write("DEMO.ADR", store::EncodeAddressRecord(employer));
  testing_support::WriteEmployeeFile(dir.fs(), "DEMO", employees);
}

// Employee 12 "Ng Lan", whom the deregistration script deregisters.
store::EmployeeRecord Ng() {
  store::EmployeeRecord ng = testing_support::SampleEmployee(12);
  ng.fam_name = "Ng";
  ng.vorname = "Lan";
  ng.sv_nr = "1231150385";
  ng.m_refv = "VSNR-12";
  ng.m_refu = "REFU-12";
  return ng;
}

TEST(NotificationScenarioTest, DeregistrationOfNg) {
  UidriveSession s;
  PrepareDemo(s.data(), {Ng()});
  const auto r = s.Run({"--today", "2020-03-15"}, SourceFile("notification_deregistration.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("ELDA/DEMO_P_12_Ng____M4.VR"),
            SourceFile("expected/deregistration_M4.VR"));
  EXPECT_TRUE(r.HasLine("Shell öffnet: " + (s.data().path() / "ELDA").string())) << r.output;
  // The store of the last save: the fields blanked for the file, and the
  // reason whose ";" became ",", with every later value in its place.
  EXPECT_EQ(s.data().Read("DEMO_EldaVM_12.DAT"),
            "0;01.05.2020;;;;AUT; ;;;;;; ;;;0;;0;0;;;0;;A;;;30.04.2020;03;"
            "auf Wunsch, schriftlich;;;01.05.2020;12.05.2020;;;0;;;; ;;0;");
  EXPECT_FALSE(s.data().Exists("DEMO.SPE"));
}

// The name typed anew with a line break and a tab, as a copy from a
// letter brings them: the field takes neither, and the ".VR" file is the
// one of "Ng", every record at its length.
TEST(NotificationScenarioTest, ALineBreakTypedIntoTheNameNeverReachesTheFile) {
  UidriveSession s;
  PrepareDemo(s.data(), {Ng()});
  std::string script = SourceFile("notification_deregistration.uid");
  const std::string chosen = "choose PersForm.PersonalNrComboBox Ng | Nr. 12\n";
  ASSERT_NE(script.find(chosen), std::string::npos);
  script.insert(script.find(chosen) + chosen.size(),
                "type PersForm.FamNameEdit N\\r\\ng\\t\nexpect PersForm.FamNameEdit Ng\n");
  const auto r = s.Run({"--today", "2020-03-15"}, script);
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string file = s.data().Read("ELDA/DEMO_P_12_Ng____M4.VR");
  EXPECT_EQ(file, SourceFile("expected/deregistration_M4.VR"));
  EXPECT_EQ(file.size(), 3 * 619u + 2 * 2);
}

TEST(NotificationScenarioTest, RegistrationAsTestData) {
  UidriveSession s;
  store::EmployeeRecord e = testing_support::SampleEmployee(7);
  e.fam_name = "Öztürk";
  e.vorname = "Özlem";
  e.sv_nr = "1233030790";
  e.m_refv = "VSNR-7";
  e.m_refu = "REFU-7";
  e.geringf = true;
  PrepareDemo(s.data(), {e});
  const auto r = s.Run({"--today", "2020-03-15"}, SourceFile("notification_registration.uid"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("ELDA/DEMO_P_7_Öztür_M3.VR"), SourceFile("expected/registration_M3.VR"));
}

}  // namespace
