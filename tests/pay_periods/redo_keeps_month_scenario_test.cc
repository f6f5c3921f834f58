// A redone month keeps the month as it was unless the clerk changes it:
// after "Speichern" the window shows the month's own values again, what
// the period does not store is taken from the month where its result tells
// it and from today only by the clerk's "Ja", and a value typed and neither
// saved nor calculated stays shown in its field whatever month comes next.
// Huber, group B002: 2500 gross, SV 18,12 % = 453,00, wage tax 269,18, net
// 1777,82 (2020 tariff: (2047,00 x 12 - 192) = 24.372,00 taxable, 1.400,00
// + 35 % of 6.372,00 - 400,00 = 3.230,20 a year); as a single parent of one
// child the credit of 494,00 a year takes the tax to 228,02.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "payroll/fields/calculation_run_rules.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

std::string Kept(const std::string& values, const std::string& period = "1/2020") {
  return "Hinweis: Gespeichert wurde in den Stammdaten; die Abrechnung " + period + " bleibt mit " +
         values + " berechnet, bis Sie sie neu berechnen.";
}

void ExpectPaid(const store::PayrollRecord& p, const char* gross, const char* sv, const char* tax,
                const char* net) {
  EXPECT_EQ(Two(p.brutto), gross);
  EXPECT_EQ(Two(p.sv_dn_gesamt), sv);
  EXPECT_EQ(Two(p.lohnsteuer_betrag), tax);
  EXPECT_EQ(Two(p.netto_betrag), net);
}

// January at 2500, the record raised to 2800 and February calculated;
// then January chosen, 3000 typed and saved, and "Berechnen" at once:
// January stays at 2500, as the question says, and the record holds 3000.
TEST(RedoKeepsMonthScenarioTest, BerechnenRightAfterSpeichernUsesTheMonthsValue) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  auto r = s.Run({"--today", kToday},
                 InWindow(kYear + Month(1) + kBerechnen + "type PersForm.GehaltEdit 2800,00\n" +
                          kSpeichern + Dialog(Kept("Gehalt 2.500,00")) + Month(2) + kBerechnen));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string notice =
      "Hinweis: 1/2020 wurde mit Gehalt 2.500,00 berechnet, in den Stammdaten steht 3.000,00. "
      "Eine Neuberechnung verwendet die Werte dieses Monats.";
  r = s.Run({"--today", kToday},
            InWindow(kYear + Month(1) + Dialog("Hinweis: 1/2020 wurde mit Gehalt 2.500,00*") +
                     "type PersForm.GehaltEdit 3000\n" + kSpeichern +
                     Dialog(Kept("Gehalt 2.500,00")) + "expect PersForm.GehaltEdit 2500,00\n" +
                     kBerechnen + Dialog(OverwriteQuestion(notice), "yes") + Dialog(kOlderPeriod) +
                     "expect PersForm.BruttoEdit 2500,00\n"
                     "expect PersForm.NettoBetragEdit 1777,82\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ExpectPaid(LastOfEachMonth(s)[1], "2500,00", "453,00", "269,18", "1777,82");
  EXPECT_EQ(Two(StoredEmployee(s, 1).gehalt), "3000,00");
}

// January paid as a salary of 2500; the box "Gehalt" unticked afterwards
// (pay by the hour, 15,00 an hour) and February paid for 160 hours.
// January redone keeps its salary by default; with "Ja" it is paid by the
// hour, on its own hours: none.
TEST(RedoKeepsMonthScenarioTest, ASwitchToHourlyPayLeavesARedoneMonthItsSalary) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  auto r = s.Run({"--today", kToday},
                 InWindow(kYear + Month(1) + kBerechnen +
                          "click PersForm.AngestellterCheckBox\n"
                          "expect PersForm.ArbeiterCheckBox.checked 1\n"
                          "type PersForm.GehaltEdit 15\n" +
                          kSpeichern + Dialog(Kept("Gehalt 2.500,00 und Entlohnung Gehalt")) +
                          Month(2) + "type PersForm.NormalstundenEdit 160\n" + kBerechnen +
                          "expect PersForm.BruttoEdit 2400,00\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string notice =
      "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten "
      "stehen:\\r\\nGehalt: 2.500,00 (Stammdaten: 15,00)\\r\\nEntlohnung: Gehalt (Stammdaten: "
      "Std-Lohn (Zeitlohn))\\r\\nEine Neuberechnung verwendet die Werte dieses Monats.";
  const std::string question =
      TodaysQuestion("Entlohnung: 1/2020 Gehalt, heute Std-Lohn (Zeitlohn)");
  r = s.Run({"--today", kToday}, InWindow(kYear + Month(1) + Dialog(notice) + kBerechnen +
                                          Dialog(OverwriteQuestion(notice), "yes") +
                                          Dialog(question, "no") + Dialog(kOlderPeriod) +
                                          "expect PersForm.BruttoEdit 2500,00\n"
                                          "expect PersForm.NettoBetragEdit 1777,82\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ExpectPaid(LastOfEachMonth(s)[1], "2500,00", "453,00", "269,18", "1777,82");
  EXPECT_TRUE(StoredEmployee(s, 1).arbeiter);
  EXPECT_FALSE(StoredEmployee(s, 1).angestellter);

  r = s.Run({"--today", kToday},
            InWindow(kYear + Month(1) + Dialog(notice) + kBerechnen +
                     Dialog(OverwriteQuestion(notice), "yes") + Dialog(question, "yes") +
                     Dialog(kOlderPeriod) + "expect-dialog ACHTUNG: Die SV-Beiträge*\nanswer ok\n" +
                     "expect PersForm.BruttoEdit 0,00\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ExpectPaid(LastOfEachMonth(s)[1], "0,00", "0,00", "0,00", "0,00");
}

// One child since January, the single-parent box ticked after January was
// paid. Only the box is named: the children never changed. By default
// January keeps its tax of 269,18; with "Ja" the credit gives 228,02.
TEST(RedoKeepsMonthScenarioTest, TodaysSingleParentBoxEntersOnlyByTheClerksYes) {
  UidriveSession s;
  store::EmployeeRecord parent = Huber();
  parent.anzahl_kinder = 1;
  PrepareDemo(s, {parent});
  auto r = s.Run({"--today", kToday},
                 InWindow(kYear + Month(1) + kBerechnen +
                          "expect PersForm.LohnsteuerBetragEdit 269,18\n"
                          "click PersForm.grPendlPausch\n" +
                          kSpeichern + Dialog(Kept("Alleinerzieher nein")) + Month(2) + kBerechnen +
                          "expect PersForm.LohnsteuerBetragEdit 228,02\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string notice =
      "Hinweis: 1/2020 wurde mit Alleinerzieher nein berechnet, in den Stammdaten steht ja. Eine "
      "Neuberechnung verwendet die Werte dieses Monats.";
  const std::string question = TodaysQuestion("Alleinerzieher: 1/2020 nein, heute ja");
  for (const auto& [answer, tax] : {std::pair{"no", "269,18"}, {"yes", "228,02"}}) {
    RedoJanuary(s, notice, question, answer, tax);
    EXPECT_TRUE(StoredEmployee(s, 1).gr_pendl_pausch);
  }
}

// January and February paid at 2500. A value typed while January is shown
// and neither saved nor calculated stays shown when February is chosen,
// and "Speichern" stores what the window showed, saying that February
// keeps its own salary. Typed while January shows its own salary of 2500
// (the record holds 2800), it stays shown in March too.
TEST(RedoKeepsMonthScenarioTest, AnUnsavedValueStaysShownWhateverMonthComesNext) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  auto r =
      s.Run({"--today", kToday}, InWindow(kYear + Month(1) + kBerechnen + Month(2) + kBerechnen));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  r = s.Run({"--today", kToday}, InWindow(kYear + Month(1) + "type PersForm.GehaltEdit 2600\n" +
                                          Month(2) + "expect PersForm.GehaltEdit 2600\n" +
                                          kSpeichern + Dialog(Kept("Gehalt 2.500,00", "2/2020")) +
                                          "expect PersForm.GehaltEdit 2500,00\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(Two(StoredEmployee(s, 1).gehalt), "2600,00");

  r = s.Run(
      {"--today", kToday},
      InWindow(kYear + Month(1) + Dialog("Hinweis: 1/2020 wurde mit Gehalt 2.500,00*") +
               "type PersForm.GehaltEdit 3000\n" + Month(3) + "expect PersForm.GehaltEdit 3000\n" +
               Month(4) + "expect PersForm.GehaltEdit 3000\n" + kSpeichern));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(Two(StoredEmployee(s, 1).gehalt), "3000,00");
}

}  // namespace
