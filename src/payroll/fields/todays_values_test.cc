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

// The month was calculated with `month_had`; today the record has
// `today_has`. Only a field whose other value gives the month's result is
// named, with today's value.
TEST(TodaysValuesTest, NamesTheFieldsTheMonthsResultShowsWithAnotherValue) {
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
       {"Kinder: 2"}},
      // Without the credit the result cannot tell whether the box was
      // unticked or there was no child: both are named.
      {"the single-parent box ticked since",
       [](PayrollInput& in) { in.children = 1; },
       [](PayrollInput& in) { in.children = 1, in.single_parent = true; },
       {"Kinder: 1", "Alleinerzieher: ja"}},
      {"both at once",
       [](PayrollInput& in) { in.single_parent = true, in.children = 1; },
       [](PayrollInput& in) { in.children = 3; },
       {"Kinder: 3", "Alleinerzieher: nein"}},
      {"children without a credit change nothing",
       [](PayrollInput& in) { in.children = 1; },
       [](PayrollInput& in) { in.children = 2; },
       {}},
      {"commuter euro deducted monthly",
       [](PayrollInput& in) { in.commuter_euro_monthly = true; },
       [](PayrollInput& in) { in.commuter_euro_monthly = true, in.commuter_euro = 696; },
       {"Pendler-Euro (Jahresbetrag): 696,00"}},
      {"Carinthia",
       [](PayrollInput& in) { in.employment_group = "B101"; },
       [](PayrollInput& in) { in.employment_group = "B101", in.carinthia = true; },
       {"Kärnten (LK.SZ): ja"}},
      {"MV", [](PayrollInput&) {}, [](PayrollInput& in) { in.mv_applies = true; }, {"BMVG: ja"}},
      {"hourly then",
       [](PayrollInput& in) { in.pay.salaried = false, in.pay.hourly = true, in.pay.salary = 20; },
       [](PayrollInput& in) { in.pay.salary = 20; },
       {"Entlohnung: Gehalt"}},
      {"a free employee then",
       [](PayrollInput& in) { in.pay.salary = 6000, in.free_employee = true; },
       [](PayrollInput& in) { in.pay.salary = 6000; },
       {"freier DN: nein"}},
      {"mostly night work then",
       [](PayrollInput& in) { in.pay.night_premium = 500, in.pay.mostly_night_work = true; },
       [](PayrollInput& in) { in.pay.night_premium = 500; },
       {"überw. Nachtarbeit: nein"}},
      {"a base before part-time then",
       [](PayrollInput& in) { in.mv_applies = true, in.base_before_part_time = 3000; },
       [](PayrollInput& in) { in.mv_applies = true; },
       {"BG v. ATZ: 0,00"}},
      // The month's fewer days of the ceiling are no field of the record:
      // no other value of one explains the difference.
      {"another cause",
       [](PayrollInput& in) { in.pay.salary = 6000, in.ceiling_days = 15; },
       [](PayrollInput& in) { in.pay.salary = 6000; },
       {}},
  };
  for (const auto& c : cases) {
    PayrollInput month = Employee();
    c.month_had(month);
    PayrollInput today = Employee();
    c.today_has(today);
    std::vector<std::string> named;
    for (const TodaysValue& v : TodaysValuesDiffering(Year(), today, Stored(month))) {
      named.push_back(std::string(v.label) + ": " + v.value);
    }
    EXPECT_EQ(named, c.named) << c.what;
  }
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
  EXPECT_EQ(FamilyBonusQuestion("1/2020", {0, 125}),
            "Familienbonus Plus: 1/2020 wurde mit 0,00 berechnet, in den Stammdaten steht heute "
            "125,00. Soll die Neuberechnung den Familienbonus Plus der Stammdaten übernehmen? Mit "
            "\"Nein\" bleibt der Familienbonus Plus dieses Monats.");
}

}  // namespace
}  // namespace payroll
