// A stored month redone as a payroll clerk works: a correction stays in its
// month, a raise typed and saved while an older month is shown reaches the
// record, what the period does not store is asked or named, and the notice
// comes where the clerk chose the month. Figures of the 2020 tariff for an
// employee of group B002: 2500 gross, 18,12 % SV = 453,00, wage tax
// (2047,00 x 12 - 192 = 24.372,00: 1.400,00 + 35 % of 6.372,00 - 400,00
// = 3.230,20 a year) 269,18, net 1777,82; 2600 gross: SV 471,12, tax
// 297,84, net 1831,04; with the family bonus of 125,00 for one child the
// tax of 2500 is 144,18 and the net 1902,82.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/text/cp1252.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

constexpr char kJanuaryKeeps[] =
    "Hinweis: Gespeichert wurde in den Stammdaten; die Abrechnung 1/2020 bleibt mit Gehalt "
    "2.500,00 berechnet, bis Sie sie neu berechnen.";

// January calculated at 2500, a raise to 2800 saved while January is shown
// (January keeps its salary, as the clerk is told), February calculated.
void JanuaryThenARaise(UidriveSession& s) {
  PrepareDemo(s, {Huber()});
  const auto r = s.Run({"--today", kToday}, InWindow(kYear + Month(1) +
                                                     "click PersForm.BerechnenButon\n"
                                                     "expect PersForm.NettoBetragEdit 1777,82\n"
                                                     "type PersForm.GehaltEdit 2800,00\n"
                                                     "click PersForm.Button2\n" +
                                                     Dialog(kJanuaryKeeps) + Month(2) +
                                                     "click PersForm.BerechnenButon\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
}

// January agreed with the record; corrected to 2600 and recalculated, it
// keeps the correction, while March and the record stay at 2500. A later
// "Speichern" stores what was typed after that run, not the correction.
TEST(RedoneMonthScenarioTest, ACorrectionOfAnOlderMonthStaysInThatMonth) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  auto r =
      s.Run({"--today", kToday}, InWindow(kYear + Month(1) + "click PersForm.BerechnenButon\n" +
                                          Month(2) + "click PersForm.BerechnenButon\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string employees = s.data().Read("DEMO.PER");

  r = s.Run({"--today", kToday}, InWindow(kYear + Month(1) +
                                          "type PersForm.GehaltEdit 2600\n"
                                          "click PersForm.BerechnenButon\n" +
                                          Dialog(kOverwriteQuestion, "yes") + Dialog(kOlderPeriod) +
                                          "expect PersForm.NettoBetragEdit 1831,04\n" + Month(3) +
                                          "expect PersForm.GehaltEdit 2500,00\n"
                                          "click PersForm.BerechnenButon\n"
                                          "expect PersForm.BruttoEdit 2500,00\n"
                                          "expect PersForm.NettoBetragEdit 1777,82\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("DEMO.PER"), employees);
  auto months = LastOfEachMonth(s);
  ASSERT_EQ(months.size(), 3u);
  EXPECT_EQ(Two(months[1].gehalt), "2600,00");
  EXPECT_EQ(Two(months[1].netto_betrag), "1831,04");
  EXPECT_EQ(Two(months[3].gehalt), "2500,00");
  EXPECT_EQ(Two(months[3].netto_betrag), "1777,82");

  const std::string corrected =
      "Hinweis: 1/2020 wurde mit Gehalt 2.600,00 berechnet, in den Stammdaten steht 2.500,00. "
      "Eine Neuberechnung verwendet die Werte dieses Monats.";
  r = s.Run({"--today", kToday}, InWindow(kYear + Month(1) + Dialog(corrected) +
                                          "type PersForm.GehaltEdit 2700\n"
                                          "click PersForm.BerechnenButon\n" +
                                          Dialog(kOverwriteQuestion, "yes") + Dialog(kOlderPeriod) +
                                          "type PersForm.BankKtoNrEdit AT220000000000000002\n"
                                          "click PersForm.Button2\n" +
                                          Month(3) + "expect PersForm.GehaltEdit 2500,00\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(StoredEmployee(s, 1).gehalt, 2500);
  EXPECT_EQ(StoredEmployee(s, 1).bank_kto_nr, "AT220000000000000002");
  EXPECT_EQ(Two(LastOfEachMonth(s)[1].gehalt), "2700,00");
}

// A raise typed while January (calculated at 2500) is shown and saved goes
// into the record, and January keeps its own salary, as the clerk is told.
TEST(RedoneMonthScenarioTest, ARaiseSavedWithAnOlderMonthShownReachesTheRecord) {
  UidriveSession s;
  JanuaryThenARaise(s);
  const std::string periods = s.data().Read("DEMO.ABR");
  const std::string notice =
      "Hinweis: 1/2020 wurde mit Gehalt 2.500,00 berechnet, in den Stammdaten steht ";
  const auto r = s.Run(
      {"--today", kToday},
      InWindow(kYear + Month(1) + Dialog(notice + "2.800,00*") +
               "expect PersForm.GehaltEdit 2500,00\n"
               "type PersForm.GehaltEdit 3000\n"
               "click PersForm.Button2\n" +
               Dialog(kJanuaryKeeps) + Month(3) + "expect PersForm.GehaltEdit 3000,00\n" +
               Month(1) + Dialog(notice + "3.000,00*") + "expect PersForm.GehaltEdit 2500,00\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(StoredEmployee(s, 1).gehalt, 3000);
  EXPECT_EQ(s.data().Read("DEMO.ABR"), periods);
}

// January was calculated without a family bonus; one of 125,00 for one
// child is entered afterwards. Redone, January keeps its figures unless
// the clerk answers that it takes today's bonus; the record keeps the
// bonus either way.
TEST(RedoneMonthScenarioTest, TodaysFamilyBonusEntersARedoneMonthOnlyWhenTheClerkSaysSo) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  auto r = s.Run({"--today", kToday}, InWindow(kYear + Month(1) +
                                               "click PersForm.BerechnenButon\n"
                                               "click PersForm.SpeedButton37\n"
                                               "type PersForm.FamBonusMonatlEdit 125,00\n"
                                               "type PersForm.KFABO_edit 1\n"
                                               "click PersForm.Label194\n"
                                               "click PersForm.Button2\n" +
                                               Month(2) +
                                               "click PersForm.BerechnenButon\n"
                                               "expect PersForm.LohnsteuerBetragEdit 269,18\n"
                                               "expect PersForm.NettoBetragEdit 1902,82\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string question = TodaysQuestion(
      "Familienbonus Plus: 1/2020 0,00, heute 125,00\\r\\nFABO Plus Anzahl Kinder: 1/2020 0, "
      "heute 1");
  r = s.Run({"--today", kToday}, InWindow(kYear + Month(1) + "click PersForm.BerechnenButon\n" +
                                          Dialog(kOverwriteQuestion, "yes") +
                                          Dialog(question, "no") + Dialog(kOlderPeriod) +
                                          "expect PersForm.LohnsteuerBetragEdit 269,18\n"
                                          "expect PersForm.FABObetragEdit 0,00\n"
                                          "expect PersForm.NettoBetragEdit 1777,82\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(Two(LastOfEachMonth(s)[1].netto_betrag), "1777,82");
  EXPECT_EQ(Two(StoredEmployee(s, 1).fam_bonus_monatl), "125,00");

  r = s.Run({"--today", kToday}, InWindow(kYear + Month(1) + "click PersForm.BerechnenButon\n" +
                                          Dialog(kOverwriteQuestion, "yes") +
                                          Dialog(question, "yes") + Dialog(kOlderPeriod) +
                                          "expect PersForm.LohnsteuerBetragEdit 269,18\n"
                                          "expect PersForm.FABObetragEdit 125,00\n"
                                          "expect PersForm.LstGesamt 144,18\n"
                                          "expect PersForm.NettoBetragEdit 1902,82\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const store::PayrollRecord january = LastOfEachMonth(s)[1];
  EXPECT_EQ(Two(january.fabo_betrag), "125,00");
  EXPECT_EQ(Two(january.lst_gesamt), "144,18");
  EXPECT_EQ(Two(january.netto_betrag), "1902,82");
  EXPECT_EQ(Two(StoredEmployee(s, 1).fam_bonus_monatl), "125,00");
}

// January was calculated for a single parent of one child; a second child
// was entered since, saved while January was shown. The period does not
// store the children: January's result tells its count, chosen January
// names it, and a recalculation keeps it unless the clerk takes today's
// (the credit for two children: 669,00 a year instead of 494,00).
TEST(RedoneMonthScenarioTest, WhatThePeriodDoesNotStoreStaysTheMonthsUnlessTheClerkSaysSo) {
  UidriveSession s;
  store::EmployeeRecord parent = Huber();
  parent.gr_pendl_pausch = true;
  parent.anzahl_kinder = 1;
  PrepareDemo(s, {parent});
  auto r = s.Run({"--today", kToday},
                 InWindow(kYear + Month(1) +
                          "click PersForm.BerechnenButon\n"
                          "expect PersForm.LohnsteuerBetragEdit 228,02\n"
                          "type PersForm.AnzahlKinderEdit 2\n"
                          "click PersForm.Button2\n" +
                          Dialog("Hinweis: Gespeichert wurde in den Stammdaten; die Abrechnung "
                                 "1/2020 bleibt mit Kinder 1 berechnet, bis Sie sie neu "
                                 "berechnen.") +
                          Month(2) + "click PersForm.BerechnenButon\n"));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string notice =
      "Hinweis: 1/2020 wurde mit Kinder 1 berechnet, in den Stammdaten steht 2. Eine "
      "Neuberechnung verwendet die Werte dieses Monats.";
  const std::string question = TodaysQuestion("Kinder: 1/2020 1, heute 2");
  for (const auto& [answer, tax] : {std::pair{"no", "228,02"}, {"yes", "213,43"}}) {
    RedoJanuary(s, notice, question, answer, tax);
    EXPECT_EQ(StoredEmployee(s, 1).anzahl_kinder, 2);
  }
}

// The window loads January by itself when the employee and the year are
// chosen: no notice then, nor on the way to March. Chosen in the month
// box, and before it is recalculated, January is told.
TEST(RedoneMonthScenarioTest, TheNoticeComesWhereTheClerkChoosesTheMonth) {
  UidriveSession s;
  JanuaryThenARaise(s);
  const std::string notice =
      "Hinweis: 1/2020 wurde mit Gehalt 2.500,00 berechnet, in den Stammdaten steht 2.800,00.";
  const auto r =
      s.Run({"--today", kToday},
            InWindow(std::string(kYear) + "expect PersForm.GehaltEdit 2500,00\n" + Month(3) +
                     "expect PersForm.GehaltEdit 2800,00\n" + Month(1) +
                     Dialog(notice + " Eine Neuberechnung verwendet die Werte dieses Monats.") +
                     "click PersForm.BerechnenButon\n" +
                     Dialog(OverwriteQuestion(notice + " Eine Neuberechnung "
                                                       "verwendet die Werte dieses "
                                                       "Monats."),
                            "no")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
}

}  // namespace
