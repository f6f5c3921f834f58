// What telling a month's unstored values costs: from its basis, and,
// without one, the search in its stored result when nothing changed, when
// the single-parent box was saved later (two inputs give it), when three
// fields in two stages changed, when no input gives it at all (the
// search tries every combination of the last stage), and when one gives
// the tax only to within a cent; and from a basis whose run took values
// the month's result did not tell.
#include <benchmark/benchmark.h>

#include <functional>

#include "calc/calculate_payroll.h"
#include "calc/tax_year.h"
#include "payroll/fields/todays_values.h"
#include "testing/calculated_period.h"

namespace {

using calc::PayrollInput;

PayrollInput Clerk() {
  PayrollInput in;
  in.pay.salaried = true;
  in.pay.salary = 2500;
  in.month = 3;
  in.year = 2020;
  in.old_group = "D1";
  in.employment_group = "B002";
  in.mv_auto = true;
  in.ampfg_auto = true;
  in.children = 1;
  in.twenty_percent = calc::Confirmation::kNo;
  return in;
}

store::PayrollRecord Stored(const PayrollInput& in) {
  return testing_support::CalculatedPeriod(calc::TaxYear2020(), in);
}

// The month as `month` changes the clerk's input, today as `today` does.
void Search(benchmark::State& state, const std::function<void(PayrollInput&)>& month,
            const std::function<void(PayrollInput&)>& today) {
  PayrollInput then = Clerk();
  month(then);
  PayrollInput now = Clerk();
  today(now);
  const store::PayrollRecord stored = Stored(then);
  for (auto _ : state) {
    benchmark::DoNotOptimize(payroll::TodaysValuesDiffering(calc::TaxYear2020(), now, stored));
  }
}

void BM_MonthsValuesOfBasis(benchmark::State& state) {
  const PayrollInput then = Clerk();
  const store::PayrollRecord stored = Stored(then);
  const store::RunBasis basis = payroll::RunBasisOf(then, 0);
  PayrollInput now = then;
  now.single_parent = true;
  for (auto _ : state) {
    benchmark::DoNotOptimize(payroll::MonthsValuesOfBasis(calc::TaxYear2020(), now, stored, basis));
  }
}
BENCHMARK(BM_MonthsValuesOfBasis)->Unit(benchmark::kMicrosecond);

void BM_SearchNothingChanged(benchmark::State& state) {
  Search(
      state, [](PayrollInput&) {}, [](PayrollInput&) {});
}
BENCHMARK(BM_SearchNothingChanged)->Unit(benchmark::kMicrosecond);

void BM_SearchBoxSavedLater(benchmark::State& state) {
  Search(
      state, [](PayrollInput&) {}, [](PayrollInput& in) { in.single_parent = true; });
}
BENCHMARK(BM_SearchBoxSavedLater)->Unit(benchmark::kMicrosecond);

void BM_SearchThreeChanges(benchmark::State& state) {
  Search(
      state, [](PayrollInput&) {},
      [](PayrollInput& in) {
        in.single_parent = true, in.mv_applies = true, in.pay.salaried = false,
        in.pay.hourly = true;
      });
}
BENCHMARK(BM_SearchThreeChanges)->Unit(benchmark::kMicrosecond);

// A cause outside the unstored fields in the tax: every set of the tax
// stage's fields is tried in vain.
void BM_SearchNothingGivesIt(benchmark::State& state) {
  Search(
      state, [](PayrollInput& in) { in.tax_allowances = 37; }, [](PayrollInput&) {});
}
BENCHMARK(BM_SearchNothingGivesIt)->Unit(benchmark::kMicrosecond);

// The tax stored a cent off: every set of the tax stage is tried to the
// cent, then to within a cent.
void BM_SearchTaxACentOff(benchmark::State& state) {
  PayrollInput now = Clerk();
  store::PayrollRecord stored = Stored(now);
  stored.lohnsteuer_betrag += 0.01L;
  stored.lst_gesamt += 0.01L;
  stored.netto_betrag -= 0.01L;
  for (auto _ : state) {
    benchmark::DoNotOptimize(payroll::TodaysValuesDiffering(calc::TaxYear2020(), now, stored));
  }
}
BENCHMARK(BM_SearchTaxACentOff)->Unit(benchmark::kMicrosecond);

// A month no input gives in any stage, as another program's sample data
// or a repair by hand leaves one: each stage is searched over every set of
// its fields that could come near its results.
void BM_SearchEveryStageNearest(benchmark::State& state) {
  PayrollInput now = Clerk();
  now.single_parent = true;
  store::PayrollRecord stored = Stored(Clerk());
  stored.brutto += 1;
  stored.brutto_gesamt += 1;
  stored.sv_dn_gesamt += 1;
  stored.bmvg_betrag += 1;
  stored.lohnsteuer_betrag += 1;
  stored.lst_gesamt += 1;
  stored.netto_betrag -= 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(payroll::TodaysValuesDiffering(calc::TaxYear2020(), now, stored));
  }
}
BENCHMARK(BM_SearchEveryStageNearest)->Unit(benchmark::kMicrosecond);

// A basis that marks the values its run took without the month's result
// telling them: each is tried with its other values.
void BM_MonthsValuesOfBasisWithUnknowns(benchmark::State& state) {
  const PayrollInput then = Clerk();
  const store::PayrollRecord stored = Stored(then);
  const store::RunBasis basis = payroll::RunBasisOf(
      then, 0,
      {"AnzahlKinderEdit", "CheckBox32", "KaerntenCheckBox", "freierDNcheckBox",
       "SZanspruchCheckBox", "UeberwiegNachtarbeitCheckBox", "TageMaxSV", "AMPFGautoCheckBox"});
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        payroll::MonthsValuesOfBasis(calc::TaxYear2020(), then, stored, basis));
  }
}
BENCHMARK(BM_MonthsValuesOfBasisWithUnknowns)->Unit(benchmark::kMicrosecond);

}  // namespace
