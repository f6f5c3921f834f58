// A deleted employee leaves nothing that a later employee under his
// number takes over: his children, entered in the children module, and
// every spelling of his files go with him, driven through the programs as
// a clerk works them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/record_files/record_sizes.h"
#include "store/records/child_record.h"
#include "store/records/employee_store.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

// Huber (1) and Berger (2), both 2500 in group B002.
void PrepareHuberAndBerger(UidriveSession& s) {
  store::EmployeeRecord berger = Huber();
  berger.pers_nr = 2;
  berger.fam_name = "Berger";
  PrepareDemo(s, {Huber(), berger});
}

// Berger's daughter Lena, entered in the children module as a clerk does,
// with her insurance number and the family allowance claimed by Berger.
void EnterBergersChild(UidriveSession& s) {
  s.data().Write("DEMO.KIN", "");
  const auto r = s.Run({"--program", "Pelvana", "DEMO", "2"},
                       "type PersForm.FamNameEdit Berger\n"
                       "type PersForm.VornameEdit Lena\n"
                       "type PersForm.SVNrEdit 3456010115\n"
                       "type PersForm.OrtEdit 01012015\n"
                       "check PersForm.ArbeiterCheckBox\n"
                       "type PersForm.SVtraegerEdit 1\n"
                       "type PersForm.BankKtoNrEdit 12\n"
                       "click PersForm.Button2\n"
                       "close PersForm\n");
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ASSERT_NE(s.data().Read("DEMO.KIN").find("Lena"), std::string::npos);
}

// Berger deleted; Neumann, the next employee, gets his number 2 and is
// calculated for January: his annual wage statement carries no child, and
// the children file none under number 2.
TEST(DeletedEmployeeScenarioTest, ANewEmployeeUnderADeletedOnesNumberTakesNoneOfHisChildren) {
  UidriveSession s;
  PrepareHuberAndBerger(s);
  EnterBergersChild(s);
  const auto r =
      s.Run({"--today", kToday}, InWindow("choose PersForm.PersonalNrComboBox Berger | Nr. 2\n"
                                          "click PersForm.Button5\n" +
                                          Dialog("Personal Nr. 2 wirklich löschen?", "yes") +
                                          Dialog(store::kEmployeeDeletedText) +
                                          "click PersForm.Button1\n"
                                          "expect PersForm.PersNrEdit 2\n"
                                          "type PersForm.FamNameEdit Neumann\n"
                                          "type PersForm.mBSGRedit B002\n"
                                          "type PersForm.GehaltEdit 2500\n"
                                          "click PersForm.Button2\n" +
                                          Dialog(store::kRecordAddedText) + kYear + Month(1) +
                                          "click PersForm.BerechnenButon\n"
                                          "expect PersForm.LohnsteuerBetragEdit 269,18\n" +
                                          WageStatementsSteps()));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(StoredEmployee(s, 2).fam_name, "Neumann");
  const std::string statement = FirstWageStatement(s);
  ASSERT_FALSE(statement.empty());
  EXPECT_EQ(statement.find("Lena"), std::string::npos) << statement;
  EXPECT_EQ(statement.find("3456010115"), std::string::npos) << statement;
  const std::string children = s.data().Read("DEMO.KIN");
  for (std::size_t at = 0; at + store::kEmployeeRecordSize <= children.size();
       at += store::kEmployeeRecordSize) {
    EXPECT_NE(store::ChildParentOf(children.substr(at, store::kEmployeeRecordSize)), 2);
  }
}

// Huber's expense note as his program wrote it and as a copied folder
// spells it: both go with him, without a word beyond the deletion's;
// Berger's note, employee 10's and those of the employers "DEM" and
// "DEMOA" stay.
TEST(DeletedEmployeeScenarioTest, BothSpellingsOfHisExpenseNoteGoWithTheEmployee) {
  UidriveSession s;
  PrepareHuberAndBerger(s);
  const std::vector<std::string> own = {"DEMO_1_Spesen.TXT", "demo_1_spesen.txt"};
  const std::vector<std::string> others = {"DEMO_2_Spesen.TXT", "DEMO_10_Spesen.TXT",
                                           "DEM_1_Spesen.TXT", "DEMOA_1_Spesen.TXT"};
  for (const std::string& name : own) s.data().Write(name, "Spesen Huber");
  for (const std::string& name : others) s.data().Write(name, name);
  const auto r = s.Run(
      {"--today", kToday},
      InWindow("click PersForm.Button5\n" + Dialog("Personal Nr. 1 wirklich löschen?", "yes") +
               Dialog(store::kEmployeeDeletedText) + "expect PersForm.PersNrEdit 3\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  for (const std::string& name : own) EXPECT_FALSE(s.data().Exists(name)) << name;
  for (const std::string& name : others) EXPECT_EQ(s.data().Read(name), name);
}

// Berger's expense note cannot be removed: it is named after the
// deletion, and the number proposed for the next employee passes his 2,
// under which the note still stands, now and after "Neu".
TEST(DeletedEmployeeScenarioTest, ANumberUnderWhichHisNoteStaysIsProposedToNobody) {
  UidriveSession s;
  PrepareHuberAndBerger(s);
  s.data().Write("DEMO_2_Spesen.TXT", "Spesen Berger");
  const auto r =
      s.Run({"--today", kToday, "--fail-removal", "DEMO_2_Spesen.TXT"},
            InWindow("choose PersForm.PersonalNrComboBox Berger | Nr. 2\n"
                     "click PersForm.Button5\n" +
                     Dialog("Personal Nr. 2 wirklich löschen?", "yes") +
                     Dialog(store::kEmployeeDeletedText) +
                     Dialog("Der Dienstnehmer mit Personal Nr. 2 ist gelöscht, diese Daten von "
                            "ihm aber nicht:\\r\\nText für den Lohnzettel (Spesenersatz): Die "
                            "Datei \"DEMO_2_Spesen.TXT\"*") +
                     "expect PersForm.PersNrEdit 3\n"
                     "click PersForm.Button1\n"
                     "expect PersForm.PersNrEdit 3\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("DEMO_2_Spesen.TXT"), "Spesen Berger");
}

}  // namespace
