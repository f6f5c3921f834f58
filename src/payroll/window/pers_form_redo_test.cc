// A stored month redone with nothing typed for it and every question
// answered with its default button gives its own stored result, also when
// a field the period does not store was changed in the record since.
#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "payroll/fields/calculation_run_rules.h"
#include "payroll/window/pers_form.h"
#include "platform/text/decimal.h"
#include "store/records/run_basis.h"
#include "testing/employee_window.h"
#include "testing/record_fixtures.h"

namespace payroll {
namespace {

using testing_support::ChooseEmployee;
using testing_support::ChoosePeriod;
using testing_support::ProgramFixture;
using testing_support::RunEmployeeWindow;
using testing_support::StoredPeriod;

using Employee = std::function<void(store::EmployeeRecord&)>;
using Steps = std::function<void(TPersForm&)>;

// January 2020 calculated, in a program of its own, with `before_run`
// typed into the window first. Every question gets its default button
// but the one whether to recalculate at all.
void RunJanuary(
    ProgramFixture& f, const Steps& before_run, const Steps& before_choosing = [](TPersForm&) {}) {
  f.dialogs().set_lenient(true);
  f.dialogs().SetObserver([&f](const ui::ScriptedDialogs::Shown& shown) {
    if (shown.text.ends_with(kOverwriteQuestionText)) f.dialogs().Queue("yes");
  });
  RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 1);
    before_choosing(w);
    ChoosePeriod(w, 1, 2020);
    before_run(w);
    w.Ctl("BerechnenButon").UserClick();
  });
}

// The stored results, as the period keeps them: two decimals, four for
// the MV contribution.
std::vector<std::string> Results(const store::PayrollRecord& p) {
  std::vector<std::string> results;
  for (long double v : {p.brutto,
                        p.brutto_gesamt,
                        p.sv_dn_gesamt,
                        p.sv_dn_sz_gesamt,
                        p.fiktive_bmg,
                        p.freibetr,
                        p.grundlage_lst,
                        p.lohnsteuer_betrag,
                        p.lst_sz,
                        p.sonst_sz_lst,
                        p.fabo_betrag,
                        p.lst_gesamt,
                        p.netto_betrag,
                        p.auszahlungsbetrag,
                        p.sv_beitragsgrundlage,
                        p.sv_beitrags_grundlage_sonderzahlung,
                        p.jahressechstel,
                        p.innerh_sechstel,
                        p.total_rate_current_pay,
                        p.total_rate_special_payments}) {
    results.push_back(platform::FormatFixed(v, 2));
  }
  results.push_back(platform::FormatFixed(p.bmvg_betrag, 4));
  return results;
}

// The period's reserved bytes cleared, as a program that keeps no basis
// stores the month.
void ClearBasis(ProgramFixture& f) {
  std::vector<store::PayrollRecord> periods = testing_support::StoredPeriods(f);
  for (store::PayrollRecord& p : periods) {
    p.raw.replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
  }
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", periods);
}

// The lines of a question that offer a value a run takes ("Kinder:
// verwendet 1, heute 2") whose answers give the same run: the value is
// today's, or the window's.
std::vector<std::string> NoChoices(const std::string& question) {
  std::vector<std::string> same;
  std::size_t at = 0;
  while ((at = question.find(": verwendet ", at)) != std::string::npos) {
    const std::size_t start = question.rfind("\r\n", at) + 2;
    const std::size_t end = std::min(question.find("\r\n", at), question.size());
    const std::string line = question.substr(start, end - start);
    for (const char* against : {", heute ", ", Fenster "}) {
      const std::size_t split = line.find(against);
      if (split == std::string::npos) continue;
      const std::size_t used = line.find(": verwendet ") + 12;
      if (line.substr(used, split - used) == line.substr(split + std::strlen(against))) {
        same.push_back(line);
      }
    }
    at = end;
  }
  return same;
}

// Whether a text shown names the field with the value a run takes.
bool Named(const std::vector<std::string>& texts, const std::string& field) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
    return text.find("\r\n" + field + ": 1/2020 ") != std::string::npos ||
           text.find("\r\n" + field + ": verwendet ") != std::string::npos;
  });
}

// With its basis, and without one as earlier versions and other programs
// store a month: either way the month's result tells what it needs.
TEST(PersFormRedoTest, AMonthRedoneWithTheDefaultsKeepsItsResultWhateverChangedSince) {
  const auto none = [](TPersForm&) {};
  const auto kept = [](store::EmployeeRecord&) {};
  const struct {
    const char* field;
    Employee then;   // the employee when January was calculated
    Steps period;    // typed into January before its first run
    Employee since;  // the change to the record since
    // Without a basis, the field the question names: another than the
    // one changed where another input closer to today's gives the month;
    // none where today's does.
    const char* named_without_basis;
    // The window shows the month's value when the month is chosen, so
    // nothing needs naming it.
    bool shown = false;
  } cases[] = {
      {"Kinder", [](store::EmployeeRecord& e) { e.gr_pendl_pausch = true, e.anzahl_kinder = 1; },
       none, [](store::EmployeeRecord& e) { e.anzahl_kinder = 2; }, "Kinder"},
      {"Alleinerzieher", [](store::EmployeeRecord& e) { e.anzahl_kinder = 1; }, none,
       [](store::EmployeeRecord& e) { e.gr_pendl_pausch = true; }, "Alleinerzieher"},
      // The monthly deduction is a box of the window that no record keeps.
      {"Pendler-Euro (Jahresbetrag)", kept,
       [](TPersForm& w) { w.Box("CheckBox32").SetChecked(true); },
       [](store::EmployeeRecord& e) { e.bpend = 696; }, nullptr},
      {"Kärnten (LK.SZ)", [](store::EmployeeRecord& e) { e.m_bsgr = "B101"; }, none,
       [](store::EmployeeRecord& e) { e.kaernten = true; }, "Kärnten (LK.SZ)"},
      {"BMVG", kept, none, [](store::EmployeeRecord& e) { e.bmvg = false; }, "BMVG"},
      {"Entlohnung", kept, none,
       [](store::EmployeeRecord& e) { e.angestellter = false, e.arbeiter = true; }, "Entlohnung"},
      // A free employee without the special-payment entitlement has a
      // ceiling of his own.
      {"freier DN", [](store::EmployeeRecord& e) { e.gehalt = 6000, e.sz_anspruch = false; }, none,
       [](store::EmployeeRecord& e) { e.freier_dn = true; }, "SZ-Anspruch"},
      {"SZ-Anspruch",
       [](store::EmployeeRecord& e) { e.gehalt = 6000, e.freier_dn = true, e.sz_anspruch = false; },
       none, [](store::EmployeeRecord& e) { e.sz_anspruch = true; }, "SZ-Anspruch"},
      {"überw. Nachtarbeit", [](store::EmployeeRecord& e) { e.ueberwieg_nachtarbeit = true; },
       [](TPersForm& w) { w.Ed("davonNachtZuschl").SetText("500"); },
       [](store::EmployeeRecord& e) { e.ueberwieg_nachtarbeit = false; }, "überw. Nachtarbeit"},
      {"J 1/6 manuell", [](store::EmployeeRecord& e) { e.js_manuell = true; },
       [](TPersForm& w) {
         w.Ed("SonderzahlungEdit").SetText("5000");
         w.Ed("JahressechstelEdit").SetText("3000");
       },
       [](store::EmployeeRecord& e) { e.js_manuell = false; }, "J 1/6 manuell"},
      {"BG v. ATZ", [](store::EmployeeRecord& e) { e.beitr_grundl_vor_alt_zeilz = 3000; }, none,
       [](store::EmployeeRecord& e) { e.beitr_grundl_vor_alt_zeilz = 0; }, "BG v. ATZ"},
      // The window's days start at 30 for every new month.
      {"Tage HB", [](store::EmployeeRecord& e) { e.gehalt = 6000; },
       [](TPersForm& w) { w.Ed("TageMaxSV").SetText("15"); }, kept, "Tage HB", true},
      // Its AMPFG box is ticked at every opening: the refund was entered by
      // hand.
      {"AMPFG automatisch berechnen", [](store::EmployeeRecord& e) { e.gehalt = 1500; },
       [](TPersForm& w) {
         w.Box("AMPFGautoCheckBox").SetChecked(false);
         w.Ed("AMPFG_RueckVerrBetragEdit").SetText("0");
       },
       kept, "AMPFG automatisch berechnen", true},
  };
  for (const bool without_basis : {false, true}) {
    for (const auto& c : cases) {
      const std::string what = std::string(c.field) + (without_basis ? " ohne Basis" : "");
      ProgramFixture f;
      store::EmployeeRecord employee = testing_support::Clerk(1, 2500);
      c.then(employee);
      testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
      RunJanuary(f, c.period);
      const auto first = StoredPeriod(f, {1, 2020, 1, 0});
      ASSERT_TRUE(first.has_value()) << what;
      if (without_basis) ClearBasis(f);

      c.since(employee);
      testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
      const std::vector<std::string> before = Results(*first);
      RunJanuary(f, [](TPersForm&) {});
      const auto redone = StoredPeriod(f, {1, 2020, 1, 0});
      ASSERT_TRUE(redone.has_value()) << what;
      EXPECT_EQ(Results(*redone), before) << what;
      // The change made a difference: the question named the field, where
      // the window did not show the month's value.
      const char* named = without_basis ? c.named_without_basis : c.field;
      if (c.shown) {
        EXPECT_FALSE(Named(f.dialogs().Texts(), named)) << what;
      } else if (named != nullptr) {
        EXPECT_TRUE(Named(f.dialogs().Texts(), named)) << what;
      }
    }
  }
}

// A month without a basis that either box gives: an employee's 6000
// capped at the ceiling of 30 days, today a free employee without the
// special-payment entitlement. Corrected to 15 days, the two give
// different results: the notice says what each value gives (the wage
// tax), the question offers the entitlement, which is not today's, but
// not the free employee, which is, and "Nein" takes the one closest to
// today's, today's free employee with the entitlement (the monthly
// ceiling, 5.370,00).
TEST(PersFormRedoTest, ACorrectionThatTheMonthsResultLeavesOpenIsNamed) {
  ProgramFixture f;
  store::EmployeeRecord employee = testing_support::Clerk(1, 6000);
  employee.sz_anspruch = false;
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
  RunJanuary(f, [](TPersForm&) {});
  ClearBasis(f);
  employee.freier_dn = true;
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
  RunJanuary(f, [](TPersForm& w) { w.Ed("TageMaxSV").SetText("15"); });
  const auto texts = f.dialogs().Texts();
  const auto shown = [&](const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(shown(ValuesGiveDifferentlyText("1/2020") +
                    "\r\nfreier DN: ja 1.482,76, nein 1.716,29\r\nSZ-Anspruch: ja 1.482,76, "
                    "nein 1.434,16"))
      << ::testing::PrintToString(texts);
  EXPECT_FALSE(shown("\r\nfreier DN: verwendet"));
  EXPECT_TRUE(shown("\r\nSZ-Anspruch: verwendet ja, heute nein"));
  EXPECT_TRUE(shown(ExplanationsDifferText("1/2020")));
  const auto redone = StoredPeriod(f, {1, 2020, 1, 0});
  ASSERT_TRUE(redone.has_value());
  EXPECT_EQ(platform::FormatFixed(redone->sv_beitragsgrundlage, 2), "5370,00");
}

// Employee 1 at 2400,00 with a commuter euro of 58,00 a year, his January
// calculated and stored with a wage tax `off` from what its run gave, as
// another program's rounding or a repair by hand leaves it.
void StoreJanuaryWithTaxOff(ProgramFixture& f, long double off) {
  store::EmployeeRecord employee = testing_support::Clerk(1, 2400);
  employee.bpend = 58;
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
  RunJanuary(f, [](TPersForm&) {});
  std::vector<store::PayrollRecord> periods = testing_support::StoredPeriods(f);
  ASSERT_EQ(periods.size(), 1u);
  periods.front().lohnsteuer_betrag += off;
  periods.front().lst_gesamt += off;
  periods.front().netto_betrag -= off;
  auto bytes = store::EncodePayrollRecord(periods.front());
  ASSERT_TRUE(bytes.ok());
  periods.front().raw = *bytes;
  testing_support::WritePayrollFile(f.dir().fs(), "DEMO", periods);
}

// A month whose stored tax no input gives, a cent off as another
// program's rounding leaves it: the redo takes the values that give it to
// within a cent, today's, and of the commuter box, which no record keeps,
// the one the window shows; the notice names the box, which would move
// the tax of the commuter euro, never as master data, and without the
// window's value, which is the same.
TEST(PersFormRedoTest, AWindowsOwnValueTakenAsTheWindowShowsItIsNamedSo) {
  ProgramFixture f;
  StoreJanuaryWithTaxOff(f, 0.01L);
  if (::testing::Test::HasFatalFailure()) return;
  RunJanuary(f, [](TPersForm&) {});
  const std::vector<std::string> texts = f.dialogs().Texts();
  const auto overwrite = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.ends_with(kOverwriteQuestionText);
  });
  ASSERT_NE(overwrite, texts.end()) << ::testing::PrintToString(texts);
  const std::size_t nearly = overwrite->find("bis auf einen Cent ergeben:\r\n");
  EXPECT_NE(nearly, std::string::npos) << *overwrite;
  EXPECT_NE(overwrite->find("\r\nPendler-Euro monatlich berücksichtigen: nein\r\n", nearly),
            std::string::npos)
      << *overwrite;
}

// A box the clerk set on February goes with him to January, whose stored
// tax, a euro off, no input gives: the question names the box as set on
// another month, against the value of the input that comes nearest to
// January's result, and the redo takes his.
TEST(PersFormRedoTest, ABoxSetOnAnotherMonthIsNamedAgainstTheValueTheMonthComesNearest) {
  ProgramFixture f;
  StoreJanuaryWithTaxOff(f, 1);
  if (::testing::Test::HasFatalFailure()) return;
  f.dialogs().ClearShown();
  RunJanuary(
      f, [](TPersForm&) {},
      [](TPersForm& w) {
        ChoosePeriod(w, 2, 2020);
        w.Box("CheckBox32").SetChecked(true);
      });
  const std::vector<std::string> texts = f.dialogs().Texts();
  const auto overwrite = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
    return t.ends_with(kOverwriteQuestionText);
  });
  ASSERT_NE(overwrite, texts.end()) << ::testing::PrintToString(texts);
  EXPECT_NE(overwrite->find(std::string(kCarriedIntoRedoText) +
                            "\r\nPendler-Euro monatlich berücksichtigen: eingegeben ja, "
                            "1/2020 berechnet mit nein"),
            std::string::npos)
      << *overwrite;
  const auto redone = StoredPeriod(f, {1, 2020, 1, 0});
  ASSERT_TRUE(redone.has_value());
  EXPECT_TRUE(store::ReadRunBasis(redone->raw)->commuter_euro_monthly);
}

// January of a clerk of group B002 with BMVG and one child at 2500 (SV
// 453,00, MV 38,25, tax 269,18, net 1777,82), stored with the results of
// one stage a cent, two cents or a euro off (another program's rounding, a
// repair by hand), its basis cleared or left in place, where it no longer
// fits. Pay by the hour, no BMVG and the single-parent box may have been
// saved since, one field of each stage. The redo with the default answers
// gives January's own results: each stage keeps the values its results
// give to the cent, to within a cent, or nearest (the pay kind by the
// gross, BMVG by its contribution, the box by the tax). A stage given only
// nearest names its results as stored and as redone. The question offers
// the values that are not today's, with the figures of a stage given
// nearest; where nothing was changed since, there is no choice and no
// question.
TEST(PersFormRedoTest, AMonthOffInOneStageKeepsWhatEachStageTells) {
  using P = store::PayrollRecord;
  const struct {
    const char* what;
    std::function<void(P&, long double)> touch;
    const char* field;  // the field of the stage changed since
    const char* month;  // its value in January, and today
    const char* today;
    const char* result;  // the first result named as stored and as redone
  } stages[] = {
      {"gross", [](P& p, long double d) { p.brutto += d, p.brutto_gesamt += d; }, "Entlohnung",
       "Gehalt", "Std-Lohn (Zeitlohn)", "Brutto"},
      {"SV", [](P& p, long double d) { p.sv_dn_gesamt += d; }, "BMVG", "ja", "nein",
       "SV-DN gesamt"},
      {"MV", [](P& p, long double d) { p.bmvg_betrag += d; }, "BMVG", "ja", "nein", "MV-Beitrag"},
      {"tax",
       [](P& p, long double d) {
         p.lohnsteuer_betrag += d, p.lst_gesamt += d, p.netto_betrag -= d;
       },
       "Alleinerzieher", "nein", "ja", "Lohnsteuer"},
      {"net", [](P& p, long double d) { p.netto_betrag += d; }, "Alleinerzieher", "nein", "ja",
       "Netto"},
  };
  constexpr char kNearly[] =
      " nur bis auf einen Cent zu ermitteln; die Neuberechnung verwendet Werte, die es bis auf "
      "einen Cent ergeben:";
  constexpr char kNearest[] =
      " nur annähernd zu ermitteln; die Neuberechnung verwendet Werte, die ihm am nächsten "
      "kommen:";
  for (const auto& stage : stages) {
    for (const long double off : {0.01L, 0.02L, 1.0L}) {
      for (const bool basis_left : {false, true}) {
        for (const bool changed : {true, false}) {
          const std::string what = std::string(stage.what) + " " + platform::FormatFixed(off, 2) +
                                   (basis_left ? " basis" : "") + (changed ? " changed" : "");
          ProgramFixture f;
          store::EmployeeRecord employee = testing_support::Clerk(1, 2500);
          employee.m_bsgr = "B002";
          employee.anzahl_kinder = 1;
          testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
          RunJanuary(f, [](TPersForm&) {});
          std::vector<P> periods = testing_support::StoredPeriods(f);
          ASSERT_EQ(periods.size(), 1u) << what;
          const std::vector<std::string> original = Results(periods.front());
          stage.touch(periods.front(), off);
          testing_support::WritePayrollFile(f.dir().fs(), "DEMO", periods);
          if (!basis_left) ClearBasis(f);
          if (changed) {
            employee.angestellter = false, employee.arbeiter = true;
            employee.bmvg = false;
            employee.gr_pendl_pausch = true;
            testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
          }
          f.dialogs().ClearShown();
          RunJanuary(f, [](TPersForm&) {});
          const auto redone = StoredPeriod(f, {1, 2020, 1, 0});
          ASSERT_TRUE(redone.has_value()) << what;
          EXPECT_EQ(Results(*redone), original) << what;
          const std::vector<std::string> texts = f.dialogs().Texts();
          const auto question = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
            return t.starts_with("1/2020 wurde mit Werten berechnet");
          });
          const bool figures = off > 0.015L;
          const std::string figure = "\r\n" + std::string(stage.result) + ": gespeichert ";
          EXPECT_EQ(std::any_of(texts.begin(), texts.end(),
                                [&](const std::string& t) {
                                  return t.ends_with(kOverwriteQuestionText) &&
                                         t.find(figure) != std::string::npos;
                                }),
                    figures)
              << what << ::testing::PrintToString(texts);
          if (!changed) {
            EXPECT_EQ(question, texts.end()) << what << ::testing::PrintToString(texts);
            continue;
          }
          ASSERT_NE(question, texts.end()) << what << ::testing::PrintToString(texts);
          EXPECT_THAT(NoChoices(*question), ::testing::IsEmpty()) << what;
          const std::string line = "\r\n" + std::string(stage.field) + ": verwendet " +
                                   stage.month + ", heute " + stage.today;
          EXPECT_NE(question->find(std::string(figures ? kNearest : kNearly) + line),
                    std::string::npos)
              << what << "\n"
              << *question;
          EXPECT_EQ(question->find(figure) != std::string::npos, figures) << what;
        }
      }
    }
  }
}

// January at 1100, without wage tax, calculated for `employee` with
// `period` typed; then `since` done to the record and `before_redo` to the
// window before January is chosen again, and January redone with an
// allowance of 1400, which brings tax, with the default answers. The
// redone January, and every text shown.
struct Redo {
  std::optional<store::PayrollRecord> first;
  std::optional<store::PayrollRecord> redone;
  std::vector<std::string> texts;
};
Redo RedoJanuaryCorrected(store::EmployeeRecord employee, const Steps& period,
                          const Employee& since, const Steps& before_redo) {
  ProgramFixture f;
  employee.gehalt = 1100;
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
  RunJanuary(f, period);
  Redo redo;
  redo.first = StoredPeriod(f, {1, 2020, 1, 0});
  since(employee);
  testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
  RunJanuary(
      f, [](TPersForm& w) { w.Ed("ZulageEdit").SetText("1400"); }, before_redo);
  redo.redone = StoredPeriod(f, {1, 2020, 1, 0});
  redo.texts = f.dialogs().Texts();
  return redo;
}

// Each value a period holds nowhere else but in its basis, changed since
// the month was paid without tax: the month corrected into tax is paid,
// and stores its basis, as if nothing had changed, and the question named
// the value.
TEST(PersFormRedoTest, AMonthCorrectedIntoTaxIsPaidOnItsOwnBasis) {
  const auto none = [](TPersForm&) {};
  const auto kept = [](store::EmployeeRecord&) {};
  const struct {
    const char* field;
    Employee then;
    Steps period;
    Employee since;
    Steps before_redo;
    // The window shows the month's value when the month is chosen, so
    // nothing needs naming it.
    bool shown = false;
  } cases[] = {
      {"Kinder", [](store::EmployeeRecord& e) { e.gr_pendl_pausch = true, e.anzahl_kinder = 1; },
       none, [](store::EmployeeRecord& e) { e.anzahl_kinder = 2; }, none},
      {"Alleinerzieher", [](store::EmployeeRecord& e) { e.anzahl_kinder = 1; }, none,
       [](store::EmployeeRecord& e) { e.gr_pendl_pausch = true; }, none},
      {"Pendler-Euro (Jahresbetrag)", kept,
       [](TPersForm& w) { w.Box("CheckBox32").SetChecked(true); },
       [](store::EmployeeRecord& e) { e.bpend = 696; }, none},
      // The box is the window's alone: no record keeps it. Unticked by the
      // clerk, it would be his correction of the month; "Neu" ends that,
      // and the employee comes back to a window as it opens.
      {"Pendler-Euro monatlich berücksichtigen", [](store::EmployeeRecord& e) { e.bpend = 696; },
       [](TPersForm& w) { w.Box("CheckBox32").SetChecked(true); }, kept,
       [](TPersForm& w) {
         w.Box("CheckBox32").SetChecked(false);
         w.Ctl("Button1").UserClick();
         ChooseEmployee(w, 1);
       },
       true},
      {"Kärnten (LK.SZ)", [](store::EmployeeRecord& e) { e.m_bsgr = "B101"; }, none,
       [](store::EmployeeRecord& e) { e.kaernten = true; }, none},
      {"BMVG", kept, none, [](store::EmployeeRecord& e) { e.bmvg = false; }, none},
      {"Entlohnung", kept, none,
       [](store::EmployeeRecord& e) { e.angestellter = false, e.arbeiter = true; }, none},
      {"freier DN", kept, none, [](store::EmployeeRecord& e) { e.freier_dn = true; }, none},
      {"SZ-Anspruch", [](store::EmployeeRecord& e) { e.freier_dn = true, e.sz_anspruch = false; },
       none, [](store::EmployeeRecord& e) { e.sz_anspruch = true; }, none},
      {"überw. Nachtarbeit", [](store::EmployeeRecord& e) { e.ueberwieg_nachtarbeit = true; },
       [](TPersForm& w) { w.Ed("davonNachtZuschl").SetText("500"); },
       [](store::EmployeeRecord& e) { e.ueberwieg_nachtarbeit = false; }, none},
      {"J 1/6 manuell", [](store::EmployeeRecord& e) { e.js_manuell = true; },
       [](TPersForm& w) {
         w.Ed("SonderzahlungEdit").SetText("2000");
         w.Ed("JahressechstelEdit").SetText("3000");
       },
       [](store::EmployeeRecord& e) { e.js_manuell = false; }, none},
      {"BG v. ATZ", [](store::EmployeeRecord& e) { e.beitr_grundl_vor_alt_zeilz = 3000; }, none,
       [](store::EmployeeRecord& e) { e.beitr_grundl_vor_alt_zeilz = 0; }, none},
      {"Familienbonus Plus", kept, none,
       [](store::EmployeeRecord& e) { e.fam_bonus_monatl = 125, e.kfabo = 1; }, none},
      {"FABO Plus Anzahl Kinder",
       [](store::EmployeeRecord& e) { e.fam_bonus_monatl = 125, e.kfabo = 1; }, none,
       [](store::EmployeeRecord& e) { e.kfabo = 2; }, none},
  };
  for (const auto& c : cases) {
    store::EmployeeRecord employee = testing_support::Clerk(1, 1100);
    c.then(employee);
    const Redo changed = RedoJanuaryCorrected(employee, c.period, c.since, c.before_redo);
    const Redo unchanged = RedoJanuaryCorrected(employee, c.period, kept, none);
    ASSERT_TRUE(changed.first && changed.redone && unchanged.redone) << c.field;
    EXPECT_EQ(platform::FormatFixed(changed.first->lohnsteuer_betrag, 2), "0,00") << c.field;
    EXPECT_NE(platform::FormatFixed(unchanged.redone->lohnsteuer_betrag, 2), "0,00") << c.field;
    EXPECT_EQ(Results(*changed.redone), Results(*unchanged.redone)) << c.field;
    const auto basis = store::ReadRunBasis(changed.redone->raw);
    ASSERT_TRUE(basis.has_value()) << c.field;
    EXPECT_EQ(basis, store::ReadRunBasis(unchanged.redone->raw)) << c.field;
    EXPECT_EQ(basis, store::ReadRunBasis(changed.first->raw)) << c.field;
    EXPECT_NE(std::any_of(changed.texts.begin(), changed.texts.end(),
                          [&](const std::string& t) {
                            return t.find("\r\n" + std::string(c.field) + ": 1/2020 ") !=
                                   std::string::npos;
                          }),
              c.shown)
        << c.field;
  }
}

// Bytes at the basis's place that are not this period's own count as
// none: the month is then told from its result, which today's box and
// child give in a month without tax, as do others; the run takes today's,
// and as the correction into tax makes them matter, the notice says what
// each value of the box gives; the question has no choice to offer.
TEST(PersFormRedoTest, ForeignBytesInThePeriodsReservedPlaceAreNoBasis) {
  std::mt19937 random(698);
  const struct {
    const char* what;
    std::function<void(std::string& january, const std::string& february)> put;
    bool basis;
  } cases[] = {
      {"its own basis", [](std::string&, const std::string&) {}, true},
      {"zeros",
       [](std::string& j, const std::string&) {
         j.replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
       },
       false},
      {"random bytes",
       [&random](std::string& j, const std::string&) {
         for (std::size_t i = 0; i < store::kRunBasisSize; ++i) {
           j[store::kRunBasisOffset + i] = static_cast<char>(random());
         }
       },
       false},
      {"February's basis",
       [](std::string& j, const std::string& february) {
         j.replace(store::kRunBasisOffset, store::kRunBasisSize,
                   february.substr(store::kRunBasisOffset, store::kRunBasisSize));
       },
       false},
  };
  for (const auto& c : cases) {
    ProgramFixture f;
    store::EmployeeRecord employee = testing_support::Clerk(1, 1100);
    employee.anzahl_kinder = 1;
    testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
    RunJanuary(f, [](TPersForm&) {});
    std::vector<store::PayrollRecord> periods = testing_support::StoredPeriods(f);
    ASSERT_EQ(periods.size(), 1u);
    store::PayrollRecord february = periods.front();
    february.monat = 2;
    auto february_bytes = store::EncodePayrollRecord(february);
    ASSERT_TRUE(february_bytes.ok());
    ASSERT_TRUE(store::StampRunBasis(*february_bytes, store::RunBasis{}));
    c.put(periods.front().raw, *february_bytes);
    testing_support::WritePayrollFile(f.dir().fs(), "DEMO", periods);

    employee.gr_pendl_pausch = true;
    testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
    RunJanuary(f, [](TPersForm& w) { w.Ed("ZulageEdit").SetText("1400"); });
    const auto texts = f.dialogs().Texts();
    const auto shown = [&](const std::string& part) {
      return std::any_of(texts.begin(), texts.end(),
                         [&](const std::string& t) { return t.find(part) != std::string::npos; });
    };
    EXPECT_EQ(shown("\r\nAlleinerzieher: 1/2020 nein, heute ja"), c.basis) << c.what;
    EXPECT_EQ(shown("\r\nAlleinerzieher: ja 228,02, nein 269,18"), !c.basis) << c.what;
    EXPECT_FALSE(shown("\r\nAlleinerzieher: verwendet")) << c.what;
    const auto redone = StoredPeriod(f, {1, 2020, 1, 0});
    ASSERT_TRUE(redone.has_value()) << c.what;
    // 2500 gives 269,18; with today's credit for one child 228,02.
    EXPECT_EQ(platform::FormatFixed(redone->lohnsteuer_betrag, 2), c.basis ? "269,18" : "228,02")
        << c.what;
  }
}

}  // namespace
}  // namespace payroll
