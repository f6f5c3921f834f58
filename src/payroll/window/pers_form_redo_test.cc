// A stored month redone with nothing typed for it and every question
// answered with its default button gives its own stored result, also when
// a field the period does not store was changed in the record since.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "payroll/fields/calculation_run_rules.h"
#include "payroll/window/pers_form.h"
#include "platform/text/decimal.h"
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
void RunJanuary(ProgramFixture& f, const Steps& before_run) {
  f.dialogs().set_lenient(true);
  f.dialogs().SetObserver([&f](const ui::ScriptedDialogs::Shown& shown) {
    if (shown.text.ends_with(kOverwriteQuestionText)) f.dialogs().Queue("yes");
  });
  RunEmployeeWindow(f, [&](TPersForm& w) {
    ChooseEmployee(w, 1);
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

TEST(PersFormRedoTest, AMonthRedoneWithTheDefaultsKeepsItsResultWhateverChangedSince) {
  const struct {
    const char* field;
    Employee then;   // the employee when January was calculated
    Steps period;    // typed into January before its first run
    Employee since;  // the change to the record since
  } cases[] = {
      {"Kinder", [](store::EmployeeRecord& e) { e.gr_pendl_pausch = true, e.anzahl_kinder = 1; },
       [](TPersForm&) {}, [](store::EmployeeRecord& e) { e.anzahl_kinder = 2; }},
      {"Alleinerzieher", [](store::EmployeeRecord& e) { e.anzahl_kinder = 1; }, [](TPersForm&) {},
       [](store::EmployeeRecord& e) { e.gr_pendl_pausch = true; }},
      // The monthly deduction is a box of the window that no record keeps.
      {"Pendler-Euro (Jahresbetrag)", [](store::EmployeeRecord&) {},
       [](TPersForm& w) { w.Box("CheckBox32").SetChecked(true); },
       [](store::EmployeeRecord& e) { e.bpend = 696; }},
      {"Kärnten (LK.SZ)", [](store::EmployeeRecord& e) { e.m_bsgr = "B101"; }, [](TPersForm&) {},
       [](store::EmployeeRecord& e) { e.kaernten = true; }},
      {"BMVG", [](store::EmployeeRecord&) {}, [](TPersForm&) {},
       [](store::EmployeeRecord& e) { e.bmvg = false; }},
      {"Entlohnung", [](store::EmployeeRecord&) {}, [](TPersForm&) {},
       [](store::EmployeeRecord& e) { e.angestellter = false, e.arbeiter = true; }},
      // A free employee without the special-payment entitlement has a
      // ceiling of his own.
      {"freier DN", [](store::EmployeeRecord& e) { e.gehalt = 6000, e.sz_anspruch = false; },
       [](TPersForm&) {}, [](store::EmployeeRecord& e) { e.freier_dn = true; }},
      {"SZ-Anspruch",
       [](store::EmployeeRecord& e) { e.gehalt = 6000, e.freier_dn = true, e.sz_anspruch = false; },
       [](TPersForm&) {}, [](store::EmployeeRecord& e) { e.sz_anspruch = true; }},
      {"überw. Nachtarbeit", [](store::EmployeeRecord& e) { e.ueberwieg_nachtarbeit = true; },
       [](TPersForm& w) { w.Ed("davonNachtZuschl").SetText("500"); },
       [](store::EmployeeRecord& e) { e.ueberwieg_nachtarbeit = false; }},
      {"J 1/6 manuell", [](store::EmployeeRecord& e) { e.js_manuell = true; },
       [](TPersForm& w) {
         w.Ed("SonderzahlungEdit").SetText("5000");
         w.Ed("JahressechstelEdit").SetText("3000");
       },
       [](store::EmployeeRecord& e) { e.js_manuell = false; }},
      {"BG v. ATZ", [](store::EmployeeRecord& e) { e.beitr_grundl_vor_alt_zeilz = 3000; },
       [](TPersForm&) {}, [](store::EmployeeRecord& e) { e.beitr_grundl_vor_alt_zeilz = 0; }},
  };
  for (const auto& c : cases) {
    ProgramFixture f;
    store::EmployeeRecord employee = testing_support::Clerk(1, 2500);
    c.then(employee);
    testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
    RunJanuary(f, c.period);
    const auto first = StoredPeriod(f, {1, 2020, 1, 0});
    ASSERT_TRUE(first.has_value()) << c.field;

    c.since(employee);
    testing_support::WriteEmployeeFile(f.dir().fs(), "DEMO", std::vector{employee});
    const std::vector<std::string> before = Results(*first);
    RunJanuary(f, [](TPersForm&) {});
    const auto redone = StoredPeriod(f, {1, 2020, 1, 0});
    ASSERT_TRUE(redone.has_value()) << c.field;
    EXPECT_EQ(Results(*redone), before) << c.field;
    // The change made a difference: the question named the field.
    const auto texts = f.dialogs().Texts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
      return text.find("\r\n" + std::string(c.field) + ": 1/2020 ") != std::string::npos;
    })) << c.field;
  }
}

}  // namespace
}  // namespace payroll
