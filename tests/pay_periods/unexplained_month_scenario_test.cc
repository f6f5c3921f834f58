// A month another program stored with results that no input gives, nor
// comes within a cent of, is redone with the default answers on the
// employee's own values: none that his record does not hold unless the
// month's result tells it decisively, no claim, no status he never had.
// Huber, group B002 (2020 tariff, SV 18,12 %): 2500 gives SV 453,00, tax
// 269,18, net 1777,82 ((2047,00 x 12 - 192) = 24.372,00 taxable: 1.400,00
// + 35 % of 6.372,00 - 400,00 = 3.230,20 a year); § 33 (4) Z 2 EStG gives
// no single-parent credit without a child. 2019: 1.750,00 + 35 % of
// 6.372,00 - 400,00 = 3.580,20 a year, 298,35 a month, net 1748,65. At
// 6000 the base is capped at 5.370,00 (30 x 179,00): SV 973,04. His MV
// contribution: 1,53 % of 2500,00 = 38,25.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/records/run_basis.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

// The notice on a month whose results no input comes within a cent of,
// with the results a redo gives otherwise.
std::string NearestNotice(const std::string& period, const std::string& lines) {
  return "Hinweis: " + period +
         " wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert und aus ihrem "
         "Ergebnis nur annähernd zu ermitteln sind; eine Neuberechnung verwendet Werte, die "
         "diesem Ergebnis am nächsten kommen:\\r\\n" +
         lines;
}

// "Lohnsteuer: gespeichert 219,18, Neuberechnung 269,18" and the tax and
// net that follow, as the notice names them.
std::string TaxApart(const char* stored_tax, const char* tax, const char* stored_net,
                     const char* net) {
  const std::string taxes = std::string(": gespeichert ") + stored_tax + ", Neuberechnung " + tax;
  return "Lohnsteuer" + taxes + "\\r\\nLohnsteuer gesamt" + taxes + "\\r\\nNetto: gespeichert " +
         stored_net + ", Neuberechnung " + net;
}

// Each case: Huber as `employee` makes him, January calculated, then
// `changes` saved, February calculated; January then touched by `touch`
// and its basis cleared, as another program stores a month. January
// redone with the default answers keeps `gross`, `sv`, `tax`, `net` and
// MV `mv`, stored with no child, no single-parent box, no "freier DN" and
// BMVG as the record has it; its mBGM (2020) stays as the calculation
// left it, and the year's wage statement claims no child and no credit.
TEST(UnexplainedMonthScenarioTest, ADefaultRedoTakesNoClaimOrStatusTheRecordDoesNotHold) {
  const auto keep = [](store::EmployeeRecord&) {};
  const auto tax_50_low = [](store::PayrollRecord& p) {
    p.lohnsteuer_betrag -= 50, p.lst_gesamt -= 50, p.netto_betrag += 50, p.auszahlungsbetrag += 50;
  };
  const struct {
    const char* what;
    const Program& program;
    std::function<void(store::EmployeeRecord&)> employee;
    std::string changes;
    std::function<void(store::PayrollRecord&)> touch;
    std::string notice;
    const char* sv;
    const char* tax;
    const char* net;
    const char* mv;
    bool mbgm_as_before;
  } cases[] = {
      {"the tax stored 50 euros low", k2020, keep, "", tax_50_low,
       NearestNotice("1/2020", TaxApart("219,18", "269,18", "1.827,82", "1.777,82")), "453,00",
       "269,18", "1777,82", "38,25", true},
      // Calculated at 3000, stored with the salary of 2500 the record
      // has since: 412,47 tax stored; the tax follows from a gross not
      // given, so no child and no credit is looked for in it.
      {"calculated at 3000, the salary 2500 since", k2020,
       [](store::EmployeeRecord& e) { e.gehalt = 3000; },
       "type PersForm.GehaltEdit 2500\n" + std::string(kSpeichern) +
           Dialog("Hinweis: Gespeichert wurde in den Stammdaten*"),
       [](store::PayrollRecord& p) { p.gehalt = 2500; },
       NearestNotice("1/2020",
                     "BMVG: ja\\r\\nEntlohnung: Gehalt\\r\\nBG v. ATZ: 0,00\\r\\nBrutto: "
                     "gespeichert 3.000,00, Neuberechnung 2.500,00\\r\\nBrutto gesamt: "
                     "gespeichert 3.000,00, Neuberechnung 2.500,00\\r\\nSV-DN gesamt: "
                     "gespeichert 543,60, Neuberechnung 453,00\\r\\nLSt-Grundlage: gespeichert "
                     "2.456,40, Neuberechnung 2.047,00\\r\\n" +
                         TaxApart("412,47", "269,18", "2.043,93", "1.777,82") +
                         "\\r\\nMV-Beitrag: gespeichert 45,9000, Neuberechnung 38,2500"),
       "453,00", "269,18", "1777,82", "38,25", false},
      {"2019: the tax stored 50 euros low", k2019, keep, "", tax_50_low,
       NearestNotice("1/2019", TaxApart("248,35", "298,35", "1.798,65", "1.748,65")), "453,00",
       "298,35", "1748,65", "38,25", false},
      {"at the ceiling, SV stored 100 euros above", k2020,
       [](store::EmployeeRecord& e) { e.gehalt = 6000; }, "",
       [](store::PayrollRecord& p) { p.sv_dn_gesamt += 100; },
       NearestNotice("1/2020",
                     "BMVG: ja\\r\\nSV-DN gesamt: gespeichert 1.073,04, Neuberechnung 973,04"),
       "973,04", "1482,76", "3544,20", "91,80", true},
      {"BMVG, its contribution stored 18,25", k2020, keep, "",
       [](store::PayrollRecord& p) { p.bmvg_betrag = 18.25L; },
       NearestNotice("1/2020",
                     "BMVG: ja\\r\\nMV-Beitrag: gespeichert 18,2500, Neuberechnung 38,2500"),
       "453,00", "269,18", "1777,82", "38,25", true},
  };
  for (const auto& c : cases) {
    UidriveSession s;
    store::EmployeeRecord huber = Huber();
    c.employee(huber);
    PrepareDemo(s, {huber});
    const std::vector<std::string> args = {"--program", c.program.name, "--today", c.program.today};
    const std::string year = "choose PersForm.JahrComboBox " + std::string(c.program.year) + "\n";
    auto r =
        s.Run(args, InWindow(year + Month(1) + kBerechnen + c.changes + Month(2) + kBerechnen));
    ASSERT_EQ(r.exit_code, 0) << c.what << "\n" << r.output;
    const bool in_2020 = &c.program == &k2020;
    const std::string mbgm = in_2020 ? JanuarysMbgm(s) : "";
    std::vector<store::PayrollRecord> periods = StoredPeriods(s);
    for (store::PayrollRecord& p : periods) {
      if (p.monat != 1) continue;
      c.touch(p);
      p.raw.replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
    }
    testing_support::WritePayrollFile(s.data().fs(), "DEMO", periods);
    r = s.Run(args, InWindow(year + Month(1) + Dialog(c.notice) + kBerechnen +
                             Dialog(OverwriteQuestion(c.notice), "yes") + Dialog(kOlderPeriod) +
                             Expect("LohnsteuerBetragEdit", c.tax)));
    EXPECT_EQ(r.exit_code, 0) << c.what << "\n" << r.output;
    const store::PayrollRecord january = LastOfEachMonth(s)[1];
    EXPECT_EQ(Two(january.sv_dn_gesamt), c.sv) << c.what;
    EXPECT_EQ(Two(january.lohnsteuer_betrag), c.tax) << c.what;
    EXPECT_EQ(Two(january.netto_betrag), c.net) << c.what;
    EXPECT_EQ(Two(january.bmvg_betrag), c.mv) << c.what;
    const auto basis = store::ReadRunBasis(january.raw);
    if (!basis) {
      ADD_FAILURE() << c.what << ": January was not redone";
      continue;
    }
    EXPECT_EQ(basis->children, 0) << c.what;
    EXPECT_FALSE(basis->single_parent) << c.what;
    EXPECT_FALSE(basis->free_employee) << c.what;
    EXPECT_TRUE(basis->mv_applies) << c.what;
    if (!in_2020) continue;
    if (c.mbgm_as_before) {
      EXPECT_EQ(JanuarysMbgm(s), mbgm) << c.what;
    }
    r = s.Run(args, InWindow(WageStatementsSteps()));
    ASSERT_EQ(r.exit_code, 0) << c.what << "\n" << r.output;
    const std::string l1 = FirstWageStatement(s);
    // Position 296: the single-parent flag; 706 and 707: the children.
    EXPECT_EQ(l1.substr(295, 1), " ") << c.what;
    EXPECT_EQ(l1.substr(705, 2), "00") << c.what;
  }
}

}  // namespace

// January calculated with a special payment of 2.500,00 whose input
// another program left empty: no input comes near its results. The notice
// names it so, once, and the values it takes by what the record holds;
// the redo pays January without the special payment, on his own values.
TEST(UnexplainedMonthScenarioTest, AMonthNoInputComesNearIsNamedSoOnce) {
  UidriveSession s;
  PrepareDemo(s, {Huber()});
  auto r = s.Run({"--today", kToday},
                 InWindow(kYear + Month(1) + "type PersForm.SonderzahlungEdit 2500\n" + kBerechnen +
                          Month(2) + kBerechnen));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  std::vector<store::PayrollRecord> periods = StoredPeriods(s);
  for (store::PayrollRecord& p : periods) {
    if (p.monat != 1) continue;
    p.sonderzahlung = 0;
    p.raw.replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
  }
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", periods);
  const std::string notice = NearestNotice(
      "1/2020",
      "BMVG: ja\\r\\nEntlohnung: Gehalt\\r\\nBrutto gesamt: gespeichert 5.000,00, "
      "Neuberechnung 2.500,00\\r\\nSZ innerhalb Jahressechstel: gespeichert 2.500,00, "
      "Neuberechnung 0,00\\r\\nSV-DN Sonderzahlung: gespeichert 428,00, Neuberechnung "
      "0,00\\r\\nLSt Sonderzahlung: gespeichert 87,12, Neuberechnung 0,00\\r\\nLohnsteuer "
      "gesamt: gespeichert 356,30, Neuberechnung 269,18\\r\\nNetto: gespeichert 3.762,70, "
      "Neuberechnung 1.777,82\\r\\nMV-Beitrag: gespeichert 76,5000, Neuberechnung 38,2500");
  r = s.Run({"--today", kToday},
            InWindow(kYear + Month(1) + Dialog(notice) + kBerechnen +
                     Dialog(OverwriteQuestion(notice), "yes") + Dialog(kOlderPeriod) +
                     Expect("LohnsteuerBetragEdit", "269,18")));
  ASSERT_EQ(r.exit_code, 0) << r.output;
  EXPECT_EQ(r.output.find("nicht eindeutig"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("(Stammdaten: "), std::string::npos) << r.output;
  const store::PayrollRecord january = LastOfEachMonth(s)[1];
  EXPECT_EQ(Two(january.brutto_gesamt), "2500,00");
  EXPECT_EQ(Two(january.lst_gesamt), "269,18");
  EXPECT_EQ(Two(january.netto_betrag), "1777,82");
  const auto basis = store::ReadRunBasis(january.raw);
  ASSERT_TRUE(basis.has_value());
  EXPECT_EQ(basis->children, 0);
  EXPECT_FALSE(basis->single_parent);
  EXPECT_FALSE(basis->mostly_night_work);
}
