#include "payroll/fields/todays_values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/calculate_payroll.h"
#include "calc/insurance/rate_table.h"

namespace payroll {
namespace {

using calc::PayrollInput;

const calc::TaxYear& Year() { return calc::TaxYear2020(); }

// A salaried employee of group B002 in January 2020, as the window reads
// the run's input.
PayrollInput Employee() {
  PayrollInput in;
  in.pay.salaried = true;
  in.pay.salary = 2500;
  in.month = 1;
  in.year = 2020;
  in.old_group = "D1";
  in.employment_group = "B002";
  in.mv_auto = true;
  in.ampfg_auto = true;
  in.twenty_percent = calc::Confirmation::kNo;
  return in;
}

// The period as the run stores it: its results and the group's rates.
store::PayrollRecord Stored(const PayrollInput& in) {
  const calc::PayrollFields f = calc::CalculatePayroll(Year(), in).fields;
  store::PayrollRecord p;
  p.brutto = f.gross;
  p.brutto_gesamt = f.gross_total;
  p.sv_dn_gesamt = f.sv_employee_total;
  p.sv_dn_sz_gesamt = f.sv_employee_special_total;
  p.fiktive_bmg = f.fictitious_base;
  p.freibetr = f.tax_free_total;
  p.grundlage_lst = f.wage_tax_base;
  p.lohnsteuer_betrag = f.wage_tax;
  p.lst_sz = f.special_tax;
  p.sonst_sz_lst = f.other_wage_tax;
  p.fabo_betrag = f.family_bonus;
  p.lst_gesamt = f.total_wage_tax;
  p.netto_betrag = f.net;
  p.bmvg_betrag = f.mv_contribution;
  p.sv_freibetrag = f.sv_free_total;
  p.sachbezuege_abre = f.benefits_in_kind;
  const calc::EmploymentGroupRates r =
      calc::LookupEmploymentGroupRates(in.employment_group, in.supplements, in.carinthia, Year())
          .rates;
  p.total_rate_current_pay = r.employee_current + r.employer_current;
  p.total_rate_special_payments = r.employee_special + r.employer_special;
  return p;
}

using Change = std::function<void(PayrollInput&)>;

// How a test reads a field: "Kinder: 1 -> 2", the month's value first;
// "?" where the month's result does not tell it.
std::vector<std::string> Named(const std::vector<TodaysValue>& values) {
  std::vector<std::string> named;
  for (const TodaysValue& v : values) {
    named.push_back(std::string(v.label) + ": " + v.month.value_or("?") + " -> " + v.value);
  }
  return named;
}

// The month was calculated with `month_had`; today the record has
// `today_has`. A field is named only where the month's value is not
// today's, with the month's value where its result tells it.
TEST(TodaysValuesTest, NamesTheFieldsWhoseMonthsValueTheResultShows) {
  const struct {
    const char* what;
    Change month_had;
    Change today_has;
    std::vector<std::string> named;
  } cases[] = {
      {"nothing changed", [](PayrollInput&) {}, [](PayrollInput&) {}, {}},
      {"a second child with the single-parent credit",
       [](PayrollInput& in) { in.single_parent = true, in.children = 1; },
       [](PayrollInput& in) { in.single_parent = true, in.children = 2; },
       {"Kinder: 1 -> 2"}},
      // Without the credit any count gives the month's result: the
      // children never changed, only the box is named.
      {"the single-parent box ticked since",
       [](PayrollInput& in) { in.children = 1; },
       [](PayrollInput& in) { in.children = 1, in.single_parent = true; },
       {"Alleinerzieher: nein -> ja"}},
      {"both at once",
       [](PayrollInput& in) { in.single_parent = true, in.children = 1; },
       [](PayrollInput& in) { in.children = 3; },
       {"Kinder: 1 -> 3", "Alleinerzieher: ja -> nein"}},
      {"children without a credit change nothing",
       [](PayrollInput& in) { in.children = 1; },
       [](PayrollInput& in) { in.children = 2; },
       {}},
      {"commuter euro deducted monthly",
       [](PayrollInput& in) { in.commuter_euro_monthly = true; },
       [](PayrollInput& in) { in.commuter_euro_monthly = true, in.commuter_euro = 696; },
       {"Pendler-Euro (Jahresbetrag): 0,00 -> 696,00"}},
      {"Carinthia",
       [](PayrollInput& in) { in.employment_group = "B101"; },
       [](PayrollInput& in) { in.employment_group = "B101", in.carinthia = true; },
       {"Kärnten (LK.SZ): nein -> ja"}},
      {"MV",
       [](PayrollInput&) {},
       [](PayrollInput& in) { in.mv_applies = true; },
       {"BMVG: nein -> ja"}},
      {"hourly then",
       [](PayrollInput& in) { in.pay.salaried = false, in.pay.hourly = true, in.pay.salary = 20; },
       [](PayrollInput& in) { in.pay.salary = 20; },
       {"Entlohnung: Std-Lohn (Zeitlohn) -> Gehalt"}},
      {"a free employee then",
       [](PayrollInput& in) { in.pay.salary = 6000, in.free_employee = true; },
       [](PayrollInput& in) { in.pay.salary = 6000; },
       {"freier DN: ja -> nein"}},
      {"mostly night work then",
       [](PayrollInput& in) { in.pay.night_premium = 500, in.pay.mostly_night_work = true; },
       [](PayrollInput& in) { in.pay.night_premium = 500; },
       {"überw. Nachtarbeit: ja -> nein"}},
      {"a base before part-time then",
       [](PayrollInput& in) { in.mv_applies = true, in.base_before_part_time = 3000; },
       [](PayrollInput& in) { in.mv_applies = true; },
       {"BG v. ATZ: 3.000,00 -> 0,00"}},
      // Three fields changed since: no one or two of them give the result,
      // so the month's values cannot be found. Named as taken from today is
      // each field another value of which moves only results in which the
      // month differs; the pay kind, which would move the gross, is not.
      {"three at once",
       [](PayrollInput& in) {
         in.single_parent = true, in.children = 1, in.commuter_euro_monthly = true;
       },
       [](PayrollInput& in) {
         in.single_parent = true, in.children = 2, in.mv_applies = true,
         in.commuter_euro_monthly = true, in.commuter_euro = 696;
       },
       {"Kinder: ? -> 2", "Alleinerzieher: ? -> ja", "Pendler-Euro (Jahresbetrag): ? -> 696,00",
        "BMVG: ? -> ja"}},
      // The month's fewer days of the ceiling are no field of the record:
      // no value of one gives its result, and a free employee's
      // contributions would move only what differs.
      {"another cause",
       [](PayrollInput& in) { in.pay.salary = 6000, in.ceiling_days = 15; },
       [](PayrollInput& in) { in.pay.salary = 6000; },
       {"freier DN: ? -> nein"}},
  };
  for (const auto& c : cases) {
    PayrollInput month = Employee();
    c.month_had(month);
    PayrollInput today = Employee();
    c.today_has(today);
    EXPECT_EQ(Named(TodaysValuesDiffering(Year(), today, Stored(month))), c.named) << c.what;
  }
}

// The month found, written into today's input, gives the month's result:
// what a redone month keeps with "Nein".
TEST(TodaysValuesTest, TheMonthsValuesTakenIntoTodaysInputGiveItsResult) {
  PayrollInput month = Employee();
  month.single_parent = true;
  month.children = 1;
  PayrollInput today = Employee();
  today.children = 3;
  const auto found = TodaysValuesDiffering(Year(), today, Stored(month));
  ASSERT_EQ(found.size(), 2u);
  PayrollInput back = Employee();
  back.children = 3;
  TakeUnstoredValues(back, month);
  EXPECT_EQ(back.children, 1);
  EXPECT_TRUE(back.single_parent);
  EXPECT_TRUE(TodaysValuesDiffering(Year(), back, Stored(month)).empty());
  std::vector<std::string> window;
  for (const TodaysValue& v : found) {
    for (const WindowValue& w : v.window) {
      window.push_back(std::string(w.control) + "=" +
                       (w.box ? (w.checked ? "ja" : "nein") : w.text));
    }
  }
  EXPECT_THAT(window, ::testing::ElementsAre("AnzahlKinderEdit=1", "grPendlPausch=ja"));
}

// The month stores what it granted: capped at its wage tax, a bonus it
// had agrees with today's as long as today's would grant the same.
TEST(TodaysValuesTest, TheFamilyBonusDiffersWhereTodaysWouldGrantAnother) {
  const struct {
    long double today, granted, wage_tax;
    bool differs;
  } cases[] = {
      {125, 0, 269.18L, true},                           // added since
      {0, 125, 269.18L, true},                           // ended since
      {250, 125, 269.18L, true},                         // a second child since
      {125, 125, 269.18L, false}, {125, 50, 50, false},  // capped then as it would be now
      {125, 0, 0, false},                                // no tax to take it from
      {0, 0, 269.18L, false},
  };
  for (const auto& c : cases) {
    store::PayrollRecord month;
    month.fabo_betrag = c.granted;
    month.lohnsteuer_betrag = c.wage_tax;
    const auto bonus = FamilyBonusDiffers(c.today, month);
    EXPECT_EQ(bonus.has_value(), c.differs) << c.today << " " << c.granted;
    if (bonus) {
      EXPECT_EQ(bonus->month, c.granted);
      EXPECT_EQ(bonus->today, c.today);
    }
  }
  EXPECT_EQ(TodaysValuesQuestion("1/2020",
                                 {{"Entlohnung", "Gehalt", "Std-Lohn (Zeitlohn)"},
                                  {"Familienbonus Plus", "0,00", "125,00"}},
                                 {{"BMVGcheckBox", "BMVG", "ja", std::nullopt, {}}}),
            "1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und "
            "heute in den Stammdaten anders stehen:\r\nEntlohnung: 1/2020 Gehalt, heute Std-Lohn "
            "(Zeitlohn)\r\nFamilienbonus Plus: 1/2020 0,00, heute 125,00\r\nAus dem Ergebnis "
            "von 1/2020 nicht zu ermitteln; die Neuberechnung verwendet die heutigen "
            "Stammdaten:\r\nBMVG: ja\r\nSoll die Neuberechnung die heutigen Werte der Stammdaten "
            "übernehmen? Mit \"Nein\" bleiben die Werte dieses Monats.");
}

}  // namespace
}  // namespace payroll
