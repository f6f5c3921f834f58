/*
 * Builds the constant sets of each tax year. Common() fills what both years share, and
 * TaxYear2020() and TaxYear2019() each copy it and override the ceilings, tariff, thresholds and
 * flags that differ. Each year is built once, on first call, into a function-local static whose
 * reference callers keep. Z05Rate picks a rate by payroll period from a list of steps.
 */
#include "calc/tax_year.h"

#include <utility>

namespace calc {
namespace {

// Constants both years share; each year then sets what differs.
TaxYear Common() {
  TaxYear t;
  t.dz_rates = {{{"Burgenland", 0.42L},
                 {"Kärnten", 0.39L},
                 {"Niederösterreich", 0.38L},
                 {"Oberösterreich", 0.34L},
                 {"Salzburg", 0.39L},
                 {"Steiermark", 0.37L},
                 {"Tirol", 0.41L},
                 {"Vorarlberg ", 0.37L},
                 {"Wien", 0.38L}}};
  t.staff_provision_rate = kStaffProvisionRate;
  t.mbgm_rates = {.a01 = 1,
                  .a02 = 2,
                  .a03 = 3,
                  .a04 = 1.2L,
                  .a05 = 0.2L,
                  .a07 = 0.5L,
                  .a08 = 1.2L,
                  .a09 = 1.2L,
                  .a11 = 3,
                  .a12 = 6,
                  .a13 = 6,
                  .a14 = 2.4L,
                  .a15 = 11.4L,
                  .z01 = 16.4L,
                  .z04 = 2.5L,
                  .z06 = 7.65L,
                  .z07 = 22.8L,
                  .z10 = 0.75L,
                  .z11_class1 = 3.35L,
                  .z11_class2 = 7.65L};
  t.z05_rate_steps = {{{0, 0, 0.35L}, {2019, 4, 0.5L}, {2021, 4, 0.8L}}};
  return t;
}

}  // namespace

std::string TaxYear::ProgramTitle() const { return "Lohnverrechnung " + std::to_string(year); }

long double TaxYear::StaffProvisionBase(long double contribution) const {
  // A contribution at a rate in percent comes back to its base as contribution x 100 / rate.
  return contribution * 100 / staff_provision_rate;
}

long double TaxYear::Z05Rate(int period_year, int period_month) const {
  long double rate = 0;
  for (const PeriodRate& step : z05_rate_steps) {
    // The pair compares year first, then month, and the loop keeps the last step reached, so the
    // steps must stay ascending. 2020/3 gives 0.5 (past 2019/4); 2019/3 gives 0.35.
    if (std::pair{period_year, period_month} >= std::pair{step.year, step.month}) {
      rate = step.percent;
    }
  }
  return rate;
}

const TaxYear& TaxYear2020() {
  // The lambda runs once, with initialization thread-safe by the language, and the static lives to
  // program end, so the returned reference stays valid.
  static const TaxYear year = [] {
    TaxYear t = Common();
    t.year = 2020;
    t.version_text = "2020.12.31";
    t.monthly_ceiling = 5370;
    t.free_employee_ceiling = 6265;
    t.daily_ceiling = 179;
    t.special_payment_ceiling = 10740;
    t.ampfg_band_limits = {1733, 1891, 2049};
    // Each band's base tax is the tax at its lower edge, carried on from the band before: 1400 =
    // 7000 x 20 % and 5950 = 1400 + 13000 x 35 %.
    t.tariff = {{{11000, 0, 0.20L},
                 {18000, 1400, 0.35L},
                 {31000, 5950, 0.42L},
                 {60000, 18130, 0.48L},
                 {90000, 32530, 0.50L},
                 {1000000, 487530, 0.55L}}};
    t.raised_employer_points = 0;
    t.vienna_levy_threshold = 690.99L;
    t.termination_levy = 0;
    t.municipal_allowance_option = true;
    t.sixth_aid_with_special_payments = true;
    t.elda_format_codes = {"02", "21", "10", "01"};
    t.mbgm_rates.a10 = 6.2L;
    t.mbgm_a09_raises_special_base = true;
    return t;
  }();
  return year;
}

const TaxYear& TaxYear2019() {
  static const TaxYear year = [] {
    TaxYear t = Common();
    t.year = 2019;
    t.version_text = "2019.12.04";
    t.monthly_ceiling = 5220;
    t.free_employee_ceiling = 6090;
    t.daily_ceiling = 174;
    t.special_payment_ceiling = 10440;
    t.ampfg_band_limits = {1681, 1834, 1987};
    t.tariff = {{{11000, 0, 0.25L},
                 {18000, 1750, 0.35L},
                 {31000, 6300, 0.42L},
                 {60000, 18480, 0.48L},
                 {90000, 32880, 0.50L},
                 {1000000, 487880, 0.55L}}};
    t.raised_employer_points = 0.15L;
    // Index 4 is Salzburg only by the order of dz_rates in Common(); reordering that list changes
    // which state this overrides.
    t.dz_rates[4].percent = 0.40L;  // Salzburg
    t.vienna_levy_threshold = 670.22L;
    t.termination_levy = 131;
    t.municipal_allowance_option = false;
    t.sixth_aid_with_special_payments = false;
    t.elda_format_codes = {"01", "19", "10", "01"};
    t.mbgm_rates.a10 = 6.35L;
    t.mbgm_a09_raises_special_base = false;
    t.l16_keeps_sv_wage_statements = true;
    return t;
  }();
  return year;
}

}  // namespace calc
