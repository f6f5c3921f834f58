// A month stored without its basis (calculated before this version kept
// one, or by another program) is redone with the default answers on values
// its stored result allows, the days of a partial month included; a value
// typed back to the month's is taken as typed.
// Huber, group B002 (2020 tariff, SV 18,12 %): 2500 gives SV 453,00, tax
// 269,18, net 1777,82 ((2047,00 x 12 - 192) = 24.372,00 taxable: 1.400,00
// + 35 % of 6.372,00 - 400,00 = 3.230,20 a year); a single parent of one
// child gets a credit of 494,00 a year, which gives 228,02.
// 6000 with 15 days of the contribution ceiling (15 x 179,00 = 2.685,00):
// SV 486,52, taxable (5.513,48 x 12 - 192) = 65.969,76, tax 1.400 + 4.550
// + 12.180 + 48 % of 5.969,76 - 400 = 20.595,48 a year, 1716,29 a month,
// net 3797,19.
#include <gtest/gtest.h>

#include <string>

#include "store/records/run_basis.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

constexpr char kBerechnen[] = "click PersForm.BerechnenButon\n";
constexpr char kSpeichern[] = "click PersForm.Button2\n";

std::string Expect(const char* control, const char* text) {
  return std::string("expect PersForm.") + control + " " + text + "\n";
}

void ExpectJanuary(UidriveSession& s, const char* gross, const char* sv, const char* tax,
                   const char* net) {
  const store::PayrollRecord january = LastOfEachMonth(s)[1];
  EXPECT_EQ(Two(january.brutto), gross);
  EXPECT_EQ(Two(january.sv_dn_gesamt), sv);
  EXPECT_EQ(Two(january.lohnsteuer_betrag), tax);
  EXPECT_EQ(Two(january.netto_betrag), net);
}

// One child; January at 2500 without the single-parent box, which is
// saved afterwards; February calculated. January then loses its basis.
void BoxSavedAfterAJanuaryWithoutBasis(UidriveSession& s, const std::string& more_changes,
                                       const std::string& february_dialogs) {
  ChangesSavedAfterJanuary(s, "click PersForm.grPendlPausch\n" + more_changes,
                           "Hinweis: Gespeichert wurde in den Stammdaten*", february_dialogs);
  ClearJanuarysBasis(s);
  ExpectJanuary(s, "2500,00", "453,00", "269,18", "1777,82");
}

constexpr char kBoxChosenNotice[] =
    "Hinweis: 1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und aus "
    "ihrem Ergebnis nicht eindeutig zu ermitteln sind; eine Neuberechnung verwendet Werte, die "
    "dieses Ergebnis ergeben:\\r\\nAlleinerzieher: nein (Stammdaten: ja)";

std::string BoxChosenQuestion(const std::string& known = "") {
  return "1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und "
         "heute in den Stammdaten anders stehen:\\r\\n" +
         known +
         "Aus dem Ergebnis von 1/2020 nicht eindeutig zu ermitteln; die Neuberechnung verwendet "
         "Werte, die es ergeben:\\r\\nAlleinerzieher: verwendet nein, heute ja\\r\\nSoll die "
         "Neuberechnung die heutigen Werte der Stammdaten übernehmen? Mit \"Nein\" bleiben die "
         "Werte dieses Monats und die verwendeten Werte.";
}

// The box off, or no child, gives January's result: the redo takes the
// box of one of them, never today's box with today's child, which none
// gives; the second redo, on the basis the first stored, the same.
TEST(MonthWithoutBasisScenarioTest, TheSingleParentBoxSavedLaterLeavesJanuaryItsTax) {
  UidriveSession s;
  BoxSavedAfterAJanuaryWithoutBasis(s, "", "");
  for (int redo = 0; redo < 2; ++redo) {
    const auto r = s.Run(
        {"--today", kToday},
        InWindow(RedoneJanuarySteps(kBoxChosenNotice, BoxChosenQuestion()) +
                 Expect("LohnsteuerBetragEdit", "269,18") + Expect("NettoBetragEdit", "1777,82")));
    ASSERT_EQ(r.exit_code, 0) << "redo " << redo << "\n" << r.output;
    ExpectJanuary(s, "2500,00", "453,00", "269,18", "1777,82");
  }
  EXPECT_TRUE(StoredEmployee(s, 1).gr_pendl_pausch);
}

// The box and pay by the hour saved later: the stored gross tells the
// salary, and the box is one the result allows; January's mBGM stays.
TEST(MonthWithoutBasisScenarioTest, TheBoxAndHourlyPaySavedLaterLeaveJanuaryAndItsMbgm) {
  UidriveSession s;
  BoxSavedAfterAJanuaryWithoutBasis(s, "click PersForm.AngestellterCheckBox\n",
                                    Dialog("ACHTUNG: Die SV-Beiträge*"));
  const std::string mbgm = JanuarysMbgm(s);
  ASSERT_NE(mbgm.find("2500"), std::string::npos) << mbgm;
  const std::string notice =
      "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten "
      "stehen:\\r\\nEntlohnung: Gehalt (Stammdaten: Std-Lohn (Zeitlohn))\\r\\nEine "
      "Neuberechnung verwendet die Werte dieses Monats.\\r\\nNicht in der Abrechnung "
      "gespeichert und aus ihrem Ergebnis nicht eindeutig zu ermitteln; eine Neuberechnung "
      "verwendet Werte, die dieses Ergebnis ergeben:\\r\\nAlleinerzieher: nein (Stammdaten: ja)";
  const auto r =
      s.Run({"--today", kToday},
            InWindow(RedoneJanuarySteps(
                         notice, BoxChosenQuestion("Entlohnung: 1/2020 Gehalt, heute Std-Lohn "
                                                   "(Zeitlohn)\\r\\n")) +
                     Expect("BruttoEdit", "2500,00") + Expect("LohnsteuerBetragEdit", "269,18")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ExpectJanuary(s, "2500,00", "453,00", "269,18", "1777,82");
  EXPECT_EQ(JanuarysMbgm(s), mbgm);
  EXPECT_TRUE(StoredEmployee(s, 1).arbeiter);
}

// January's wage tax stored a cent above what any input gives (another
// program's rounding, a repair by hand): 269,19, net 1777,81; the basis
// cleared, or left in place, where it no longer fits the touched results.
void TouchJanuarysTax(UidriveSession& s, bool keep_basis) {
  std::vector<store::PayrollRecord> periods = StoredPeriods(s);
  for (store::PayrollRecord& p : periods) {
    if (p.monat != 1) continue;
    p.lohnsteuer_betrag += 0.01L;
    p.lst_gesamt += 0.01L;
    p.netto_betrag -= 0.01L;
    p.auszahlungsbetrag -= 0.01L;
    if (!keep_basis) {
      p.raw.replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
    }
  }
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", periods);
  const store::PayrollRecord january = LastOfEachMonth(s)[1];
  ASSERT_FALSE(store::ReadRunBasis(january.raw).has_value());
  ASSERT_EQ(Two(january.lohnsteuer_betrag), "269,19");
}

// A month whose tax no input gives to the cent keeps what its gross and
// its contributions tell: pay by the hour, or BMVG cleared, saved after
// January is not taken for the month, whether its basis was cleared or no longer
// fits. Only the tax stage is not told exactly; today's values give it to
// within a cent, and the redo pays the month's tax as calculated, 269,18.
TEST(MonthWithoutBasisScenarioTest, AMonthStoredACentOffKeepsWhatItsGrossAndContributionsTell) {
  const struct {
    const char* what;
    const char* change;
    std::string february;
    const char* notice_line;
    const char* question_line;
  } changes[] = {
      {"pay by the hour", "click PersForm.AngestellterCheckBox\n",
       Dialog("ACHTUNG: Die SV-Beiträge*"), "Entlohnung: Gehalt (Stammdaten: Std-Lohn (Zeitlohn))",
       "Entlohnung: 1/2020 Gehalt, heute Std-Lohn (Zeitlohn)"},
      {"BMVG", "click PersForm.BMVGcheckBox\n", "", "BMVG: ja (Stammdaten: nein)",
       "BMVG: 1/2020 ja, heute nein"},
  };
  // The single-parent box, which would move the tax of the child's
  // father, is all the tax stage names.
  constexpr char kNearly[] =
      "bis auf einen Cent zu ermitteln; eine Neuberechnung verwendet Werte, die dieses Ergebnis "
      "bis auf einen Cent ergeben:\\r\\nAlleinerzieher: nein (Stammdaten: nein)";
  for (const auto& c : changes) {
    for (const bool keep_basis : {false, true}) {
      const std::string what = std::string(c.what) + (keep_basis ? ", basis left" : "");
      UidriveSession s;
      ChangesSavedAfterJanuary(s, c.change, "Hinweis: Gespeichert wurde in den Stammdaten*",
                               c.february);
      const std::string mbgm = JanuarysMbgm(s);
      TouchJanuarysTax(s, keep_basis);
      const std::string notice =
          "Hinweis: 1/2020 wurde mit anderen Werten berechnet, als in den Stammdaten "
          "stehen:\\r\\n" +
          std::string(c.notice_line) +
          "\\r\\nEine Neuberechnung verwendet die Werte dieses Monats.\\r\\nNicht in der "
          "Abrechnung gespeichert und aus ihrem Ergebnis nur " +
          kNearly;
      const std::string question =
          "1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und "
          "heute in den Stammdaten anders stehen:\\r\\n" +
          std::string(c.question_line) +
          "\\r\\nAus dem Ergebnis von 1/2020 nur bis auf einen Cent zu ermitteln; die "
          "Neuberechnung verwendet Werte, die es bis auf einen Cent ergeben:\\r\\n"
          "Alleinerzieher: verwendet nein, heute nein\\r\\nSoll die Neuberechnung die heutigen "
          "Werte der Stammdaten übernehmen? Mit \"Nein\" bleiben die Werte dieses Monats und die "
          "verwendeten Werte.";
      const auto r = s.Run({"--today", kToday}, InWindow(RedoneJanuarySteps(notice, question) +
                                                         Expect("BruttoEdit", "2500,00") +
                                                         Expect("LohnsteuerBetragEdit", "269,18") +
                                                         Expect("NettoBetragEdit", "1777,82")));
      ASSERT_EQ(r.exit_code, 0) << what << "\n" << r.output;
      ExpectJanuary(s, "2500,00", "453,00", "269,18", "1777,82");
      // Huber's MV contribution: 1,53 % of 2500,00.
      EXPECT_EQ(Two(LastOfEachMonth(s)[1].bmvg_betrag), "38,25") << what;
      EXPECT_EQ(JanuarysMbgm(s), mbgm) << what;
    }
  }
}

// 1100 a month, one child: January without tax whether or not the
// single-parent box counted, which is saved later. January, without its
// basis, corrected with 1400 more: its result does not tell the box nor
// the children, and the correction into tax makes both matter (228,02
// with the credit, 269,18 without), so the question names them; the redo
// takes today's.
TEST(MonthWithoutBasisScenarioTest, ACorrectionNamesTheValuesTheMonthsResultDoesNotTell) {
  UidriveSession s;
  store::EmployeeRecord huber = Huber();
  huber.gehalt = 1100;
  huber.anzahl_kinder = 1;
  PrepareDemo(s, {huber});
  auto r = s.Run(
      {"--today", kToday},
      InWindow(kYear + Month(1) + kBerechnen + Expect("LohnsteuerBetragEdit", "0,00") +
               "click PersForm.grPendlPausch\n" + kSpeichern +
               Dialog("Hinweis: Gespeichert wurde in den Stammdaten*") + Month(2) + kBerechnen));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ClearJanuarysBasis(s);
  r = s.Run({"--today", kToday},
            InWindow(kYear + Month(1) + "type PersForm.ZulageEdit 1400\n" + kBerechnen +
                     Dialog("Hinweis: 1/2020 wurde mit Werten berechnet, die nicht in der "
                            "Abrechnung gespeichert und aus ihrem Ergebnis nicht eindeutig*",
                            "yes") +
                     Dialog("1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung "
                            "gespeichert sind:\\r\\nAus dem Ergebnis von 1/2020 nicht eindeutig "
                            "zu ermitteln; die Neuberechnung verwendet Werte, die es ergeben:\\r\\n"
                            "Kinder: verwendet 1, heute 1\\r\\nAlleinerzieher: verwendet ja, heute "
                            "ja*",
                            "no") +
                     Dialog(kOlderPeriod) + Expect("LohnsteuerBetragEdit", "228,02")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_NE(r.output.find("Mit den eingegebenen Werten ergeben die Werte, die das Ergebnis von "
                          "1/2020 zulässt, verschiedene Ergebnisse"),
            std::string::npos)
      << r.output;
  ExpectJanuary(s, "2500,00", "453,00", "228,02", "1818,98");
}

// 6000 a month, January with "Tage HB" 15; February starts with 30.
// January chosen again shows its 15 days, told from its basis or, without
// one, from its stored result, so nothing needs naming them, and a redo
// with the default answers keeps them; the next month starts with 30. In
// 2019 the daily ceiling was 174,00: 15 days give 2.610,00, SV 472,93,
// taxable (5.527,07 x 12 - 192) = 66.132,84, tax (2019 tariff: 1.750 +
// 4.550 + 12.180 + 48 % of 6.132,84 - 400 = 21.023,76 a year) 1751,98,
// net 3775,09.
TEST(MonthWithoutBasisScenarioTest, APartialMonthIsRedoneOnItsOwnDays) {
  const struct {
    const char* program;
    const char* today;
    const char* year;
    const char* base;
    const char* sv;
    const char* tax;
    const char* net;
  } programs[] = {{"Vodrix2020", kToday, "2020", "2685,00", "486,52", "1716,29", "3797,19"},
                  {"Vodrix2019", "2019-06-15", "2019", "2610,00", "472,93", "1751,98", "3775,09"}};
  for (const auto& p : programs) {
    for (const bool without_basis : {false, true}) {
      const std::string what = std::string(p.program) + (without_basis ? " ohne Basis\n" : "\n");
      const std::vector<std::string> args = {"--program", p.program, "--today", p.today};
      const std::string year = "choose PersForm.JahrComboBox " + std::string(p.year) + "\n";
      const std::string period = "1/" + std::string(p.year);
      UidriveSession s;
      store::EmployeeRecord huber = Huber();
      huber.gehalt = 6000;
      PrepareDemo(s, {huber});
      auto r =
          s.Run(args, InWindow(year + Month(1) + "type PersForm.TageMaxSV 15\n" + kBerechnen +
                               Expect("SVBeitragsgrundlageEdit", p.base) + Month(2) + kBerechnen));
      ASSERT_EQ(r.exit_code, 0) << what << r.output;
      if (without_basis) ClearJanuarysBasis(s);
      ExpectJanuary(s, "6000,00", p.sv, p.tax, p.net);
      r = s.Run(args,
                InWindow(year + Month(1) + Expect("TageMaxSV", "15") + kBerechnen +
                         Dialog(kOverwriteQuestion, "yes") + Dialog(kOlderPeriod) +
                         Expect("TageMaxSV", "15") + Expect("SVBeitragsgrundlageEdit", p.base) +
                         Month(2) + Expect("TageMaxSV", "30")));
      ASSERT_EQ(r.exit_code, 0) << what << r.output;
      ExpectJanuary(s, "6000,00", p.sv, p.tax, p.net);
      EXPECT_EQ(Two(LastOfEachMonth(s)[1].sv_beitragsgrundlage), p.base) << what;
    }
  }
}

// The box, BMVG and the pay kind saved after January; January, without its
// basis, has them typed back to its own values before "Berechnen": the run
// takes them as typed, and no question claims it takes today's.
TEST(MonthWithoutBasisScenarioTest, ValuesTypedBackAreTakenAsTypedAndNotCalledTodays) {
  UidriveSession s;
  BoxSavedAfterAJanuaryWithoutBasis(
      s, "click PersForm.BMVGcheckBox\nclick PersForm.AngestellterCheckBox\n",
      Dialog("ACHTUNG: Die SV-Beiträge*"));
  const auto r = s.Run(
      {"--today", kToday},
      InWindow(kYear + Month(1) + Dialog("Hinweis: 1/2020 wurde mit anderen Werten berechnet*") +
               "click PersForm.grPendlPausch\n"
               "click PersForm.BMVGcheckBox\n"
               "click PersForm.AngestellterCheckBox\n" +
               kBerechnen + Dialog(kOverwriteQuestion, "yes") + Dialog(kOlderPeriod) +
               Expect("BruttoEdit", "2500,00") + Expect("LohnsteuerBetragEdit", "269,18")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  ExpectJanuary(s, "2500,00", "453,00", "269,18", "1777,82");
}

}  // namespace
