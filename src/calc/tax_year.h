// Everything that differs between the payroll program of one tax year and
// the next: the year, the version text and the year's constants (ceilings,
// bands, tariff, rates and the texts that carry the year). Each program
// fixes one value in its entry; the sources are the same.
#ifndef VODRIX_CALC_TAX_YEAR_H_
#define VODRIX_CALC_TAX_YEAR_H_

#include <array>
#include <string>
#include <string_view>

namespace calc {

// One band of the wage-tax tariff: an annual income A above `above` bears
// base_tax + (A - above) x rate. Up to the first band's `above` no tax.
struct WageTaxBand {
  long double above = 0;
  long double base_tax = 0;
  long double rate = 0;
};

// Employer surcharge (DZ) of a federal state, as the rate window lists it.
struct DzRate {
  std::string_view state;   // label text, "Vorarlberg " with its blank
  long double percent = 0;  // 0.39 for 0,39 %
};

// The format codes of the lead records of the ELDA files.
struct EldaFormatCodes {
  std::string mbgm;               // monthly contribution-basis report
  std::string l16;                // electronic annual wage statements
  std::string sv_wage_statement;  // their social-insurance wage statements
  std::string notification;       // insured-person notification
};

// The staff-provision contribution in percent of its base, the same in
// every tax year so far. Each TaxYear carries it; the account sheets,
// which are given no tax year, read it here.
inline constexpr long double kStaffProvisionRate = 1.53L;

// A rate in percent that holds from the pay period (year, month) on.
struct PeriodRate {
  int year = 0;
  int month = 0;
  long double percent = 0;
};

// The fixed rates of the mBGM settlement positions in percent, each named
// by its position code. The reductions A01-A15 are kept positive; the
// settlement takes them negative.
struct MbgmPositionRates {
  long double a01 = 0;         // unemployment insurance reduced by refund group "N25c"
  long double a02 = 0;         // ... "N25b"
  long double a03 = 0;         // ... "N25a"
  long double a04 = 0;         // ... "N25d"
  long double a05 = 0;         // ... "N25e"
  long double a07 = 0;         // housing levy waived for a new business
  long double a08 = 0;         // accident insurance waived for a new business
  long double a09 = 0;         // accident insurance waived from the age of 60
  long double a10 = 0;         // unemployment and insolvency insurance waived with a pension
  long double a11 = 0;         // old bonus case
  long double a12 = 0;         // unemployment insurance waived with a pension
  long double a13 = 0;         // unemployment insurance waived, old apprentice case
  long double a14 = 0;         // unemployment insurance waived, apprentice case
  long double a15 = 0;         // pension insurance halved
  long double z01 = 0;         // employer levy of marginal employment
  long double z04 = 0;         // staff-provision surcharge for annual payment
  long double z06 = 0;         // health insurance on bad-weather compensation
  long double z07 = 0;         // difference contribution of development aid workers
  long double z10 = 0;         // chamber levy on special payments and unpaid leave
  long double z11_class1 = 0;  // Z11, bad weather, contribution-group class 1 (apprentices)
  long double z11_class2 = 0;  // Z11, bad weather, contribution-group class 2
};

struct TaxYear {
  int year = 0;
  std::string version_text;  // ProgramVersionText

  // Social insurance (euros).
  long double monthly_ceiling = 0;          // monthly contribution ceiling
  long double free_employee_ceiling = 0;    // free employee without special-payment entitlement
  long double daily_ceiling = 0;            // per insured day
  long double special_payment_ceiling = 0;  // annual, twice the monthly one
  // Upper limits of the reduced unemployment-insurance bands 3 %, 2 %, 1 %.
  std::array<long double, 3> ampfg_band_limits{};

  // Wage-tax tariff on the annual income, bands in ascending order.
  std::array<WageTaxBand, 6> tariff{};

  // Points added to both employer rates of the groups the rate table
  // marks as raised (rate_table.cc); 0 in the current year.
  long double raised_employer_points = 0;

  std::array<DzRate, 9> dz_rates{};
  long double vienna_levy_threshold = 0;  // shown by the Vienna levy window
  // The termination levy in euros (0 from 2020 on).
  int termination_levy = 0;
  // Whether the monthly tax report offers "ohne Freibetrag KommSt".
  bool municipal_allowance_option = false;

  // The manual annual-sixth aid also compares the special payments so far.
  bool sixth_aid_with_special_payments = false;

  // The staff-provision contribution in percent of its base.
  long double staff_provision_rate = 0;

  EldaFormatCodes elda_format_codes;
  // mBGM settlement: the positions' fixed rates; the steps of the rate of
  // Z05, which follows the pay period rather than the program's year, in
  // ascending order; and whether A09 raises the special-payment base to
  // the base before part-time retirement.
  MbgmPositionRates mbgm_rates;
  std::array<PeriodRate, 3> z05_rate_steps{};
  bool mbgm_a09_raises_special_base = false;
  // The electronic annual wage statements keep their social-insurance
  // wage statements as a file of their own, marked not to be sent (in the
  // current year the mBGM has replaced them).
  bool l16_keeps_sv_wage_statements = false;

  // "Lohnverrechnung 2020": title and single-instance lock name.
  std::string ProgramTitle() const;

  // The base of which the staff-provision contribution `contribution` is
  // staff_provision_rate percent.
  long double StaffProvisionBase(long double contribution) const;

  // The rate of Z05 in percent for a pay period: that of the last step
  // not after it, (year, month) compared as a pair; 0 before the first.
  long double Z05Rate(int period_year, int period_month) const;
};

const TaxYear& TaxYear2020();
const TaxYear& TaxYear2019();

}  // namespace calc

#endif  // VODRIX_CALC_TAX_YEAR_H_
