// A value the window writes for one employee's redone month, where no
// record keeps it, is that month's only: the next employee chosen is paid
// without it.
// Berger, group B002 (2020 tariff, SV 18,12 %): 2400 gives SV 434,88,
// taxable (1.965,12 x 12 - 192) = 23.389,44, tax 1.400,00 + 35 % of
// 5.389,44 - 400,00 = 2.886,30 a year, 240,53 a month; his commuter euro
// of 58,00 a year, deducted monthly, would take 4,83 off it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "store/records/employee_store.h"
#include "store/records/run_basis.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

// Huber (2500) and Berger (2400), both with a commuter euro of 58 a year.
void PrepareHuberAndBerger(UidriveSession& s) {
  store::EmployeeRecord huber = Huber();
  huber.bpend = 58;
  store::EmployeeRecord berger = Huber();
  berger.pers_nr = 2;
  berger.fam_name = "Berger";
  berger.gehalt = 2400;
  berger.bpend = 58;
  PrepareDemo(s, {huber, berger});
}

// Employee 1's January was calculated with "Pendler-Euro monatlich
// berücksichtigen", a box of the window that no record keeps: chosen
// again, it shows the box ticked for that month, so nothing needs naming
// it, and is redone with it. Employee 2 chosen next, who never had it, is
// paid without it.
TEST(WindowValuesScenarioTest, AValueKeptForOneEmployeesMonthNeverReachesTheNext) {
  UidriveSession s;
  PrepareHuberAndBerger(s);
  constexpr char kBerger[] = "choose PersForm.PersonalNrComboBox Berger | Nr. 2\n";
  auto r =
      s.Run({"--today", kToday}, InWindow(kYear + Month(1) +
                                          "click PersForm.SpeedButton37\n"
                                          "check PersForm.CheckBox32\n"
                                          "click PersForm.Label194\n" +
                                          kBerechnen + kBerger + kYear + Month(1) +
                                          "click PersForm.SpeedButton37\n"
                                          "uncheck PersForm.CheckBox32\n"
                                          "click PersForm.Label194\n" +
                                          kBerechnen + Expect("LohnsteuerBetragEdit", "240,53")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  r = s.Run({"--today", kToday},
            InWindow(kYear + Month(1) + Expect("CheckBox32.checked", "1") + kBerechnen +
                     Dialog(kOverwriteQuestion, "yes") + Expect("CheckBox32.checked", "1") +
                     kBerger + kYear + Month(2) + Expect("CheckBox32.checked", "0") + kBerechnen +
                     Expect("LohnsteuerBetragEdit", "240,53")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::map<int, store::PayrollRecord> bergers;
  for (const store::PayrollRecord& p : StoredPeriods(s)) {
    if (p.pers_nr == 2) bergers[p.monat] = p;
  }
  EXPECT_EQ(Two(bergers[2].lohnsteuer_betrag), Two(bergers[1].lohnsteuer_betrag));
  EXPECT_EQ(Two(bergers[2].sonst_sz_lst), "0,00");
}

// Zwei at 1700,00 in group B002: SV 18,12 % = 308,04. The reduced
// unemployment insurance takes 3 % off pay up to 1.733,00 a month (2020),
// 51,00, so SV 257,04, which the mBGM reports as A03. Huber's 2500,00 lies
// above the bands: SV 453,00 with the box or without.
constexpr char kManualAmpfg[] = "ACHTUNG: bei manueller Eingabe sind auch die Codes einzutragen*";

// The records of one employee in an mBGM file: from his G1 record, which
// names him, to the next employee's or the end.
std::string RecordsOf(const std::string& mbgm, const std::string& name) {
  std::string records;
  bool his = false;
  std::size_t start = 0;
  while (start < mbgm.size()) {
    std::size_t end = mbgm.find('\n', start);
    if (end == std::string::npos) end = mbgm.size();
    const std::string line = mbgm.substr(start, end - start);
    if (line.starts_with("G1") || line.starts_with("PE"))
      his = line.find(name) != std::string::npos;
    if (his) records += line + "\n";
    start = end + 1;
  }
  return records;
}

// Huber's January redone with "AMPFG automatisch berechnen" unticked: that
// is his month's. Zwei, then chosen or made anew, starts his new January
// with the box as the window opens, pays the reduced insurance, and keeps
// it on a later redo with the default answers.
TEST(WindowValuesScenarioTest, AnAmpfgBoxUntickedForOneEmployeesMonthStaysWithIt) {
  const struct {
    const char* way;
    bool stored;  // Zwei is stored beforehand and chosen, else made with "Neu"
    const char* steps;
    // "Neu" leaves the window asking whether to overwrite the month it
    // showed before.
    std::string run;
  } ways[] = {
      {"chooser", true, "choose PersForm.PersonalNrComboBox Zwei | Nr. 2\n", kBerechnen},
      {"Neu", false,
       "click PersForm.Button1\n"
       "type PersForm.FamNameEdit Zwei\n"
       "type PersForm.mBSGRedit B002\n"
       "type PersForm.GehaltEdit 1700\n",
       kBerechnen + Dialog(kOverwriteQuestion, "yes") + Dialog("Datensatz wurde hinzugefügt!")},
  };
  for (const auto& way : ways) {
    UidriveSession s;
    const store::EmployeeRecord huber = Huber();
    store::EmployeeRecord zwei = huber;
    zwei.gehalt = 1700;
    zwei.pers_nr = 2;
    zwei.fam_name = "Zwei";
    PrepareDemo(s, way.stored ? std::vector{huber, zwei} : std::vector{huber});
    auto r = s.Run({"--today", kToday},
                   InWindow(kYear + Month(1) + kBerechnen + Expect("SV_DN_GesamtEdit", "453,00")));
    ASSERT_EQ(r.exit_code, 0) << way.way << "\n" << r.output;
    r = s.Run({"--today", kToday},
              InWindow(kYear + Month(1) + "uncheck PersForm.AMPFGautoCheckBox\n" +
                       Dialog(kManualAmpfg) + kBerechnen + Dialog(kOverwriteQuestion, "yes") +
                       Expect("SV_DN_GesamtEdit", "453,00") + way.steps +
                       Expect("AMPFGautoCheckBox.checked", "1") + way.run +
                       Expect("SV_DN_GesamtEdit", "257,04")));
    ASSERT_EQ(r.exit_code, 0) << way.way << "\n" << r.output;
    r = s.Run({"--today", kToday},
              InWindow(std::string("choose PersForm.PersonalNrComboBox Zwei | Nr. 2\n") + kYear +
                       Month(1) + Expect("AMPFGautoCheckBox.checked", "1") + kBerechnen +
                       Dialog(kOverwriteQuestion, "yes") + Expect("SV_DN_GesamtEdit", "257,04")));
    ASSERT_EQ(r.exit_code, 0) << way.way << "\n" << r.output;
    std::map<int, store::PayrollRecord> januaries;
    for (const store::PayrollRecord& p : StoredPeriods(s)) januaries[p.pers_nr] = p;
    EXPECT_FALSE(store::ReadRunBasis(januaries[1].raw)->ampfg_auto.value_or(true)) << way.way;
    EXPECT_EQ(Two(januaries[2].sv_dn_gesamt), "257,04") << way.way;
    const std::string mbgm = JanuarysMbgm(s);
    EXPECT_NE(RecordsOf(mbgm, "Zwei").find("A03-003000-00000005100"), std::string::npos)
        << way.way << "\n"
        << mbgm;
  }
}

// Huber at 1700,00: January calculated with "AMPFG automatisch berechnen",
// which refunds 3 % of his pay, 51,00, as N25a (SV 308,04 - 51,00 =
// 257,04). The box unticked on January, or on February and carried to
// January, leaves that refund in its fields, and a run without the box
// takes the refund entered: the redo gives 257,04 again. The notice says
// the refund stays, never that the run takes the box's "nein".
TEST(WindowValuesScenarioTest, AnAmpfgRefundLeftWithTheBoxUntickedIsNamedAsStaying) {
  const std::string staying =
      "AMPFG automatisch berechnen: nein; die eingetragene AMPFG-Rückverrechnung (-51,00, N25a) "
      "bleibt stehen und wird weiter verrechnet. Um sie zu entfernen, setzen Sie ihren Betrag "
      "bitte auf 0,00 und löschen den Code.";
  const std::string untick = "uncheck PersForm.AMPFGautoCheckBox\n" + Dialog(kManualAmpfg);
  const struct {
    const char* way;
    std::string steps;
  } ways[] = {
      {"on January", Month(1) + untick},
      {"carried from February", Month(2) + untick + Month(1)},
  };
  for (const auto& way : ways) {
    UidriveSession s;
    store::EmployeeRecord huber = Huber();
    huber.gehalt = 1700;
    PrepareDemo(s, {huber});
    auto r = s.Run({"--today", kToday},
                   InWindow(kYear + Month(1) + kBerechnen + Expect("SV_DN_GesamtEdit", "257,04")));
    ASSERT_EQ(r.exit_code, 0) << way.way << "\n" << r.output;
    r = s.Run(
        {"--today", kToday},
        InWindow(kYear + way.steps + kBerechnen + Dialog(OverwriteQuestion(staying), "yes") +
                 Expect("AMPFGautoCheckBox.checked", "0") + Expect("SV_DN_GesamtEdit", "257,04")));
    EXPECT_EQ(r.exit_code, 0) << way.way << "\n" << r.output;
    const store::PayrollRecord january = LastOfEachMonth(s)[1];
    EXPECT_EQ(Two(january.sv_dn_gesamt), "257,04") << way.way;
    const auto basis = store::ReadRunBasis(january.raw);
    ASSERT_TRUE(basis.has_value()) << way.way;
    EXPECT_FALSE(basis->ampfg_auto.value_or(true)) << way.way;
  }
}

// "Pendler-Euro monatlich berücksichtigen" ticked for Huber's January
// reaches neither Berger's new February, which starts as his January was
// calculated, nor its later redo with the default answers: his net stays
// 2400,00 - 434,88 - 240,53 = 1724,59, where the box would add 4,83.
TEST(WindowValuesScenarioTest, ACommuterBoxTickedForOneEmployeesMonthStaysWithIt) {
  UidriveSession s;
  PrepareHuberAndBerger(s);
  constexpr char kBerger[] = "choose PersForm.PersonalNrComboBox Berger | Nr. 2\n";
  auto r = s.Run({"--today", kToday},
                 InWindow(std::string(kBerger) + kYear + Month(1) + kBerechnen +
                          Expect("NettoBetragEdit", "1724,59") +
                          "choose PersForm.PersonalNrComboBox Huber | Nr. 1\n" + Month(1) +
                          "click PersForm.SpeedButton37\n"
                          "check PersForm.CheckBox32\n"
                          "click PersForm.Label194\n" +
                          kBerechnen + kBerger + Month(2) + Expect("CheckBox32.checked", "0") +
                          kBerechnen + Expect("NettoBetragEdit", "1724,59")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  r = s.Run({"--today", kToday},
            InWindow(std::string(kBerger) + kYear + Month(2) + Expect("CheckBox32.checked", "0") +
                     kBerechnen + Dialog(kOverwriteQuestion, "yes") +
                     Expect("NettoBetragEdit", "1724,59")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::map<int, store::PayrollRecord> bergers;
  for (const store::PayrollRecord& p : StoredPeriods(s)) {
    if (p.pers_nr == 2) bergers[p.monat] = p;
  }
  EXPECT_EQ(Two(bergers[2].netto_betrag), "1724,59");
  EXPECT_EQ(Two(bergers[2].sonst_sz_lst), "0,00");
}

// A new employee entered with his master data in the window and saved.
std::string NewEmployee(const char* name, const char* salary) {
  return std::string("click PersForm.Button1\n") + "type PersForm.FamNameEdit " + name +
         "\n"
         "type PersForm.mBSGRedit B002\n"
         "type PersForm.GehaltEdit " +
         salary + "\n";
}

std::string Saved() { return "click PersForm.Button2\n" + Dialog(store::kRecordAddedText); }

// Neumann, entered anew with a commuter euro of 60,00 a year deducted
// monthly, box ticked before his first month is chosen: 2500,00 in B002
// gives SV 453,00 and a wage tax of 269,18, which the commuter euro lowers
// by 60,00 / 12 = 5,00 a month (section 33 (5) no. 4 EStG) to 264,18 in
// all, net 1782,82. Each later month starts as the one before, so the
// year's wage statement says 60,00 deducted.
TEST(WindowValuesScenarioTest, ACommuterBoxTickedForANewEmployeeStaysForHisFirstMonth) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  std::string steps = NewEmployee("Neumann", "2500") + CommuterEuro("60") + Saved() + kYear +
                      Month(1) + Expect("CheckBox32.checked", "1") + kBerechnen +
                      Expect("SV_DN_GesamtEdit", "453,00") + Expect("LstGesamt", "264,18") +
                      Expect("NettoBetragEdit", "1782,82");
  for (int month = 2; month <= 12; ++month) {
    steps += Month(month) + (month == 11 ? Dialog(kECardNotice) : "") + kBerechnen;
  }
  const auto r = s.Run({"--today", kToday}, InWindow(steps + WageStatementsSteps()));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::map<int, store::PayrollRecord> months = LastOfEachMonth(s);
  ASSERT_EQ(months.size(), 12u);
  for (const auto& [month, p] : months) {
    EXPECT_EQ(Two(p.sonst_sz_lst), "-5,00") << month;
    EXPECT_EQ(Two(p.netto_betrag), "1782,82") << month;
  }
  const std::string l1 = FirstWageStatement(s);
  ASSERT_FALSE(l1.empty());
  EXPECT_EQ(l1.find("\r\nL1"), std::string::npos) << "one employee's statement";
  // Positions 756 to 766 of the statement: the commuter euro deducted.
  EXPECT_EQ(l1.substr(755, 11), "+0000006000");
}

// Zwei, entered anew at 1700,00 with "AMPFG automatisch berechnen"
// unticked before his first month is chosen and no refund entered: his
// January pays the full 18,12 %, 308,04, where the box would take the
// reduced unemployment insurance's 51,00 off (257,04).
TEST(WindowValuesScenarioTest, AnAmpfgBoxUntickedForANewEmployeeStaysForHisFirstMonth) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  const auto r =
      s.Run({"--today", kToday},
            InWindow(NewEmployee("Zwei", "1700") + "uncheck PersForm.AMPFGautoCheckBox\n" +
                     Dialog(kManualAmpfg) + Saved() + kYear + Month(1) +
                     Expect("AMPFGautoCheckBox.checked", "0") + kBerechnen +
                     Expect("SV_DN_GesamtEdit", "308,04") + Month(2) +
                     Expect("AMPFGautoCheckBox.checked", "0") + kBerechnen +
                     Expect("SV_DN_GesamtEdit", "308,04")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::map<int, store::PayrollRecord> months = LastOfEachMonth(s);
  ASSERT_EQ(months.size(), 2u);
  for (const auto& [month, p] : months) {
    const auto basis = store::ReadRunBasis(p.raw);
    ASSERT_TRUE(basis.has_value()) << month;
    EXPECT_FALSE(basis->ampfg_auto.value_or(true)) << month;
    EXPECT_EQ(Two(p.sv_dn_gesamt), "308,04") << month;
  }
}

// Huber (1) and Berger (2), both 6000,00 a month with a commuter euro of
// 60,00 a year, January calculated for both. On one of them, January
// shown, the clerk types "Tage HB" 15 and ticks the monthly commuter box,
// then reaches another month by some way. Each month chosen starts with
// 30 days, or a stored month's own: February's SV is that of the ceiling,
// 5.370,00 x 18,12 % = 973,04, where 15 days would give 486,52. The box
// stays with the employee it was ticked for, wherever the way leads back
// to him, and deducts 60,00 / 12 = 5,00 there; another employee's month
// starts without it.
TEST(WindowValuesScenarioTest, EveryWayToAMonthStartsItWithItsOwnDays) {
  constexpr char kHuber[] = "choose PersForm.PersonalNrComboBox Huber | Nr. 1\n";
  constexpr char kBerger[] = "choose PersForm.PersonalNrComboBox Berger | Nr. 2\n";
  const struct {
    const char* way;
    const char* from;  // the employee the clerk works on
    std::string steps;
    bool himself;  // the way leads back to him
  } ways[] = {
      {"February chosen", kHuber, "", true},
      {"the chooser onto himself", kHuber, kHuber, true},
      {"the chooser onto another", kHuber, kBerger, false},
      {"|< onto himself", kHuber, "click PersForm.SpeedButton17\n", true},
      {">| onto himself", kBerger, "click PersForm.SpeedButton18\n", true},
      {"> onto another", kHuber, "click PersForm.SpeedButton15\n", false},
      {">| onto another", kHuber, "click PersForm.SpeedButton18\n", false},
      {"< onto another", kBerger, "click PersForm.SpeedButton16\n", false},
      {"|< onto another", kBerger, "click PersForm.SpeedButton17\n", false},
      {"another year and back", kHuber,
       "choose PersForm.JahrComboBox 2021\nexpect PersForm.TageMaxSV 30\n" + std::string(kYear),
       true},
      {"the current month", kHuber, "click PersForm.SpeedButton4\n", true},
      {"a partial payroll and back", kHuber,
       "choose PersForm.AbrechngComboBox 1\nexpect PersForm.TageMaxSV 30\n"
       "choose PersForm.AbrechngComboBox 0\n",
       true},
  };
  for (const auto& way : ways) {
    UidriveSession s;
    store::EmployeeRecord huber = Huber();
    huber.gehalt = 6000;
    huber.bpend = 60;
    store::EmployeeRecord berger = huber;
    berger.pers_nr = 2;
    berger.fam_name = "Berger";
    PrepareDemo(s, {huber, berger});
    const char* box = way.himself ? "1" : "0";
    const auto r =
        s.Run({"--today", kToday},
              InWindow(kYear + Month(1) + kBerechnen + kBerger + kBerechnen + way.from + Month(1) +
                       "type PersForm.TageMaxSV 15\n"
                       "click PersForm.SpeedButton37\n"
                       "check PersForm.CheckBox32\n"
                       "click PersForm.Label194\n" +
                       way.steps +
                       (way.steps.empty()
                            ? ""
                            : Expect("TageMaxSV", "30") + Expect("CheckBox32.checked", box)) +
                       Month(2) + Expect("TageMaxSV", "30") + Expect("CheckBox32.checked", box) +
                       kBerechnen + Expect("SV_DN_GesamtEdit", "973,04")));
    EXPECT_EQ(r.exit_code, 0) << way.way << "\n" << r.output;
    const std::vector<store::PayrollRecord> periods = StoredPeriods(s);
    const auto february = std::find_if(periods.begin(), periods.end(),
                                       [](const store::PayrollRecord& p) { return p.monat == 2; });
    if (february == periods.end()) {
      ADD_FAILURE() << way.way << ": no February stored";
      continue;
    }
    EXPECT_EQ(Two(february->sv_dn_gesamt), "973,04") << way.way;
    EXPECT_EQ(Two(february->sonst_sz_lst), way.himself ? "-5,00" : "0,00") << way.way;
  }
}

}  // namespace
