#include "payroll/fields/todays_values.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "calc/calculate_payroll.h"
#include "platform/text/decimal.h"
#include "testing/calculated_period.h"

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

store::PayrollRecord Stored(const PayrollInput& in) {
  return testing_support::CalculatedPeriod(Year(), in);
}

using Change = std::function<void(PayrollInput&)>;

// How a test reads a field: "Kinder: 1 -> 2", the month's value first;
// "~1" where the month's result allows it among others, or comes only
// near it; "?" for a value the month cannot tell.
std::vector<std::string> Named(const std::vector<TodaysValue>& values) {
  std::vector<std::string> named;
  for (const TodaysValue& v : values) {
    const std::string month = !v.month ? "?" : (v.known ? "" : "~") + *v.month;
    named.push_back(std::string(v.label) + ": " + month + " -> " + v.value);
  }
  return named;
}

// What a redo of the month tells with nothing typed: the values it takes
// that are not today's.
std::vector<std::string> Told(const PayrollInput& today, const store::PayrollRecord& month) {
  return Named(TodaysValuesDiffering(Year(), today, month).values);
}

// The fields whose value the month's result tells: all but those not
// known and those no input gives.
std::vector<std::string> ToldFields(const MonthsValues& found) {
  std::vector<std::string> told;
  for (std::string_view control : UnstoredResultFields()) {
    const bool unknown =
        std::find(found.not_known.begin(), found.not_known.end(), control) !=
            found.not_known.end() ||
        std::any_of(found.values.begin(), found.values.end(),
                    [&](const TodaysValue& v) { return v.control == control && !v.month; });
    if (!unknown) told.push_back(std::string(control));
  }
  return told;
}

// The month was calculated with `month_had`; today the record has
// `today_has`, and the month has no basis. The inputs that give its result
// with the fewest fields changed are found across the stages; where they
// agree on a field it is the month's, where they disagree a redo takes the
// value of the one that keeps today's in the earlier field. The result
// tells only the fields that move it: one of which another value gives
// the result as well is not known, today's value or not.
TEST(TodaysValuesTest, AMonthWithoutABasisIsToldFromTheInputsThatGiveItsResult) {
  constexpr char kChildren[] = "AnzahlKinderEdit";
  constexpr char kSingleParent[] = "grPendlPausch";
  constexpr char kMvBox[] = "BMVGcheckBox";
  constexpr char kPayKind[] = "AngestellterCheckBox";
  constexpr char kBaseBeforePartTime[] = "beitrGrundlVorAltZeilzEdit";
  constexpr char kDays[] = "TageMaxSV";
  const struct {
    const char* what;
    Change month_had;
    Change today_has;
    std::vector<std::string> named;
    std::vector<std::string> told;
  } cases[] = {
      {"nothing changed", [](PayrollInput&) {}, [](PayrollInput&) {}, {}, {kMvBox, kPayKind}},
      {"a second child with the single-parent credit",
       [](PayrollInput& in) { in.single_parent = true, in.children = 1; },
       [](PayrollInput& in) { in.single_parent = true, in.children = 2; },
       {"Kinder: 1 -> 2"},
       {kChildren, kSingleParent, kMvBox, kPayKind}},
      // The box off, or no child, gives the month alike: the redo takes
      // the box off, never today's box with today's child.
      {"the single-parent box ticked since",
       [](PayrollInput& in) { in.children = 1; },
       [](PayrollInput& in) { in.children = 1, in.single_parent = true; },
       {"Alleinerzieher: ~nein -> ja"},
       {kMvBox, kPayKind}},
      {"both at once",
       [](PayrollInput& in) { in.single_parent = true, in.children = 1; },
       [](PayrollInput& in) { in.children = 3; },
       {"Kinder: 1 -> 3", "Alleinerzieher: ja -> nein"},
       {kChildren, kSingleParent, kMvBox, kPayKind}},
      // Without the credit today's count gives the month's result, and so
      // does any other: the box is off with today's children.
      {"children without a credit",
       [](PayrollInput& in) { in.children = 1; },
       [](PayrollInput& in) { in.children = 2; },
       {},
       {kSingleParent, kMvBox, kPayKind}},
      {"commuter euro deducted monthly",
       [](PayrollInput& in) { in.commuter_euro_monthly = true; },
       [](PayrollInput& in) { in.commuter_euro_monthly = true, in.commuter_euro = 696; },
       {"Pendler-Euro monatlich berücksichtigen: ~nein -> ja"},
       {kMvBox, kPayKind}},
      // The monthly deduction stored as the window reads it into a redo,
      // which today's box off would take as typed by hand: it is the
      // box's, with today's commuter euro of 58,00.
      {"the monthly box as the window opens",
       [](PayrollInput& in) { in.commuter_euro = 58, in.commuter_euro_monthly = true; },
       [](PayrollInput& in) { in.commuter_euro = 58, in.before.other_wage_tax = -4.83L; },
       {"Pendler-Euro monatlich berücksichtigen: ~ja -> nein"},
       {kMvBox, kPayKind}},
      {"Carinthia",
       [](PayrollInput& in) { in.employment_group = "B101"; },
       [](PayrollInput& in) { in.employment_group = "B101", in.carinthia = true; },
       {"Kärnten (LK.SZ): nein -> ja"},
       {"KaerntenCheckBox", kMvBox, kPayKind}},
      {"MV",
       [](PayrollInput&) {},
       [](PayrollInput& in) { in.mv_applies = true; },
       {"BMVG: nein -> ja"},
       {kMvBox, kPayKind}},
      // No hours: no gross, on which neither BMVG nor the days move
      // anything, but a base before part-time would.
      {"hourly then",
       [](PayrollInput& in) { in.pay.salaried = false, in.pay.hourly = true, in.pay.salary = 20; },
       [](PayrollInput& in) { in.pay.salary = 20; },
       {"Entlohnung: Std-Lohn (Zeitlohn) -> Gehalt"},
       {kPayKind, kBaseBeforePartTime}},
      {"a free employee then",
       [](PayrollInput& in) { in.pay.salary = 6000, in.free_employee = true; },
       [](PayrollInput& in) { in.pay.salary = 6000; },
       {"freier DN: ja -> nein"},
       {kMvBox, kPayKind, "freierDNcheckBox", "SZanspruchCheckBox", kDays}},
      {"mostly night work then",
       [](PayrollInput& in) { in.pay.night_premium = 500, in.pay.mostly_night_work = true; },
       [](PayrollInput& in) { in.pay.night_premium = 500; },
       {"überw. Nachtarbeit: ja -> nein"},
       {kMvBox, kPayKind, "UeberwiegNachtarbeitCheckBox"}},
      {"a base before part-time then",
       [](PayrollInput& in) { in.mv_applies = true, in.base_before_part_time = 3000; },
       [](PayrollInput& in) { in.mv_applies = true; },
       {"BG v. ATZ: 3.000,00 -> 0,00"},
       {kMvBox, kPayKind, kBaseBeforePartTime, kDays}},
      // Three fields changed since, in two stages: each is found.
      {"three at once",
       [](PayrollInput& in) {
         in.single_parent = true, in.children = 1, in.commuter_euro_monthly = true;
       },
       [](PayrollInput& in) {
         in.single_parent = true, in.children = 2, in.mv_applies = true,
         in.commuter_euro_monthly = true, in.commuter_euro = 696;
       },
       {"Kinder: 1 -> 2", "Pendler-Euro monatlich berücksichtigen: ~nein -> ja",
        "BMVG: nein -> ja"},
       {kChildren, kSingleParent, kMvBox, kPayKind}},
      // The days of a partial month are told by the capped base.
      {"fewer days of the ceiling",
       [](PayrollInput& in) { in.pay.salary = 6000, in.ceiling_days = 15; },
       [](PayrollInput& in) { in.pay.salary = 6000; },
       {"Tage HB: 15 -> 30"},
       {kMvBox, kPayKind, "freierDNcheckBox", kDays}},
      {"refunds entered by hand",
       [](PayrollInput& in) {
         in.pay.salary = 1500, in.ampfg_auto = false, in.before.ampfg_refund = 10;
       },
       [](PayrollInput& in) { in.pay.salary = 1500, in.before.ampfg_refund = 10; },
       {"AMPFG automatisch berechnen: nein -> ja"},
       {kMvBox, kPayKind, "AMPFGautoCheckBox"}},
      // A cause outside these fields: nothing gives the result, and
      // today's values come nearest to it in each stage; none is told.
      {"another cause",
       [](PayrollInput& in) { in.pay.salary = 2600; },
       [](PayrollInput&) {},
       {},
       {}},
  };
  for (const auto& c : cases) {
    PayrollInput month = Employee();
    c.month_had(month);
    PayrollInput today = Employee();
    c.today_has(today);
    EXPECT_EQ(Told(today, Stored(month)), c.named) << c.what;
    EXPECT_EQ(ToldFields(TodaysValuesDiffering(Year(), today, Stored(month))), c.told) << c.what;
  }
}

// A month whose stored results of one stage no input gives to the cent:
// that stage's fields take the values of an input that gives them to
// within a cent, not known; where none does, of the one that comes
// nearest, which keeps BMVG by its contribution. The other stages keep
// what they tell. The month: salaried, BMVG, a single parent of one
// child; today: paid by the hour, no BMVG, no box.
TEST(TodaysValuesTest, AStageNoInputGivesToTheCentLeavesTheOtherStagesTheirValues) {
  using Touch = std::function<void(store::PayrollRecord&)>;
  const std::vector<std::string> tax_stage = {"AnzahlKinderEdit", "grPendlPausch", "BPEND_Edit",
                                              "CheckBox32", "UeberwiegNachtarbeitCheckBox"};
  // In the notice's order: all but the pay kind and the sixth's box.
  const std::vector<std::string> insurance_and_tax = {"AnzahlKinderEdit",
                                                      "grPendlPausch",
                                                      "BPEND_Edit",
                                                      "CheckBox32",
                                                      "KaerntenCheckBox",
                                                      "BMVGcheckBox",
                                                      "freierDNcheckBox",
                                                      "SZanspruchCheckBox",
                                                      "UeberwiegNachtarbeitCheckBox",
                                                      "beitrGrundlVorAltZeilzEdit",
                                                      "TageMaxSV",
                                                      "AMPFGautoCheckBox"};
  const struct {
    const char* what;
    Touch touch;
    std::vector<std::string> named;
    std::vector<std::string> nearly;
  } cases[] = {
      {"the tax a cent off",
       [](store::PayrollRecord& m) {
         m.lohnsteuer_betrag += 0.01L, m.lst_gesamt += 0.01L, m.netto_betrag -= 0.01L;
       },
       {"Alleinerzieher: ~ja -> nein", "BMVG: ja -> nein",
        "Entlohnung: Gehalt -> Std-Lohn (Zeitlohn)"},
       tax_stage},
      // The net, a cent off too, is the tax stage's.
      {"the contributions a cent off",
       [](store::PayrollRecord& m) { m.sv_dn_gesamt += 0.01L, m.netto_betrag -= 0.01L; },
       {"Alleinerzieher: ~ja -> nein", "BMVG: ~ja -> nein",
        "Entlohnung: Gehalt -> Std-Lohn (Zeitlohn)"},
       insurance_and_tax},
      // The MV contribution moves no tax: the tax stage is told exactly.
      {"the MV contribution a euro off",
       [](store::PayrollRecord& m) { m.bmvg_betrag += 1; },
       {"Alleinerzieher: ja -> nein", "BMVG: ~ja -> nein",
        "Entlohnung: Gehalt -> Std-Lohn (Zeitlohn)"},
       {}},
  };
  for (const auto& c : cases) {
    PayrollInput month = Employee();
    month.mv_applies = true;
    month.single_parent = true;
    month.children = 1;
    PayrollInput today = Employee();
    today.pay.salaried = false;
    today.pay.hourly = true;
    today.children = 1;
    store::PayrollRecord stored = Stored(month);
    c.touch(stored);
    EXPECT_EQ(Told(today, stored), c.named) << c.what;
    const MonthsValues found = TodaysValuesDiffering(Year(), today, stored);
    EXPECT_EQ(std::vector<std::string>(found.nearly.begin(), found.nearly.end()), c.nearly)
        << c.what;
    EXPECT_TRUE(found.month.pay.salaried) << c.what;
  }
}

// Where no input gives a stage's stored results to within a cent, the one
// that comes nearest does: the smallest largest difference, then the next
// largest, and so on. So a field whose own result is stored keeps the
// value that gives it, whatever else of its stage is off: the pay kind by
// the gross, BMVG by its contribution, the box by the tax. The results
// then apart are named. The month: salaried, BMVG, one child; today the
// field of the row changed.
TEST(TodaysValuesTest, AStageNoInputGivesToWithinACentTakesTheInputThatComesNearest) {
  using Touch = std::function<void(store::PayrollRecord&)>;
  const struct {
    const char* what;
    Change today_has;
    Touch touch;
    std::function<bool(const PayrollInput&)> months;  // the month's value is taken
    const char* field;
    std::vector<std::string> apart;
  } cases[] = {
      {"the gross two cents off, paid by the hour today",
       [](PayrollInput& in) { in.pay.salaried = false, in.pay.hourly = true; },
       [](store::PayrollRecord& m) { m.brutto += 0.02L, m.brutto_gesamt += 0.02L; },
       [](const PayrollInput& in) { return in.pay.salaried; },
       "AngestellterCheckBox",
       {"Brutto 2.500,02 2.500,00", "Brutto gesamt 2.500,02 2.500,00"}},
      {"the MV contribution a euro off, no BMVG today",
       [](PayrollInput& in) { in.mv_applies = false; },
       [](store::PayrollRecord& m) { m.bmvg_betrag += 1; },
       [](const PayrollInput& in) { return in.mv_applies; },
       "BMVGcheckBox",
       {"MV-Beitrag 39,2500 38,2500"}},
      // Both are 50,00 off in the contributions; without BMVG its
      // contribution is off too.
      {"the contributions fifty euros off, no BMVG today",
       [](PayrollInput& in) { in.mv_applies = false; },
       [](store::PayrollRecord& m) { m.sv_dn_gesamt += 50; },
       [](const PayrollInput& in) { return in.mv_applies; },
       "BMVGcheckBox",
       {"SV-DN gesamt 503,00 453,00"}},
      {"the tax a euro off, the single-parent box today",
       [](PayrollInput& in) { in.single_parent = true; },
       [](store::PayrollRecord& m) {
         m.lohnsteuer_betrag += 1, m.lst_gesamt += 1, m.netto_betrag -= 1;
       },
       [](const PayrollInput& in) { return !in.single_parent; },
       "grPendlPausch",
       {"Lohnsteuer 270,18 269,18", "Lohnsteuer gesamt 270,18 269,18", "Netto 1.776,82 1.777,82"}},
  };
  for (const auto& c : cases) {
    PayrollInput month = Employee();
    month.mv_applies = true;
    month.children = 1;
    PayrollInput today = month;
    c.today_has(today);
    store::PayrollRecord stored = Stored(month);
    c.touch(stored);
    const MonthsValues found = TodaysValuesDiffering(Year(), today, stored);
    EXPECT_TRUE(c.months(found.month)) << c.what;
    EXPECT_THAT(found.nearest, ::testing::Contains(c.field)) << c.what;
    EXPECT_THAT(found.not_known, ::testing::Contains(c.field)) << c.what;
    std::vector<std::string> apart;
    for (const ResultApart& a : found.apart) {
      apart.push_back(std::string(a.label) + " " + a.stored + " " + a.redone);
    }
    EXPECT_EQ(apart, c.apart) << c.what;
  }
}

// How a stored month departs from what its inputs give: a stored result
// off by `off` (the tax with the net, the employee's contributions, the
// MV contribution), or results of inputs its record does not show.
enum class Off { kTax, kSv, kMv, kSvAndTax, kOtherPay, kOvertime, kSpecialPayment };
struct Departure {
  Off off;
  long double by = 0;
};

std::vector<Departure> Departures() {
  std::vector<Departure> departures;
  for (const Off off : {Off::kTax, Off::kSv, Off::kMv}) {
    for (const long double by : {0.01L, 1.0L, 5.0L, 20.0L, 50.0L, 100.0L, 300.0L}) {
      departures.push_back({off, by});
      departures.push_back({off, -by});
    }
  }
  departures.push_back({Off::kSvAndTax, 1});
  for (const Off off : {Off::kOtherPay, Off::kOvertime, Off::kSpecialPayment}) {
    departures.push_back({off});
  }
  return departures;
}

std::string WhatDeparts(const Departure& d) {
  const char* const kWhat[] = {
      "tax", "SV", "MV", "SV and tax", "another pay", "overtime", "a special payment"};
  return std::string(kWhat[static_cast<int>(d.off)]) + " " + platform::FormatFixed(d.by, 2);
}

// The month as its inputs gave it, then departing as `d` says.
store::PayrollRecord StoredDeparting(PayrollInput month, const Departure& d) {
  if (d.off == Off::kOtherPay) month.pay.salary += 500;
  if (d.off == Off::kOvertime) month.pay.overtime_rate = 20, month.pay.overtime_hours_50 = 5;
  if (d.off == Off::kSpecialPayment) month.special_payment = month.pay.salary;
  store::PayrollRecord stored = Stored(month);
  if (d.off == Off::kTax || d.off == Off::kSvAndTax) {
    stored.lohnsteuer_betrag += d.by, stored.lst_gesamt += d.by, stored.netto_betrag -= d.by;
  }
  if (d.off == Off::kSv || d.off == Off::kSvAndTax) stored.sv_dn_gesamt += d.by;
  if (d.off == Off::kMv) stored.bmvg_betrag += d.by;
  return stored;
}

// The stages whose stored results a departure leaves as the month's
// inputs gave them.
unsigned Left(const Departure& d) {
  const auto [gross, insurance, tax] = kStages;
  switch (d.off) {
    case Off::kTax:
      return gross.second | insurance.second;
    case Off::kSv:
    case Off::kMv:
      return gross.second | tax.second;
    case Off::kSvAndTax:
      return gross.second;
    default:
      return 0;
  }
}

// The stored `results` that `in` does not give: "Lohnsteuer 219,18
// 269,18".
std::vector<std::string> Apart(const PayrollInput& in, const store::PayrollRecord& stored,
                               unsigned results) {
  std::vector<std::string> apart;
  for (const ResultApart& a : ResultsApart(Year(), in, StoredMonth(stored), results)) {
    apart.push_back(std::string(a.label) + " " + a.stored + " " + a.redone);
  }
  return apart;
}

// Whether `in` gives the stored `results` to within a cent.
bool GivesWithinACent(const PayrollInput& in, const store::PayrollRecord& stored,
                      unsigned results) {
  const StoredMonth month(stored);
  const auto d = Recalculation(Year(), in).DistanceFrom(month, {}, results);
  return d && d->kind() != Distance::Kind::kNearest;
}

// A claim (a credit, an allowance, an exemption, or a status that changes
// the contributions) a redo takes beyond the record's only where `stage`,
// its stage's stored results, is given to within a cent.
struct Claim {
  const char* what;
  unsigned stage;
  std::function<bool(const PayrollInput& run, const PayrollInput& record)> more;
};
std::vector<Claim> Claims() {
  constexpr unsigned kTaxStage = kStages[2].second;
  constexpr unsigned kInsuranceStage = kStages[1].second;
  return {
      {"Kinder", kTaxStage, [](const auto& a, const auto& b) { return a.children > b.children; }},
      {"Alleinerzieher", kTaxStage,
       [](const auto& a, const auto& b) { return a.single_parent && !b.single_parent; }},
      {"Pendler-Euro", kTaxStage,
       [](const auto& a, const auto& b) { return a.commuter_euro > b.commuter_euro; }},
      {"Pendler-Euro monatlich", kTaxStage,
       [](const auto& a, const auto& b) {
         return a.commuter_euro_monthly && !b.commuter_euro_monthly;
       }},
      {"überw. Nachtarbeit", kTaxStage,
       [](const auto& a, const auto& b) {
         return a.pay.mostly_night_work && !b.pay.mostly_night_work;
       }},
      {"freier DN", kInsuranceStage,
       [](const auto& a, const auto& b) { return a.free_employee && !b.free_employee; }},
      {"SZ-Anspruch", kInsuranceStage,
       [](const auto& a, const auto& b) {
         return a.special_entitlement && !b.special_entitlement;
       }},
  };
}

// Where no input gives a stage's stored results to within a cent, a redo
// keeps the record's values (here no basis) unless another value brings
// them at least ten times nearer; it never claims more than the record
// (children, the boxes that grant a credit or an exemption, a status such
// as "freier DN") unless the claim's stage is given to within a cent; and
// a stage whose earlier results are not given either is not searched.
// Where an input gives a stage, the redo gives the month's own figures.
// Told otherwise than the record holds them are only: the single-parent
// box saved or unticked after the month, off where the tax is given (also
// where the contributions alone are off: the stored tax follows from the
// contributions as a redo calculates them) or a euro off (1,00 against
// 42,16 or 40,16 with the box; 5,00 against 46,16 or 36,16 is not
// decisive), on where the month's credit is given, never where the tax is
// off with the contributions or the gross; and BMVG of the ceiling earner
// whose MV contribution is stored as 100,00 (8,20 from BMVG's 91,80).
TEST(TodaysValuesTest, WhereNoInputGivesAStageTheRecordsValuesStayButOnDecisiveEvidence) {
  const auto nothing = [](PayrollInput&, const Departure&) {};
  const auto one_child = [](PayrollInput& in) { in.children = 1; };
  const auto single_parent = [](PayrollInput& in) { in.children = 1, in.single_parent = true; };
  const auto tax_told = [](const Departure& d, long double within) {
    return d.off == Off::kMv || d.off == Off::kSv ||
           (d.off == Off::kTax && std::abs(d.by) <= within);
  };
  const struct {
    const char* what;
    Change month_had;
    Change today_has;
    // What a redo takes otherwise than the record holds it.
    std::function<void(PayrollInput&, const Departure&)> told;
  } employees[] = {
      {"no claims", [](PayrollInput&) {}, [](PayrollInput&) {}, nothing},
      {"a single parent of one child", single_parent, single_parent, nothing},
      {"a sole earner with one child",
       [](PayrollInput& in) { in.children = 1, in.sole_earner = true; },
       [](PayrollInput& in) { in.children = 1, in.sole_earner = true; }, nothing},
      {"the family bonus", [](PayrollInput& in) { in.before.family_bonus = 125; },
       [](PayrollInput& in) { in.before.family_bonus = 125; }, nothing},
      {"an allowance by notice", [](PayrollInput& in) { in.notice_allowance = 100; },
       [](PayrollInput& in) { in.notice_allowance = 100; }, nothing},
      {"BMVG", [](PayrollInput& in) { in.mv_applies = true; },
       [](PayrollInput& in) { in.mv_applies = true; }, nothing},
      {"a ceiling earner", [](PayrollInput& in) { in.pay.salary = 6000; },
       [](PayrollInput& in) { in.pay.salary = 6000; },
       [](PayrollInput& in, const Departure& d) {
         if (d.off == Off::kMv && d.by == 100) in.mv_applies = true;
       }},
      {"the box saved later", one_child, single_parent,
       [&](PayrollInput& in, const Departure& d) {
         if (tax_told(d, 1)) in.single_parent = false;
       }},
      {"the box unticked later", single_parent, one_child,
       [&](PayrollInput& in, const Departure& d) {
         if (tax_told(d, 0.01L)) in.single_parent = true;
       }},
  };
  for (const auto& e : employees) {
    for (const Departure& d : Departures()) {
      const std::string what = std::string(e.what) + ", " + WhatDeparts(d);
      PayrollInput month = Employee();
      e.month_had(month);
      PayrollInput today = Employee();
      e.today_has(today);
      const store::PayrollRecord stored = StoredDeparting(month, d);
      const MonthsValues found = TodaysValuesDiffering(Year(), today, stored);
      PayrollInput expected = today;
      e.told(expected, d);
      for (const UnstoredField& field : UnstoredFields()) {
        EXPECT_EQ(field.shown(found.month), field.shown(expected))
            << what << ": " << field.label << " " << ::testing::PrintToString(Named(found.values));
      }
      for (const Claim& claim : Claims()) {
        if (claim.more(found.month, today)) {
          EXPECT_TRUE(GivesWithinACent(found.month, stored, claim.stage))
              << what << ": " << claim.what;
        }
      }
      // The month's own figures wherever an input gives them: to within a
      // cent where the month is a cent off; else exactly in every stage
      // its departure leaves.
      if (std::abs(d.by) == 0.01L) {
        EXPECT_TRUE(GivesWithinACent(found.month, stored, kEveryResult)) << what;
      } else {
        EXPECT_THAT(Apart(found.month, stored, Left(d)), ::testing::IsEmpty()) << what;
      }
    }
  }
}

// Where several inputs give the month and a correction makes them give
// different results, a redo says so: a free employee of 6000 today
// without the special-payment entitlement, whose month was capped as an
// employee's is (either box changed gives it), corrected to 15 days.
TEST(TodaysValuesTest, ACorrectionCanMakeTheInputsThatGiveTheMonthDiffer) {
  PayrollInput month = Employee();
  month.pay.salary = 6000;
  PayrollInput today = month;
  today.free_employee = true;
  today.special_entitlement = false;
  const store::PayrollRecord stored = Stored(month);
  const MonthsValues found = TodaysValuesDiffering(Year(), today, stored);
  EXPECT_THAT(found.not_known, ::testing::IsSupersetOf({"freierDNcheckBox", "SZanspruchCheckBox"}));
  // Today's free employee kept, the entitlement taken as the month's.
  EXPECT_TRUE(found.month.free_employee);
  EXPECT_TRUE(found.month.special_entitlement);
  EXPECT_TRUE(NotKnownMovingTheRun(Year(), found.month, found, {}).empty());
  PayrollInput corrected = found.month;
  corrected.ceiling_days = 15;
  // Of the many fields the month does not tell, only the two boxes move
  // the corrected run.
  EXPECT_THAT(NotKnownMovingTheRun(Year(), corrected, found, {}),
              ::testing::ElementsAre("freierDNcheckBox", "SZanspruchCheckBox"));
  // One box typed leaves the other open; both typed leave nothing.
  EXPECT_THAT(NotKnownMovingTheRun(Year(), corrected, found, {"freierDNcheckBox"}),
              ::testing::ElementsAre("SZanspruchCheckBox"));
  EXPECT_TRUE(
      NotKnownMovingTheRun(Year(), corrected, found, {"freierDNcheckBox", "SZanspruchCheckBox"})
          .empty());
}

// The month found, written into today's input, gives the month's result:
// what a redone month keeps with "Nein".
TEST(TodaysValuesTest, TheMonthsValuesTakenIntoTodaysInputGiveItsResult) {
  PayrollInput month = Employee();
  month.single_parent = true;
  month.children = 1;
  PayrollInput today = Employee();
  today.children = 3;
  const MonthsValues found = TodaysValuesDiffering(Year(), today, Stored(month));
  ASSERT_EQ(Told(today, Stored(month)).size(), 2u);
  PayrollInput back = Employee();
  back.children = 3;
  TakeUnstoredValues(back, found.month);
  EXPECT_EQ(back.children, 1);
  EXPECT_TRUE(back.single_parent);
  EXPECT_TRUE(Told(back, Stored(month)).empty());
  std::vector<std::string> window;
  for (const TodaysValue& v : found.values) {
    if (!v.month) continue;
    for (const WindowValue& w : v.window) {
      window.push_back(std::string(w.control) + "=" +
                       (w.box ? (w.checked ? "ja" : "nein") : w.text));
    }
  }
  EXPECT_THAT(window, ::testing::ElementsAre("AnzahlKinderEdit=1", "grPendlPausch=ja"));
}

// A negative other wage tax is the monthly commuter box's deduction only
// where it is the twelfth of the commuter euro of the month's basis or,
// without one, of the record (58 a year gives 4,83, 60 gives 5,00); any
// other stays typed: the month keeps the box unticked, and no input found
// claims a commuter euro that neither holds to explain it.
TEST(TodaysValuesTest, ANegativeOtherWageTaxIsTheBoxsOnlyAsTheTwelfthOfACommuterEuro) {
  const struct {
    const char* what;
    long double stored;                // the month's other wage tax
    long double record;                // today's commuter euro
    bool shown;                        // the box as the window shows it
    std::optional<long double> basis;  // its commuter euro, the box not known
    bool box;                          // the month's box, as a redo takes it
  } cases[] = {
      {"no commuter euro anywhere", -5, 0, false, std::nullopt, false},
      {"no commuter euro, the box shown", -5, 0, true, std::nullopt, false},
      {"the record's 58 gives 4,83", -5, 58, false, std::nullopt, false},
      {"the record's 58, the box shown", -5, 58, true, std::nullopt, false},
      {"the twelfth of the record's", -4.83L, 58, false, std::nullopt, true},
      {"a basis without a commuter euro", -5, 0, false, 0, false},
      {"the twelfth of the basis's, not the record's", -5, 58, false, 60, true},
  };
  for (const auto& c : cases) {
    PayrollInput month = Employee();
    month.before.other_wage_tax = c.stored;
    PayrollInput today = Employee();
    today.commuter_euro = c.record;
    today.commuter_euro_monthly = c.shown;
    today.before.other_wage_tax = c.stored;
    const store::PayrollRecord stored = Stored(month);
    MonthsValues values;
    if (c.basis) {
      PayrollInput ran = month;
      ran.commuter_euro = *c.basis;
      values = MonthsValuesOfBasis(Year(), today, stored, RunBasisOf(ran, 0, {"CheckBox32"}));
    } else {
      values = TodaysValuesDiffering(Year(), today, stored);
    }
    const long double declared = c.basis.value_or(c.record);
    EXPECT_EQ(values.month.commuter_euro_monthly, c.box) << c.what;
    EXPECT_EQ(values.month.commuter_euro, declared) << c.what;
    EXPECT_EQ(platform::FormatFixed(
                  calc::CalculatePayroll(Year(), values.month).fields.other_wage_tax, 2),
              platform::FormatFixed(c.stored, 2))
        << c.what;
    // Without the box a commuter euro deducts nothing: any value stands
    // for the others there. A deduction that is the declared commuter
    // euro's twelfth is its, whatever other amounts have that twelfth.
    const auto claims_none_undeclared = [&](const PayrollInput& in) {
      return c.box || !in.commuter_euro_monthly || in.commuter_euro == declared ||
             in.commuter_euro == 0;
    };
    for (const PayrollInput& in : values.explanations) {
      EXPECT_TRUE(claims_none_undeclared(in)) << c.what;
    }
    for (const MonthsValues::OtherValue& other : values.other_values) {
      EXPECT_TRUE(claims_none_undeclared(other.input))
          << c.what << ": " << other.input.commuter_euro;
    }
  }
}

// A stored basis tells every value, also those that did not move the
// result: it names exactly the fields whose value is not today's.
TEST(TodaysValuesTest, AStoredBasisNamesEachFieldThatIsNotTodays) {
  PayrollInput month = Employee();
  month.pay.salaried = true;
  month.children = 3;
  month.single_parent = true;
  month.commuter_euro = 696;
  month.commuter_euro_monthly = true;
  month.mv_applies = true;
  month.before.family_bonus = 125;
  const store::RunBasis basis = RunBasisOf(month, 1);
  EXPECT_EQ(basis.family_bonus, 125);
  EXPECT_EQ(basis.family_bonus_children, 1);
  PayrollInput today = Employee();
  today.pay.salaried = false;
  today.pay.hourly = true;
  today.children = 1;
  today.mv_applies = true;
  const MonthsValues values = MonthsValuesOfBasis(Year(), today, Stored(month), basis);
  EXPECT_THAT(Named(values.values),
              ::testing::ElementsAre("Kinder: 3 -> 1", "Alleinerzieher: ja -> nein",
                                     "Pendler-Euro (Jahresbetrag): 696,00 -> 0,00",
                                     "Pendler-Euro monatlich berücksichtigen: ja -> nein",
                                     "Entlohnung: Gehalt -> Std-Lohn (Zeitlohn)"));
  PayrollInput back = today;
  TakeUnstoredValues(back, values.month);
  back.before.family_bonus = 125;
  EXPECT_EQ(RunBasisOf(back, 1), basis);
}

// A basis of the version before kept no days of the ceiling: they are
// told from the month's result, the values it kept from it, and a value
// it marks as not told is taken but not called the month's.
TEST(TodaysValuesTest, WhatABasisDidNotKeepIsToldFromTheResult) {
  PayrollInput month = Employee();
  month.pay.salary = 6000;
  month.ceiling_days = 15;
  month.children = 1;
  store::RunBasis basis = RunBasisOf(month, 0, {"grPendlPausch"});
  basis.ceiling_days.reset();
  basis.ampfg_auto.reset();
  PayrollInput today = Employee();
  today.pay.salary = 6000;
  today.single_parent = true;
  const MonthsValues values = MonthsValuesOfBasis(Year(), today, Stored(month), basis);
  EXPECT_THAT(
      Named(values.values),
      ::testing::ElementsAre("Kinder: 1 -> 0", "Alleinerzieher: ~nein -> ja", "Tage HB: 15 -> 30"));
  // The box of the previous version's basis, like the single-parent box
  // it marks, is not told by a month without refunds.
  EXPECT_THAT(values.not_known, ::testing::ElementsAre("grPendlPausch", "AMPFGautoCheckBox"));
  EXPECT_EQ(values.month.ceiling_days, 15);
}

// What a month claimed as family bonus: its basis's; else what it granted
// where its tax did not cap that; a bonus the tax capped or made 0 is no
// claim. Another claim moves a run whose tax leaves more than was granted.
TEST(TodaysValuesTest, TheMonthsBonusClaimIsKnownOnlyWhereItsTaxDidNotCapIt) {
  const struct {
    long double granted, wage_tax;
    std::optional<long double> claim;
  } cases[] = {
      {125, 269.18L, 125}, {0, 269.18L, 0}, {34.77L, 34.77L, std::nullopt}, {0, 0, std::nullopt}};
  for (const auto& c : cases) {
    store::PayrollRecord month;
    month.fabo_betrag = c.granted;
    month.lohnsteuer_betrag = c.wage_tax;
    EXPECT_EQ(MonthsBonusClaim(month, std::nullopt), c.claim) << c.granted << " " << c.wage_tax;
    store::RunBasis basis;
    basis.family_bonus = 125;
    EXPECT_EQ(MonthsBonusClaim(month, basis), 125);
  }
  store::PayrollRecord capped;
  capped.fabo_betrag = 34.77L;
  capped.lohnsteuer_betrag = 34.77L;
  PayrollInput low = Employee();
  low.pay.salary = 1300;
  EXPECT_FALSE(BonusClaimMovesTheRun(Year(), low, capped)) << "tax of 1300 stays below 34,77";
  EXPECT_TRUE(BonusClaimMovesTheRun(Year(), Employee(), capped));
}

TEST(TodaysValuesTest, TheQuestionListsTheMonthsValuesAndThoseFromToday) {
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

// A value taken from the input that comes nearest to the month's results
// is offered with the results as stored and as redone.
TEST(TodaysValuesTest, TheQuestionNamesTheResultsANearestValueGivesOtherwise) {
  MonthOrToday box{"Alleinerzieher", "nein", "ja", false};
  box.nearest = true;
  EXPECT_EQ(TodaysValuesQuestion(
                "1/2020", {{"Entlohnung", "Gehalt", "Std-Lohn (Zeitlohn)"}, box}, {}, false,
                {{"Lohnsteuer", "270,18", "269,18"}, {"Netto", "1.776,82", "1.777,82"}}),
            "1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und "
            "heute in den Stammdaten anders stehen:\r\nEntlohnung: 1/2020 Gehalt, heute Std-Lohn "
            "(Zeitlohn)\r\nAus dem Ergebnis von 1/2020 nur annähernd zu ermitteln; die "
            "Neuberechnung verwendet Werte, die ihm am nächsten kommen:\r\nAlleinerzieher: "
            "verwendet nein, heute ja\r\nLohnsteuer: gespeichert 270,18, Neuberechnung "
            "269,18\r\nNetto: gespeichert 1.776,82, Neuberechnung 1.777,82\r\nSoll die "
            "Neuberechnung die heutigen Werte der Stammdaten übernehmen? Mit \"Nein\" bleiben "
            "die Werte dieses Monats und die verwendeten Werte.");
  // A value the result leaves open is named after the nearest, never
  // under a heading of its own.
  MonthOrToday open{"Kinder", "0", "1", false};
  EXPECT_EQ(
      TodaysValuesQuestion("1/2020", {open, box}, {}, true, {{"Lohnsteuer", "270,18", "269,18"}}),
      "1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und "
      "heute in den Stammdaten anders stehen:\r\nAus dem Ergebnis von 1/2020 nur annähernd "
      "zu ermitteln; die Neuberechnung verwendet Werte, die ihm am nächsten "
      "kommen:\r\nAlleinerzieher: verwendet nein, heute ja\r\nKinder: verwendet 0, heute "
      "1\r\nLohnsteuer: gespeichert 270,18, Neuberechnung 269,18\r\nMit den eingegebenen "
      "Werten ergeben die Werte, die das Ergebnis von 1/2020 zulässt, verschiedene "
      "Ergebnisse; die Neuberechnung verwendet die genannten.\r\nSoll die Neuberechnung die "
      "heutigen Werte der Stammdaten übernehmen? Mit \"Nein\" bleiben die Werte dieses "
      "Monats und die verwendeten Werte.");
}

// A value of the window's own controls is set against what the window
// shows, never against the master data it is no part of.
TEST(TodaysValuesTest, TheQuestionSetsTheWindowsOwnValuesAgainstTheWindow) {
  const MonthOrToday days{"Tage HB", "15", "30", true, false, true};
  const MonthOrToday pay_kind{"Entlohnung", "Gehalt", "Std-Lohn (Zeitlohn)"};
  const MonthOrToday ampfg{"AMPFG automatisch berechnen", "nein", "ja", false, false, true};
  const TodaysValue todays_box{"CheckBox32", "Pendler-Euro monatlich berücksichtigen", "nein"};
  const TodaysValue todays_mv{"BMVGcheckBox", "BMVG", "ja"};
  const struct {
    std::vector<MonthOrToday> differing;
    std::vector<TodaysValue> from_today;
    const char* question;
  } cases[] = {
      {{days},
       {},
       "1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und "
       "heute im Fenster anders stehen:\r\nTage HB: 1/2020 15, Fenster 30\r\nSoll die "
       "Neuberechnung die Werte im Fenster übernehmen? Mit \"Nein\" bleiben die Werte dieses "
       "Monats."},
      {{pay_kind, days, ampfg},
       {todays_mv, todays_box},
       "1/2020 wurde mit Werten berechnet, die nicht in der Abrechnung gespeichert sind und "
       "heute in den Stammdaten und im Fenster anders stehen:\r\nEntlohnung: 1/2020 Gehalt, "
       "heute Std-Lohn (Zeitlohn)\r\nTage HB: 1/2020 15, Fenster 30\r\nAus dem Ergebnis von "
       "1/2020 nicht eindeutig zu ermitteln; die Neuberechnung verwendet Werte, die es "
       "ergeben:\r\nAMPFG automatisch berechnen: verwendet nein, Fenster ja\r\nAus dem "
       "Ergebnis von 1/2020 nicht zu ermitteln; die Neuberechnung verwendet die heutigen "
       "Stammdaten und die Werte im Fenster:\r\nBMVG: ja\r\nPendler-Euro monatlich "
       "berücksichtigen: nein\r\nSoll die Neuberechnung die heutigen Werte der Stammdaten und "
       "die Werte im Fenster übernehmen? Mit \"Nein\" bleiben die Werte dieses Monats und die "
       "verwendeten Werte."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TodaysValuesQuestion("1/2020", c.differing, c.from_today), c.question);
  }
}

}  // namespace
}  // namespace payroll
