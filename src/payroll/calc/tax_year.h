// Everything that differs between the payroll program of one tax year and
// the next: the year, the version text and the year's constants (ceilings,
// bands, tariff, rates and the texts that carry the year). Each program
// fixes one value in its entry; the sources are the same.
#ifndef VODRIX_PAYROLL_CALC_TAX_YEAR_H_
#define VODRIX_PAYROLL_CALC_TAX_YEAR_H_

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

  EldaFormatCodes elda_format_codes;
  // mBGM settlement: the rate of the reduction A10, and whether A09 raises
  // the special-payment base to the base before part-time retirement.
  long double mbgm_a10_rate = 0;
  bool mbgm_a09_raises_special_base = false;
  // The electronic annual wage statements keep their social-insurance
  // wage statements as a file of their own, marked not to be sent (in the
  // current year the mBGM has replaced them).
  bool l16_keeps_sv_wage_statements = false;

  // "Lohnverrechnung 2020": title and single-instance lock name.
  std::string ProgramTitle() const;
};

const TaxYear& TaxYear2020();
const TaxYear& TaxYear2019();

}  // namespace calc

#endif  // VODRIX_PAYROLL_CALC_TAX_YEAR_H_
