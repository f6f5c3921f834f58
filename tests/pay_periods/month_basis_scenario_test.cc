// A month keeps what it was calculated with: the values its period holds
// nowhere else (pay kind, children, credits, family bonus as claimed) are
// stored with it at the run, and a redo takes them, also where they did
// not move the month's result or where several changed at once. A value
// typed for one month is named before another is paid on it.
// Huber, group B002 (2020 tariff, SV 18,12 %): 2500 gross gives SV 453,00,
// tax 269,18, net 1777,82 ((2047,00 x 12 - 192) = 24.372,00 taxable:
// 1.400,00 + 35 % of 6.372,00 - 400,00 = 3.230,20 a year); 2100 gives SV
// 380,52 and tax 154,55 (1.854,62 a year), less the single-parent credit
// of 494,00 113,38; with three children the credit is 889,00 and the tax
// of 2500 195,10 (net 1851,90); the family bonus of 125,00 takes 2500's
// tax to 144,18.
#include <gtest/gtest.h>

#include <string>

#include "store/records/run_basis.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

constexpr char kZeroContributions[] = "ACHTUNG: Die SV-Beiträge*";

std::string Kept(const std::string& values) {
  return "Hinweis: Gespeichert wurde in den Stammdaten; die Abrechnung 1/2020 bleibt mit " +
         values + " berechnet, bis Sie sie neu berechnen.";
}

void ExpectJanuary(UidriveSession& s, const char* gross, const char* tax, const char* net) {
  const store::PayrollRecord january = LastOfEachMonth(s)[1];
  EXPECT_EQ(Two(january.brutto), gross);
  EXPECT_EQ(Two(january.lohnsteuer_betrag), tax);
  EXPECT_EQ(Two(january.netto_betrag), net);
}

// One child since January; after January the single-parent box, BMVG and
// pay by the hour saved, February calculated (by the hour, without hours).
void ThreeChangesAfterJanuary(UidriveSession& s) {
  ChangesSavedAfterJanuary(s,
                           "click PersForm.grPendlPausch\n"
                           "click PersForm.BMVGcheckBox\n"
                           "click PersForm.AngestellterCheckBox\n" +
                               Expect("ArbeiterCheckBox.checked", "1"),
                           Kept("Alleinerzieher nein, BMVG ja und Entlohnung Gehalt"),
                           Dialog(kZeroContributions) + Expect("BruttoEdit", "0,00"));
}

TEST(MonthBasisScenarioTest, ThreeChangesAtOnceLeaveARedoneMonthItsSalary) {
  UidriveSession s;
  ThreeChangesAfterJanuary(s);
  const std::string notice =
      "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten stehen:\\r\\n"
      "Alleinerzieher: nein (Stammdaten: ja)\\r\\nBMVG: ja (Stammdaten: nein)\\r\\n"
      "Entlohnung: Gehalt (Stammdaten: Std-Lohn (Zeitlohn))\\r\\nEine Neuberechnung verwendet "
      "die Werte dieses Monats.";
  const std::string question = TodaysQuestion(
      "Alleinerzieher: 1/2020 nein, heute ja\\r\\nBMVG: 1/2020 ja, heute nein\\r\\n"
      "Entlohnung: 1/2020 Gehalt, heute Std-Lohn (Zeitlohn)");
  RedoJanuary(s, notice, question, "no", "269,18");
  ExpectJanuary(s, "2500,00", "269,18", "1777,82");
  EXPECT_TRUE(StoredEmployee(s, 1).arbeiter);
}

// The same month as another program stores it, without a basis: its
// result tells the salary and BMVG, and allows the box off; the redo takes
// them and says so before the run.
TEST(MonthBasisScenarioTest, AMonthWithoutABasisIsRedoneOnWhatItsResultTells) {
  UidriveSession s;
  ThreeChangesAfterJanuary(s);
  ClearJanuarysBasis(s);
  const std::string notice =
      "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten stehen:\\r\\n"
      "BMVG: ja (Stammdaten: nein)\\r\\nEntlohnung: Gehalt (Stammdaten: Std-Lohn "
      "(Zeitlohn))\\r\\nEine Neuberechnung verwendet die Werte dieses Monats.\\r\\nNicht in der "
      "Abrechnung gespeichert und aus ihrem Ergebnis nicht eindeutig zu ermitteln; eine "
      "Neuberechnung verwendet Werte, die dieses Ergebnis ergeben:\\r\\nAlleinerzieher: nein "
      "(Stammdaten: ja)";
  const std::string question =
      "1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und heute "
      "in den Stammdaten anders stehen:\\r\\nBMVG: 1/2020 ja, heute nein\\r\\nEntlohnung: 1/2020 "
      "Gehalt, heute Std-Lohn (Zeitlohn)\\r\\nAus dem Ergebnis von 1/2020 nicht eindeutig zu "
      "ermitteln; die Neuberechnung verwendet Werte, die es ergeben:\\r\\nAlleinerzieher: "
      "verwendet nein, heute ja\\r\\nSoll die Neuberechnung die heutigen Werte der Stammdaten "
      "übernehmen? Mit \"Nein\" bleiben die Werte dieses Monats und die verwendeten Werte.";
  RedoJanuary(s, notice, question, "no", "269,18");
  ExpectJanuary(s, "2500,00", "269,18", "1777,82");
  EXPECT_TRUE(StoredEmployee(s, 1).arbeiter);
}

// A month without wage tax: what changed since did not move its result,
// and a correction that brings tax must not take it unasked.
TEST(MonthBasisScenarioTest, AValueThatDidNotMoveTheMonthEntersACorrectionOnlyWhenAsked) {
  {
    UidriveSession s;
    store::EmployeeRecord huber = Huber();
    huber.gehalt = 1100;
    PrepareDemo(s, {huber});
    auto r = s.Run({"--today", kToday},
                   InWindow(kYear + Month(1) + kBerechnen + Expect("LohnsteuerBetragEdit", "0,00") +
                            "click PersForm.SpeedButton37\n"
                            "type PersForm.FamBonusMonatlEdit 125,00\n"
                            "type PersForm.KFABO_edit 1\n"
                            "click PersForm.Label194\n" +
                            kSpeichern + Month(2) + kBerechnen));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string question = TodaysQuestion(
        "Familienbonus Plus: 1/2020 0,00, heute 125,00\\r\\nFABO Plus Anzahl Kinder: 1/2020 0, "
        "heute 1");
    r = s.Run({"--today", kToday},
              InWindow(kYear + Month(1) + "type PersForm.ZulageEdit 1400\n" + kBerechnen +
                       Dialog(kOverwriteQuestion, "yes") + Dialog(question, "no") +
                       Dialog(kOlderPeriod) + Expect("LohnsteuerBetragEdit", "269,18") +
                       Expect("FABObetragEdit", "0,00") + Expect("NettoBetragEdit", "1777,82")));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ExpectJanuary(s, "2500,00", "269,18", "1777,82");
    EXPECT_EQ(Two(LastOfEachMonth(s)[1].fabo_betrag), "0,00");
  }
  {
    UidriveSession s;
    store::EmployeeRecord parent = Huber();
    parent.gehalt = 1100;
    parent.anzahl_kinder = 1;
    PrepareDemo(s, {parent});
    auto r =
        s.Run({"--today", kToday},
              InWindow(kYear + Month(1) + kBerechnen + "click PersForm.grPendlPausch\n" +
                       kSpeichern + Dialog(Kept("Alleinerzieher nein")) + Month(2) + kBerechnen));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const std::string notice =
        "Hinweis: 1/2020 wurde mit Alleinerzieher nein berechnet, in den Stammdaten steht ja. "
        "Eine Neuberechnung verwendet die Werte dieses Monats.";
    r = s.Run({"--today", kToday},
              InWindow(kYear + Month(1) + Dialog(notice) + "type PersForm.ZulageEdit 1000\n" +
                       kBerechnen + Dialog(OverwriteQuestion(notice), "yes") +
                       Dialog(TodaysQuestion("Alleinerzieher: 1/2020 nein, heute ja"), "no") +
                       Dialog(kOlderPeriod) + Expect("LohnsteuerBetragEdit", "154,55")));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    ExpectJanuary(s, "2100,00", "154,55", "1564,93");
  }
}

// January at 1500 for a single parent of three children, without tax; one
// child since. A correction to 2500 is paid on January's three.
TEST(MonthBasisScenarioTest, ACorrectedMonthIsPaidOnItsOwnChildren) {
  UidriveSession s;
  store::EmployeeRecord parent = Huber();
  parent.gehalt = 1500;
  parent.anzahl_kinder = 3;
  parent.gr_pendl_pausch = true;
  PrepareDemo(s, {parent});
  auto r = s.Run({"--today", kToday},
                 InWindow(kYear + Month(1) + kBerechnen + Expect("LohnsteuerBetragEdit", "0,00") +
                          "type PersForm.AnzahlKinderEdit 1\n" + kSpeichern +
                          Dialog(Kept("Kinder 3")) + Month(2) + kBerechnen));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string notice =
      "Hinweis: 1/2020 wurde mit Kinder 3 berechnet, in den Stammdaten steht 1. Eine "
      "Neuberechnung verwendet die Werte dieses Monats.";
  r = s.Run(
      {"--today", kToday},
      InWindow(kYear + Month(1) + Dialog(notice) + "type PersForm.ZulageEdit 1000\n" + kBerechnen +
               Dialog(OverwriteQuestion(notice), "yes") +
               Dialog(TodaysQuestion("Kinder: 1/2020 3, heute 1"), "no") + Dialog(kOlderPeriod) +
               Expect("LohnsteuerBetragEdit", "195,10") + Expect("NettoBetragEdit", "1851,90")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ExpectJanuary(s, "2500,00", "195,10", "1851,90");
  EXPECT_EQ(StoredEmployee(s, 1).anzahl_kinder, 1);
}

// 2600 typed while January is shown, neither saved nor calculated, goes
// with the window to February and to 2021: each is paid on it only after
// the clerk was told.
TEST(MonthBasisScenarioTest, AValueTypedForAnotherMonthIsNamedBeforeTheRun) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  auto r =
      s.Run({"--today", kToday}, InWindow(kYear + Month(1) + kBerechnen + Month(2) + kBerechnen));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  const std::string periods = s.data().Read("DEMO.ABR");
  const std::string carried =
      "Auf einem anderen Monat eingegeben und weder gespeichert noch berechnet; die "
      "Neuberechnung verwendet den eingegebenen Wert:\\r\\nGehalt: eingegeben 2.600,00, 2/2020 "
      "berechnet mit 2.500,00";
  r = s.Run(
      {"--today", kToday},
      InWindow(kYear + Month(1) + "type PersForm.GehaltEdit 2600\n" + Month(2) +
               Expect("GehaltEdit", "2600") + kBerechnen +
               Dialog(OverwriteQuestion(carried), "no") + "choose PersForm.JahrComboBox 2021\n" +
               Month(1) + Expect("GehaltEdit", "2600") + kBerechnen +
               Dialog("Auf einem Monat von 2020 eingegeben und weder gespeichert noch "
                      "berechnet:\\r\\nGehalt: eingegeben 2.600,00, Stammdaten "
                      "2.500,00\\r\\nSoll 1/2021 damit berechnet werden? Die Stammdaten "
                      "übernehmen die eingegebenen Werte.",
                      "no")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(s.data().Read("DEMO.ABR"), periods);
  EXPECT_EQ(Two(StoredEmployee(s, 1).gehalt), "2500,00");
}

// January granted a family bonus of 125,00 for one child; the bonus ended
// afterwards. The year's wage statement flags the bonus it shows, with the
// child January was calculated with.
TEST(MonthBasisScenarioTest, TheWageStatementFlagsTheBonusItsMonthsGranted) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  const auto r = s.Run({"--today", kToday}, InWindow(kYear + Month(1) +
                                                     "click PersForm.SpeedButton37\n"
                                                     "type PersForm.FamBonusMonatlEdit 125,00\n"
                                                     "type PersForm.KFABO_edit 1\n"
                                                     "click PersForm.Label194\n" +
                                                     kBerechnen + Expect("LstGesamt", "144,18") +
                                                     "click PersForm.SpeedButton37\n"
                                                     "type PersForm.FamBonusMonatlEdit 0\n"
                                                     "type PersForm.KFABO_edit 0\n"
                                                     "click PersForm.Label194\n" +
                                                     kSpeichern + WageStatementsSteps()));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(StoredEmployee(s, 1).kfabo, 0);
  const std::string l1 = FirstWageStatement(s);
  ASSERT_FALSE(l1.empty());
  // Positions 806 to 819 of the statement: flag, children, amount.
  EXPECT_EQ(l1.substr(805, 14), "J01+0000012500");
}

// One child all year; the single-parent box ticked only in 2021. No month
// of 2020 granted the credit, so the year's statement does not flag it.
TEST(MonthBasisScenarioTest, TheWageStatementFlagsASingleParentAsItsMonthsWere) {
  UidriveSession s;
  store::EmployeeRecord huber = Huber();
  huber.anzahl_kinder = 1;
  PrepareDemo(s, {huber});
  const auto r =
      s.Run({"--today", kToday},
            InWindow(kYear + Month(1) + kBerechnen + Month(2) + kBerechnen +
                     "choose PersForm.JahrComboBox 2021\n" + Month(1) +
                     "click PersForm.grPendlPausch\n" + kSpeichern + WageStatementsSteps()));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_TRUE(StoredEmployee(s, 1).gr_pendl_pausch);
  const std::string l1 = FirstWageStatement(s);
  ASSERT_FALSE(l1.empty());
  // Position 296 of the statement: the single-parent flag; 706 and 707
  // the children.
  EXPECT_EQ(l1.substr(295, 1), " ");
  EXPECT_EQ(l1.substr(705, 2), "01");
}

}  // namespace
