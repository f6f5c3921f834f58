// The commuter euro of the annual wage statement is what the year's months
// deducted. Huber, group B002, 2500 a month (tax 269,18): his commuter euro
// of 60,00 a year, deducted monthly from January to June, takes 5,00 a
// month off the tax, 120,00 a year from July 10,00: the year's wage tax is
// 12 x 269,18 - 90,00 = 3140,16, and the statement says 90,00 as taken
// into account, not the 120,00 of the last months.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "reports/submissions/l16_form_texts.h"
#include "store/data_folder/employer_files.h"
#include "store/records/l16_period.h"
#include "store/records/run_basis.h"
#include "testing/record_fixtures.h"
#include "testing/uidrive_run.h"
#include "tests/pay_periods/scenario_steps.h"

namespace {

using testing_support::UidriveSession;
using namespace pay_period_scenarios;

// January to December calculated, 60 a year to June and 120 from July;
// each month after January starts with the box as the month before.
void CalculateTheYear(UidriveSession& s) {
  PrepareDemo(s, {Huber()});
  std::string steps = kYear;
  for (int month = 1; month <= 12; ++month) {
    steps += Month(month);
    if (month == 1) steps += CommuterEuro("60");
    if (month == 7) steps += CommuterEuro("120");
    if (month == 11) steps += Dialog(kECardNotice);
    steps += "click PersForm.BerechnenButon\n";
  }
  const auto r = s.Run({"--today", kToday}, InWindow(steps));
  ASSERT_EQ(r.exit_code, 0) << r.output;
}

// Every month from July stored anew by a program that keeps no basis.
void ClearTheBasesFromJuly(UidriveSession& s) {
  std::vector<store::PayrollRecord> periods = StoredPeriods(s);
  for (store::PayrollRecord& p : periods) {
    if (p.monat >= 7) {
      p.raw.replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
    }
  }
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", periods);
  ASSERT_FALSE(store::ReadRunBasis(LastOfEachMonth(s)[12].raw).has_value());
}

// The L1 record of the year's file, written from the main menu.
std::string Statement(UidriveSession& s) {
  const auto r = s.Run({"--today", kToday},
                       "menu Hauptmenue.Lohnzettel2\n"
                       "type DruOptForm.AbfrageJahrEdit 2020\n"
                       "click DruOptForm.druckOK\n"
                       "expect-dialog tarvello hat ELDA-Daten erstellt*\n"
                       "answer no\n"
                       "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  const std::string lf = s.data().Read("ELDA/DEMO20200112.LF");
  // "00" and "I1", each with its line end, come first.
  return lf.size() >= 2204 + 3500 ? lf.substr(2204, 3500) : std::string();
}

// What the printed form shows in the commuter euro's box, drawn from the
// stored months as the preview draws them.
std::string FormsCommuterEuro(UidriveSession& s) {
  auto files = store::ReadEmployerFiles(s.data().fs(), "DEMO");
  if (!files.done()) return "unread";
  reports::L16FormOptions options;
  options.year = 2020;
  const store::L16Span span = reports::L16SpanOf(options);
  const auto periods = store::QualifyingPeriods(files.value.payrolls, 1, span);
  const auto period = store::FindL16Period(periods, span);
  if (!period) return "no form";
  const store::EmployeeRecord employee = StoredEmployee(s, 1);
  for (const reports::L16Text& t : reports::L16FormTexts(employee, periods, *period, options)) {
    if (t.page == 2 && t.x == 366 && t.y == 26) return t.text;
  }
  return "none";
}

// A monthly commuter of 58,00 a year (4,83 a month off the tax) paid
// from January to June, the box ticked in January and kept by each month
// after.
void CalculateTheHalfYear(UidriveSession& s) {
  store::EmployeeRecord huber = Huber();
  huber.bpend = 58;
  PrepareDemo(s, {huber});
  std::string steps = kYear;
  for (int month = 1; month <= 6; ++month) {
    steps += Month(month);
    if (month == 1) steps += CommuterEuro("58");
    steps += "click PersForm.BerechnenButon\n";
  }
  const auto r = s.Run({"--today", kToday}, InWindow(steps));
  ASSERT_EQ(r.exit_code, 0) << r.output;
}

// Every month stored anew by a program that keeps no basis.
void ClearTheBases(UidriveSession& s) {
  std::vector<store::PayrollRecord> periods = StoredPeriods(s);
  for (store::PayrollRecord& p : periods) {
    p.raw.replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
  }
  testing_support::WritePayrollFile(s.data().fs(), "DEMO", periods);
}

// `months` chosen and recalculated with the default answers: nothing but
// whether to overwrite is asked, and, once, that the master data stay for
// a month before June.
void RedoWithTheDefaults(UidriveSession& s, const std::vector<int>& months) {
  std::string steps = kYear;
  bool told = false;
  for (int month : months) {
    steps += Month(month) + "click PersForm.BerechnenButon\n" + Dialog(kOverwriteQuestion, "yes");
    if (month < 6 && !std::exchange(told, true)) steps += Dialog(kOlderPeriod);
  }
  const auto r = s.Run({"--today", kToday}, InWindow(steps));
  ASSERT_EQ(r.exit_code, 0) << r.output;
}

// The payslip of `month` as the main window writes it, after June's mBGM
// file where asked.
std::string Payslip(UidriveSession& s, int month, bool junes_mbgm = false) {
  const std::string mbgm =
      "menu Hauptmenue.Beitragsnachweisung1\n"
      "type DruOptForm.AbfrageMonatVonEdit 6\n"
      "check DruOptForm.ELDADateiCheckBox\n"
      "click DruOptForm.druckOK\n"
      "expect-dialog tarvello hat mBGM-Daten für ELDA*\n"
      "answer no\n"
      "close DruckShowForm\n";
  const std::string m = std::to_string(month);
  const auto r = s.Run({"--today", kToday}, (junes_mbgm ? mbgm : "") +
                                                "menu Hauptmenue.Lohnzettel1\n"
                                                "type DruOptForm.AbfrageMonatVonEdit " +
                                                m + "\ntype DruOptForm.AbfrageMonatBisEdit " + m +
                                                "\nclick DruOptForm.druckOK\n"
                                                "close DruckShowForm\n"
                                                "close Hauptmenue\n");
  EXPECT_EQ(r.exit_code, 0) << r.output;
  return s.data().Read("tarv.doc");
}

// January's and June's payslips and June's mBGM file.
std::string YearsFiles(UidriveSession& s) {
  const std::string january = Payslip(s, 1, true);
  return january + Payslip(s, 6) + s.data().Read("ELDA/DEMO-20200606.mBGM");
}

// A redo with the default answers changes nothing the year's files say,
// with the months' bases or without: the statement's commuter euro stays
// what the months deducted, 6 x 4,83 = 28,98, and the payslips and the
// mBGM stay byte for byte. Without a basis the month's stored deduction
// is the box's, not an other wage tax typed by hand.
TEST(CommuterEuroYearScenarioTest, ADefaultRedoLeavesTheYearsFilesAsTheyWere) {
  const std::vector<int> none;
  const std::vector<int> june = {6};
  const std::vector<int> every = {1, 2, 3, 4, 5, 6};
  for (const bool without_bases : {false, true}) {
    for (const auto* redone : {&none, &june, &every}) {
      SCOPED_TRACE(std::string(without_bases ? "without bases, " : "with bases, ") +
                   std::to_string(redone->size()) + " months redone");
      UidriveSession s;
      CalculateTheHalfYear(s);
      if (without_bases) ClearTheBases(s);
      const std::string files = YearsFiles(s);
      ASSERT_NE(files.find("L O H N - / G E H A L T S A B R E C H N U N G"), std::string::npos);
      RedoWithTheDefaults(s, *redone);
      long double deducted = 0;
      for (const auto& [month, p] : LastOfEachMonth(s)) {
        deducted += p.sonst_sz_lst;
        // A redone month keeps its deduction as the box's.
        const auto basis = store::ReadRunBasis(p.raw);
        const bool redone_month = std::find(redone->begin(), redone->end(), month) != redone->end();
        EXPECT_EQ(basis.has_value(), !without_bases || redone_month) << month;
        if (basis) {
          EXPECT_TRUE(basis->commuter_euro_monthly) << month;
        }
      }
      EXPECT_EQ(Two(deducted), "-28,98");
      const std::string l1 = Statement(s);
      ASSERT_EQ(l1.substr(0, 2), "L1");
      EXPECT_EQ(l1.substr(755, 11), "+0000002898");
      EXPECT_EQ(YearsFiles(s), files);
    }
  }
}

// Huber has no commuter euro; "sonst.SZ LSt" -5,00 typed in January
// lowers his tax to 269,18 - 5,00 = 264,18. No commuter euro of the month
// or of the record gives that deduction: it is an other wage tax, with
// January's basis or without. The statement counts no commuter euro, and
// a redo with the default answers keeps the deduction as typed, the box
// unticked.
TEST(CommuterEuroYearScenarioTest, ATypedOtherWageTaxIsNoCommuterEuro) {
  for (const bool without_basis : {false, true}) {
    SCOPED_TRACE(without_basis ? "without January's basis" : "with January's basis");
    UidriveSession s;
    PrepareDemo(s, {Huber()});
    auto r =
        s.Run({"--today", kToday},
              InWindow(kYear + Month(1) + "type PersForm.SonstSZLSTEdit -5\n" +
                       "click PersForm.BerechnenButon\n" + "expect PersForm.LstGesamt 264,18\n"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    if (without_basis) ClearJanuarysBasis(s);
    EXPECT_EQ(Statement(s).substr(755, 11), " 0000000000");
    r = s.Run({"--today", kToday},
              InWindow(kYear + Month(1) + "expect PersForm.CheckBox32.checked 0\n" +
                       "click PersForm.BerechnenButon\n" + Dialog(kOverwriteQuestion, "yes") +
                       "expect PersForm.CheckBox32.checked 0\n"
                       "expect PersForm.LstGesamt 264,18\n"));
    ASSERT_EQ(r.exit_code, 0) << r.output;
    const store::PayrollRecord january = LastOfEachMonth(s)[1];
    EXPECT_EQ(Two(january.sonst_sz_lst), "-5,00");
    const auto basis = store::ReadRunBasis(january.raw);
    ASSERT_TRUE(basis.has_value());
    EXPECT_FALSE(basis->commuter_euro_monthly);
    EXPECT_EQ(Statement(s).substr(755, 11), " 0000000000");
  }
}

// The half year's June redone with the box unticked, on June itself or on
// May and carried to June: the run keeps the -4,83 the field shows, as an
// other wage tax is kept without the box (tax 269,18 - 4,83 = 264,35), and
// the notice before the redo says so, never that the box's "nein" takes
// it off. It is the twelfth of the commuter euro of 58,00: the statement
// counts every month's deduction, 6 x 4,83 = 28,98.
TEST(CommuterEuroYearScenarioTest, ADeductionKeptWithTheBoxUntickedIsCounted) {
  const std::string untick =
      "click PersForm.SpeedButton37\n"
      "uncheck PersForm.CheckBox32\n"
      "click PersForm.Label194\n";
  const std::string kept =
      "Pendler-Euro monatlich berücksichtigen: nein; der Abzug von 4,83 bleibt in \"sonst.SZ "
      "LSt\" stehen und wird weiter abgezogen. Um ihn zu entfernen, setzen Sie \"sonst.SZ LSt\" "
      "bitte auf 0,00.";
  const struct {
    const char* way;
    std::string steps;
  } ways[] = {
      {"on June", Month(6) + untick},
      {"carried from May", Month(5) + untick + Month(6)},
  };
  for (const bool without_bases : {false, true}) {
    for (const auto& way : ways) {
      SCOPED_TRACE(std::string(way.way) + (without_bases ? ", without bases" : ", with bases"));
      UidriveSession s;
      CalculateTheHalfYear(s);
      if (without_bases) ClearTheBases(s);
      const auto r = s.Run({"--today", kToday},
                           InWindow(kYear + way.steps + "click PersForm.BerechnenButon\n" +
                                    Dialog(OverwriteQuestion(kept), "yes") +
                                    "expect PersForm.CheckBox32.checked 0\n"
                                    "expect PersForm.LstGesamt 264,35\n"));
      ASSERT_EQ(r.exit_code, 0) << r.output;
      long double deducted = 0;
      for (const auto& [month, p] : LastOfEachMonth(s)) deducted += p.sonst_sz_lst;
      EXPECT_EQ(Two(deducted), "-28,98");
      const auto june = store::ReadRunBasis(LastOfEachMonth(s)[6].raw);
      ASSERT_TRUE(june.has_value());
      EXPECT_FALSE(june->commuter_euro_monthly);
      const std::string l1 = Statement(s);
      ASSERT_EQ(l1.substr(0, 2), "L1");
      EXPECT_EQ(l1.substr(755, 11), "+0000002898");
    }
  }
}

TEST(CommuterEuroYearScenarioTest, TheStatementSaysWhatTheYearsMonthsDeducted) {
  for (const bool bases_from_july : {true, false}) {
    SCOPED_TRACE(bases_from_july ? "every month with its basis" : "the months from July without");
    UidriveSession s;
    CalculateTheYear(s);
    if (!bases_from_july) ClearTheBasesFromJuly(s);
    long double deducted = 0;
    for (const auto& [month, p] : LastOfEachMonth(s)) deducted += p.sonst_sz_lst;
    EXPECT_EQ(Two(deducted), "-90,00");
    EXPECT_EQ(StoredEmployee(s, 1).bpend, 120);

    const std::string l1 = Statement(s);
    ASSERT_EQ(l1.substr(0, 2), "L1");
    EXPECT_EQ(l1.substr(461, 11), "+0000314016");  // the year's wage tax
    EXPECT_EQ(l1.substr(755, 11), "+0000009000");
    EXPECT_EQ(FormsCommuterEuro(s), "   90,00");
  }
}

}  // namespace
