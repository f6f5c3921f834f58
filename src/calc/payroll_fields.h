// The values one gross-to-net calculation reads and writes, named after the
// employee window's fields (in the comments) so that the window can copy
// its texts in and the results out. Amounts are in euro as read from the
// fields; written amounts are already rounded as the field shows them.
#ifndef VODRIX_CALC_PAYROLL_FIELDS_H_
#define VODRIX_CALC_PAYROLL_FIELDS_H_

#include <string>
#include <vector>

#include "calc/gross_pay.h"
#include "calc/scratch_values.h"
#include "calc/tax/annual_sixth.h"

namespace calc {

// Every field the calculation writes, and the program-wide values it
// leaves for the pay-period save.
struct PayrollFields {
  // Gross pay and special payments.
  HourPays pays;                             // LohnNormalstundenEdit ...
  long double gross = 0;                     // BruttoEdit
  long double benefits_in_kind = 0;          // SachbezuegeAbreEdit
  long double annual_sixth = 0;              // JahressechstelEdit (general format)
  long double special_so_far = 0;            // SummeSonderZlgEdit (general format)
  long double special_allowance_so_far = 0;  // SummeLstFreibetrSZEdit (general)
  long double within_sixth = 0;              // InnerhSechstelEdit
  long double sv_free_within_sixth = 0;      // InnerhSechstelSVfreiEdit
  long double above_sixth = 0;               // SueberschreitungEdit
  long double gross_total = 0;               // BruttoGesamtEdit
  long double sv_free_total = 0;             // SVFreibetragEdit

  // Social-insurance bases.
  long double fictitious_base = 0;  // fiktiveBMGedit
  long double mv_contribution = 0;  // BMVGbetragEdit (four decimals)
  long double sv_base = 0;          // SVBeitragsgrundlageEdit
  long double sv_special_base = 0;  // SVBeitragsGrundlageSonderzahlungEdit
  long double temp1 = 0;            // TempEdit1 (= G)
  long double temp2 = 0;            // TempEdit2 (= SZSVfreiDifferenz)

  // Social-insurance contributions.
  long double old_employer_percent = 0;           // DGAnteilEdit
  long double old_employee_percent = 0;           // DNAnteilEdit
  long double employee_contribution = 0;          // BetragDNAnteilEdit
  long double employee_special_contribution = 0;  // BetragDNAnteilSonderZEdit
  long double levy_ku = 0;                        // DN_KU_Edit (always 0)
  long double levy_wf = 0;                        // DN_WF_Edit (always 0)
  long double levy_lk = 0;                        // DN_LK_Edit (always 0)
  long double levy_sw = 0;                        // DN_SW_Edit (always 0)
  long double levy_lk_special = 0;                // DN_LK_SZ_Edit (always 0)
  long double levy_sw_special = 0;                // DN_SW_SZ_Edit (always 0)
  long double sv_employee_total = 0;              // SV_DN_GesamtEdit
  long double sv_employee_special_total = 0;      // SV_DN_SZ_GesamtEdit

  // Reduced unemployment insurance; an empty group means none. An amount
  // field shows "0" when no group applies, and the four amount and base
  // fields when the reduction does not apply at all.
  long double ampfg_base = 0;            // AMPFG_SVGrundlageEdit
  std::string ampfg_group;               // AMPFG_RueckVerrGruppeEdit
  long double ampfg_refund = 0;          // AMPFG_RueckVerrBetragEdit
  long double ampfg_special_base = 0;    // AMPFG_SVGrundlage_SZEdit
  std::string ampfg_special_group;       // AMPFG_RueckVerrGruppe_SZEdit
  long double ampfg_special_refund = 0;  // AMPFG_RueckVerrBetrag_SZEdit

  // Wage tax, net pay and payout.
  long double sv_deductions = 0;            // SV_AbzGesEdit
  long double tax_free_total = 0;           // FreibetrEdit
  long double voluntary_contributions = 0;  // KrankenschEdit
  long double wage_tax_base = 0;            // GrundlageLSTEdit
  long double wage_tax = 0;                 // LohnsteuerBetragEdit
  long double special_tax_allowance = 0;    // LstFreibetragSZ
  long double special_tax_base = 0;         // GrundlLstSZ
  long double special_tax = 0;              // LstSZ
  long double other_wage_tax = 0;           // SonstSZLSTEdit
  long double family_bonus = 0;             // FABObetragEdit
  long double total_wage_tax = 0;           // LstGesamt
  long double net = 0;                      // NettoBetragEdit
  long double payout = 0;                   // AuszahlungsbetragEdit

  // Program-wide values read by the pay-period save.
  YearToDateSpecialPayments year_to_date;     // YearToDateSpecialPayments
  long double excess_above_ceiling = 0;       // ExcessAboveSpecialPaymentCeiling (E)
  long double excess_above_ceiling_sv = 0;    // ueberMaxSVBeitrGrdlSZUeberJSechstel_SV (G)
  long double sv_free_difference = 0;         // SZSVfreiDifferenz
  long double excess_ceiling_difference = 0;  // ExcessCeilingDifference
};

// The answer to the question whether the employee's contribution is to be
// limited to 20 % of the pay; kAsk leaves it open (the result then says
// that the question must be asked).
enum class Confirmation { kYes, kNo, kAsk };

// Every field the calculation reads. Fields that the calculation may also
// write (values entered by hand, results kept when a stage is skipped) are
// read from `before`.
struct PayrollInput {
  GrossPayInput pay;     // its wage_type_total is the total of the wage types
  DeductionBoxes boxes;  // A10_CB ... Z10_CB
  int month = 0;         // MonatComboBox
  int year = 0;          // JahrComboBox
  int partial = 0;       // AbrechngComboBox

  // Special payments and the annual sixth; the sixth entered by hand is
  // before.annual_sixth.
  bool manual_sixth = false;                // JSmanuellCB
  long double sixth_reduction = 0;          // J6_reduktionEdit
  long double special_payment = 0;          // SonderzahlungEdit
  long double sv_free_special_payment = 0;  // SZSVfreiEdit
  long double other_special_payments = 0;   // SonstSZEdit
  long double sv_free_pay = 0;              // SVFreibetrEdit
  bool without_special_allowance = false;   // ohneFreibSZCheckBox
  // The employee's stored periods of the year (EarlierPeriods::OfYear);
  // those after the period calculated are ignored.
  std::vector<EarlierPeriod> earlier_periods;

  // The exempt sums of the further wage types (WageTypeTotals).
  long double wage_type_tax_free = 0;
  long double wage_type_sv_free = 0;

  // Social insurance.
  bool free_employee = false;                        // freierDNcheckBox
  bool special_entitlement = false;                  // SZanspruchCheckBox
  int ceiling_days = 30;                             // TageMaxSV
  long double base_before_part_time = 0;             // beitrGrundlVorAltZeilzEdit
  long double special_before_part_time = 0;          // SA_SZ_AltersteilzeitEdit
  std::string old_group;                             // BeitragsgruppeComboBox
  bool mv_applies = false;                           // BMVGcheckBox
  bool mv_auto = false;                              // BMVGberechnenCheckBox
  bool halve_pv = false;                             // HalbPvBeitragCB
  std::string employment_group;                      // mBSGRedit
  std::string supplements;                           // mERGBedit
  bool carinthia = false;                            // KaerntenCheckBox
  bool ampfg_auto = false;                           // AMPFGautoCheckBox
  Confirmation twenty_percent = Confirmation::kAsk;  // kTwentyPercentQuestion

  // Wage tax, net pay and payout.
  long double other_special_sv = 0;         // SonstSZSVEdit
  long double tax_allowances = 0;           // FreibetragEdit
  long double notice_allowance = 0;         // FreibetrLtMitteilgEdit
  long double commuter_allowance = 0;       // NormArbeitszeitEdit
  long double agricultural_allowance = 0;   // LandarbFreiEdit
  long double other_tax_free = 0;           // SonstSteuerfrEdit
  long double work_abroad = 0;              // AuslandsTaetEdit
  long double voluntary_contributions = 0;  // freiwillBeitrEdit
  long double ecard_fee = 0;                // ServiceEntgelt_eCardEdit
  bool calculate_wage_tax = true;           // LstBerechnen
  bool sole_earner = false;                 // Alleinverdiener
  bool single_parent = false;               // grPendlPausch
  int children = 0;                         // AnzahlKinderEdit
  long double commuter_euro = 0;            // BPEND_Edit (per year)
  bool commuter_euro_monthly = false;       // CheckBox32
  long double expense_refund = 0;           // SpesenersatzEdit
  long double advance = 0;                  // VorschussEdit
  long double garnishment = 0;              // ExekutionEdit

  // The written fields and program-wide values as they stand before the
  // calculation, with the entries made by hand (family bonus of the period,
  // other wage tax, MV amount, AMPFG amounts, wage tax while it is entered).
  PayrollFields before;
};

// What one calculation leaves: the fields and what the window must show.
struct PayrollResult {
  PayrollFields fields;
  // Information boxes, in order.
  std::vector<std::string> messages;
  // The 20 % question must be asked (its answer was kAsk): the figures are
  // those of a "No" and not final; calculate again with the answer.
  bool confirmation_needed = false;
  // The employment group has no rates: its contributions could not be
  // computed and stand at 0.
  bool rates_missing = false;
  // Hourly paid with no hourly wage: the window copies the text of
  // StundenlohnEdit into GehaltEdit (the pay already uses it).
  bool salary_from_overtime_rate = false;
  // The reduced unemployment insurance was banded on the base before
  // part-time retirement: the window highlights its base and refund fields
  // and beitrGrundlVorAltZeilzEdit while it shows the hint, then greys
  // the first two.
  bool ampfg_marked = false;
};

}  // namespace calc

#endif  // VODRIX_CALC_PAYROLL_FIELDS_H_
