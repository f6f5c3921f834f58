// Special payments of a pay period: the parts within and above the annual
// sixth, the total gross, the excess above the annual special-payment
// ceiling of social insurance, and the flat 6 % tax on the part within
// the sixth above the 620 allowance.
#ifndef VODRIX_CALC_TAX_BONUS_PAYMENTS_H_
#define VODRIX_CALC_TAX_BONUS_PAYMENTS_H_

#include "calc/tax_year.h"

namespace calc {

inline constexpr long double kSpecialPaymentTaxAllowance = 620;
// Up to this annual sixth no special-payment tax is levied.
inline constexpr long double kSpecialPaymentTaxLimit = 2100;
inline constexpr long double kSpecialPaymentTaxPercent = 6;

struct SpecialPaymentSplitInput {
  long double sixth = 0;                    // JahressechstelEdit
  long double special_payments_so_far = 0;  // SummeSonderZlgEdit
  long double special_payment = 0;          // SonderzahlungEdit
  long double sv_free_special_payment = 0;  // SZSVfreiEdit
};

struct SpecialPaymentSplit {
  long double within_sixth_sv_free = 0;  // InnerhSechstelSVfreiEdit
  long double within_sixth = 0;          // InnerhSechstelEdit
  long double excess_over_sixth = 0;     // SueberschreitungEdit
  // SummeSonderZlgEdit (general format): now including this period's
  // SV-free special payment, not its liable one.
  long double special_payments_so_far = 0;
};

// The SV-free special payment fills the sixth first, the liable one next;
// what does not fit is the excess.
SpecialPaymentSplit SplitSpecialPayments(const SpecialPaymentSplitInput& in);

// BruttoGesamtEdit = gross + liable + SV-free + other special payments.
long double TotalGross(long double gross, long double special_payment,
                       long double sv_free_special_payment, long double other_special_payments);

// SVFreibetragEdit = SVFreibetrEdit + the SV-free sum of the wage types.
long double SvFreeTotal(long double sv_free_pay, long double wage_type_sv_free);

// Parts of this period's excess that lie above the annual special-payment
// ceiling of the year; each 0 .. excess_over_sixth, full precision.
struct CeilingExcess {
  // ExcessAboveSpecialPaymentCeiling (E): counted on SummeSonderZlgEdit.
  long double on_sum_so_far = 0;
  // ueberMaxSVBeitrGrdlSZUeberJSechstel_SV (G): counted on the liable
  // special payments so far plus this period's SV-free one.
  long double on_liable_so_far = 0;
};

CeilingExcess ExcessAboveCeiling(const SpecialPaymentSplit& split, long double year_to_date_special,
                                 long double sv_free_special_payment, const TaxYear& year);

struct SpecialTaxBaseInput {
  long double special_payment = 0;          // SonderzahlungEdit
  long double sv_free_special_payment = 0;  // SZSVfreiEdit
  long double within_sixth = 0;             // InnerhSechstelEdit
  long double within_sixth_sv_free = 0;     // InnerhSechstelSVfreiEdit
  long double employee_sv_special = 0;      // SV_DN_SZ_GesamtEdit
  long double sixth = 0;                    // JahressechstelEdit
  long double tax_allowance_so_far = 0;     // SummeLstFreibetrSZEdit
  bool without_allowance = false;           // ohneFreibSZCheckBox
  bool tax_calculated = true;               // LstBerechnen
  // The fields as they stand: 0,00 after ClearResultFields, GrundlLstSZ
  // as entered while the wage tax is entered by hand.
  long double allowance_before = 0;  // LstFreibetragSZ
  long double base_before = 0;       // GrundlLstSZ
};

struct SpecialTaxBase {
  long double allowance = 0;  // LstFreibetragSZ
  long double base = 0;       // GrundlLstSZ
};

// Runs when there is a liable or SV-free special payment; else the fields
// stay. The allowance (620 less what the year used, at most the base,
// never below 0) is granted only above a sixth of 2100 and never while
// "o.Freib SZ" is ticked, whatever the amount. The base is written only
// while the wage tax is calculated; a negative base becomes 0 in any case.
SpecialTaxBase SpecialPaymentTaxBase(const SpecialTaxBaseInput& in);

struct SpecialTax {
  long double base = 0;  // GrundlLstSZ
  long double tax = 0;   // LstSZ
};

// After the monthly wage tax, while the wage tax is calculated: 6 % of the
// base when the sixth is above 2100, else tax and base 0. Entered by hand:
// both stay.
SpecialTax SpecialPaymentTax(long double sixth, long double base, long double tax_before,
                             bool tax_calculated);

}  // namespace calc

#endif  // VODRIX_CALC_TAX_BONUS_PAYMENTS_H_
