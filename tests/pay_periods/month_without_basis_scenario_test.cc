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

#include <functional>
#include <string>
#include <vector>

#include "store/records/run_basis.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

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

// January's stored results touched by `touch`, as another program's
// rounding or a repair by hand leaves them; its basis cleared, or left in
// place, where it no longer fits the touched results.
void TouchJanuary(UidriveSession& s, const std::function<void(store::PayrollRecord&)>& touch,
                  bool keep_basis = false) {
  std::vector<store::PayrollRecord> periods = StoredPeriods(s);
  for (store::PayrollRecord& p : periods) {
    if (p.monat != 1) continue;
    touch(p);
    if (!keep_basis) {
      p.raw.replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
    }
  }
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", periods);
  ASSERT_FALSE(store::ReadRunBasis(LastOfEachMonth(s)[1].raw).has_value());
}

// January's wage tax stored a cent above what any input gives: 269,19,
// net 1777,81.
void TouchJanuarysTax(UidriveSession& s, bool keep_basis) {
  TouchJanuary(
      s,
      [](store::PayrollRecord& p) {
        p.lohnsteuer_betrag += 0.01L;
        p.lst_gesamt += 0.01L;
        p.netto_betrag -= 0.01L;
        p.auszahlungsbetrag -= 0.01L;
      },
      keep_basis);
  ASSERT_EQ(Two(LastOfEachMonth(s)[1].lohnsteuer_betrag), "269,19");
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
  // father, is all the tax stage names, in the notice alone, without the
  // record's value, which is the same.
  constexpr char kNearly[] =
      "bis auf einen Cent zu ermitteln; eine Neuberechnung verwendet Werte, die dieses Ergebnis "
      "bis auf einen Cent ergeben:\\r\\nAlleinerzieher: nein";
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
      // The box is today's: the question offers no choice of it.
      const std::string question = TodaysQuestion(c.question_line);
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

// Huber with one child and `then` done to him: January calculated by
// `program`, `changes` made in the window and saved, February calculated
// (telling `february`).
void ChangesSavedAfterJanuaryOf(UidriveSession& s, const Program& program,
                                const std::function<void(store::EmployeeRecord&)>& then,
                                const std::string& changes, const std::string& february) {
  store::EmployeeRecord huber = Huber();
  huber.anzahl_kinder = 1;
  then(huber);
  PrepareDemo(s, {huber});
  const std::string year = "choose PersForm.JahrComboBox " + std::string(program.year) + "\n";
  const auto r = s.Run({"--program", program.name, "--today", program.today},
                       InWindow(year + Month(1) + kBerechnen + changes + kSpeichern +
                                Dialog("Hinweis: Gespeichert wurde in den Stammdaten*") + Month(2) +
                                kBerechnen + february));
  ASSERT_EQ(r.exit_code, 0) << r.output;
}

// The notice and the question that name a value taken from the input that
// comes nearest to January's results, with the results that differ.
std::string NearestNotice(const std::string& period, const std::string& named,
                          const std::string& figures) {
  return "Hinweis: " + period +
         " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und aus ihrem "
         "Ergebnis nur annähernd zu ermitteln sind; eine Neuberechnung verwendet Werte, die "
         "diesem Ergebnis am nächsten kommen:\\r\\n" +
         named + "\\r\\n" + figures;
}
std::string NearestQuestion(const std::string& period, const std::string& used,
                            const std::string& figures) {
  return period +
         " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und heute in "
         "den Stammdaten anders stehen:\\r\\nAus dem Ergebnis von " +
         period +
         " nur annähernd zu ermitteln; die Neuberechnung verwendet Werte, die ihm am nächsten "
         "kommen:\\r\\n" +
         used + "\\r\\n" + figures +
         "\\r\\nSoll die Neuberechnung die heutigen Werte der Stammdaten übernehmen? Mit \"Nein\" "
         "bleiben die Werte dieses Monats und die verwendeten Werte.";
}

// A month whose results of one stage no input gives to within a cent is
// redone on the input that comes nearest to them: the salary that gives
// the gross but two cents or a euro off, not the hourly pay saved since,
// which gives none; no BMVG where the stored contribution is none, though
// the contributions are a euro off; BMVG where its contribution is a euro
// off; the box off where the tax is a euro off (228,02 with it). The
// notice and the question name the value with the results as stored and
// as redone; "Nein", the default, keeps it and January's own figures, its
// mBGM as before.
TEST(MonthWithoutBasisScenarioTest, AStageNoInputGivesToWithinACentTakesTheNearestInput) {
  const auto kept = [](store::EmployeeRecord&) {};
  const auto gross = [](long double off) {
    return [off](store::PayrollRecord& p) { p.brutto += off, p.brutto_gesamt += off; };
  };
  constexpr char kPayKind[] = "Entlohnung: Gehalt (Stammdaten: Std-Lohn (Zeitlohn))";
  constexpr char kPayKindUsed[] = "Entlohnung: verwendet Gehalt, heute Std-Lohn (Zeitlohn)";
  constexpr char kGrossTwoCents[] =
      "Brutto: gespeichert 2.500,02, Neuberechnung 2.500,00\\r\\nBrutto gesamt: gespeichert "
      "2.500,02, Neuberechnung 2.500,00";
  const struct {
    const char* what;
    const Program& program;
    std::function<void(store::EmployeeRecord&)> then;
    const char* change;
    std::string february;
    std::function<void(store::PayrollRecord&)> touch;
    const char* named;
    const char* used;
    const char* figures;
    const char* tax;
    const char* net;
    const char* mv;
  } cases[] = {
      {"the gross two cents off, hourly pay saved since", k2020, kept,
       "click PersForm.AngestellterCheckBox\n", Dialog("ACHTUNG: Die SV-Beiträge*"), gross(0.02L),
       kPayKind, kPayKindUsed, kGrossTwoCents, "269,18", "1777,82", "38,25"},
      {"the gross a euro off, hourly pay saved since", k2020, kept,
       "click PersForm.AngestellterCheckBox\n", Dialog("ACHTUNG: Die SV-Beiträge*"), gross(1),
       kPayKind, kPayKindUsed,
       "Brutto: gespeichert 2.501,00, Neuberechnung 2.500,00\\r\\nBrutto gesamt: gespeichert "
       "2.501,00, Neuberechnung 2.500,00",
       "269,18", "1777,82", "38,25"},
      {"the contributions a euro off, BMVG saved since", k2020,
       [](store::EmployeeRecord& e) { e.bmvg = false; }, "click PersForm.BMVGcheckBox\n", "",
       [](store::PayrollRecord& p) { p.sv_dn_gesamt += 1; }, "BMVG: nein (Stammdaten: ja)",
       "BMVG: verwendet nein, heute ja", "SV-DN gesamt: gespeichert 454,00, Neuberechnung 453,00",
       "269,18", "1777,82", "0,00"},
      {"the MV contribution a euro off, BMVG unticked since", k2020, kept,
       "click PersForm.BMVGcheckBox\n", "", [](store::PayrollRecord& p) { p.bmvg_betrag += 1; },
       "BMVG: ja (Stammdaten: nein)", "BMVG: verwendet ja, heute nein",
       "MV-Beitrag: gespeichert 39,2500, Neuberechnung 38,2500", "269,18", "1777,82", "38,25"},
      {"the tax a euro off, the box saved since", k2020, kept, "click PersForm.grPendlPausch\n", "",
       [](store::PayrollRecord& p) {
         p.lohnsteuer_betrag += 1, p.lst_gesamt += 1, p.netto_betrag -= 1;
       },
       "Alleinerzieher: nein (Stammdaten: ja)", "Alleinerzieher: verwendet nein, heute ja",
       "Lohnsteuer: gespeichert 270,18, Neuberechnung 269,18\\r\\nLohnsteuer gesamt: gespeichert "
       "270,18, Neuberechnung 269,18\\r\\nNetto: gespeichert 1.776,82, Neuberechnung 1.777,82",
       "269,18", "1777,82", "38,25"},
      {"2019: the gross two cents off, hourly pay saved since", k2019, kept,
       "click PersForm.AngestellterCheckBox\n", Dialog("ACHTUNG: Die SV-Beiträge*"), gross(0.02L),
       kPayKind, kPayKindUsed, kGrossTwoCents, "298,35", "1748,65", "38,25"},
  };
  for (const auto& c : cases) {
    UidriveSession s;
    ChangesSavedAfterJanuaryOf(s, c.program, c.then, c.change, c.february);
    // The mBGM file of 2020's January, as its calculation left it.
    const bool in_2020 = &c.program == &k2020;
    const std::string mbgm = in_2020 ? JanuarysMbgm(s) : "";
    TouchJanuary(s, c.touch);
    const std::string period = "1/" + std::string(c.program.year);
    const std::string notice = NearestNotice(period, c.named, c.figures);
    const std::string year = "choose PersForm.JahrComboBox " + std::string(c.program.year) + "\n";
    const auto r = s.Run(
        {"--program", c.program.name, "--today", c.program.today},
        InWindow(year + Month(1) + Dialog(notice) + kBerechnen +
                 Dialog(OverwriteQuestion(notice), "yes") +
                 Dialog(NearestQuestion(period, c.used, c.figures), "no") + Dialog(kOlderPeriod) +
                 Expect("BruttoEdit", "2500,00") + Expect("LohnsteuerBetragEdit", c.tax)));
    ASSERT_EQ(r.exit_code, 0) << c.what << "\n" << r.output;
    ExpectJanuary(s, "2500,00", "453,00", c.tax, c.net);
    EXPECT_EQ(Two(LastOfEachMonth(s)[1].bmvg_betrag), c.mv) << c.what;
    if (in_2020) {
      EXPECT_EQ(JanuarysMbgm(s), mbgm) << c.what;
    }
  }
}

// 1100 a month, one child: January without tax whether or not the
// single-parent box counted, which is saved later. January, without its
// basis, corrected with 1400 more: its result does not tell the box nor
// the children, nor the days of the ceiling or the AMPFG box, and the
// correction into tax makes each matter. Their values are today's and
// the window's, so no question offers a choice: the notice says what each
// value gives (228,02 with the credit, 269,18 without, 213,43 with two
// children; 307,10 with the fewest days that leave 1100 uncapped; 239,57
// with January's AMPFG refund of 33,00 counted by hand), so the clerk can
// set the month's own, and the redo takes today's.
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
  const std::string notice =
      "Hinweis: 1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und "
      "aus ihrem Ergebnis nicht eindeutig zu ermitteln sind; eine Neuberechnung verwendet Werte, "
      "die dieses Ergebnis ergeben:\\r\\nMit den eingegebenen Werten ergeben die Werte, die das "
      "Ergebnis von 1/2020 zulässt, verschiedene Ergebnisse; die Neuberechnung verwendet jeweils "
      "den ersten, einen anderen stellen Sie bitte im Fenster ein (Lohnsteuer gesamt, wo nicht "
      "anders angegeben):\\r\\nKinder: 1 ergibt 228,02, 0 ergibt 269,18, 2 ergibt "
      "213,43\\r\\nAlleinerzieher: ja "
      "228,02, nein 269,18\\r\\nTage HB: 30 ergibt 228,02, 7 ergibt 307,10\\r\\nAMPFG automatisch "
      "berechnen: ja 228,02, nein 239,57\\r\\nNicht in der Abrechnung gespeichert; eine "
      "Neuberechnung verwendet die heutigen Stammdaten:\\r\\nFamilienbonus Plus: 0,00";
  r = s.Run({"--today", kToday},
            InWindow(kYear + Month(1) + "type PersForm.ZulageEdit 1400\n" + kBerechnen +
                     Dialog(OverwriteQuestion(notice), "yes") + Dialog(kOlderPeriod) +
                     Expect("LohnsteuerBetragEdit", "228,02")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output.find("verwendet 1, heute 1"), std::string::npos) << r.output;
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
