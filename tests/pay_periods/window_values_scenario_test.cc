// A value the window writes for one employee's redone month, where no
// record keeps it, is that month's only: the next employee chosen is paid
// without it.
// Berger, group B002 (2020 tariff, SV 18,12 %): 2400 gives SV 434,88,
// taxable (1.965,12 x 12 - 192) = 23.389,44, tax 1.400,00 + 35 % of
// 5.389,44 - 400,00 = 2.886,30 a year, 240,53 a month; his commuter euro
// of 58,00 a year, deducted monthly, would take 4,83 off it.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

constexpr char kBerechnen[] = "click PersForm.BerechnenButon\n";

std::string Expect(const char* control, const char* text) {
  return std::string("expect PersForm.") + control + " " + text + "\n";
}

// Employee 1's January was calculated with "Pendler-Euro monatlich
// berücksichtigen", a box of the window that no record keeps, and is
// redone with "Nein": the box is ticked for that month. Employee 2 chosen
// next, who never had it, is paid without it.
TEST(WindowValuesScenarioTest, AValueKeptForOneEmployeesMonthNeverReachesTheNext) {
  UidriveSession s;
  store::EmployeeRecord huber = Huber();
  huber.bpend = 58;
  store::EmployeeRecord berger = Huber();
  berger.pers_nr = 2;
  berger.fam_name = "Berger";
  berger.gehalt = 2400;
  berger.bpend = 58;
  PrepareDemo(s, {huber, berger});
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
  const std::string notice =
      "Hinweis: 1/2020 wurde mit Pendler-Euro monatlich berücksichtigen ja berechnet, in den "
      "Stammdaten steht nein. Eine Neuberechnung verwendet die Werte dieses Monats.";
  r = s.Run({"--today", kToday},
            InWindow(kYear + Month(1) + Dialog(notice) + kBerechnen +
                     Dialog(OverwriteQuestion(notice), "yes") +
                     Dialog(TodaysQuestion("Pendler-Euro monatlich berücksichtigen: 1/2020 ja, "
                                           "heute nein"),
                            "no") +
                     Expect("CheckBox32.checked", "1") + kBerger + kYear + Month(2) +
                     Expect("CheckBox32.checked", "0") + kBerechnen +
                     Expect("LohnsteuerBetragEdit", "240,53")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::map<int, store::PayrollRecord> bergers;
  for (const store::PayrollRecord& p : StoredPeriods(s)) {
    if (p.pers_nr == 2) bergers[p.monat] = p;
  }
  EXPECT_EQ(Two(bergers[2].lohnsteuer_betrag), Two(bergers[1].lohnsteuer_betrag));
  EXPECT_EQ(Two(bergers[2].sonst_sz_lst), "0,00");
}

}  // namespace
