// The first stage of the gross-to-net calculation: the pay-kind check, pay
// from hours and overtime, the tax-free overtime and night premiums and
// the gross current pay (BruttoEdit).
#ifndef VODRIX_CALC_GROSS_PAY_H_
#define VODRIX_CALC_GROSS_PAY_H_

#include <optional>
#include <string>
#include <vector>

namespace calc {

// Field values as read from the employee window (unrounded, as entered).
struct GrossPayInput {
  bool salaried = false;                  // AngestellterCheckBox "Gehalt"
  bool hourly = false;                    // ArbeiterCheckBox "Std-Lohn (Zeitlohn)"
  long double salary = 0;                 // GehaltEdit: salary or hourly wage
  long double overtime_rate = 0;          // StundenlohnEdit
  long double normal_hours = 0;           // NormalstundenEdit
  long double extra_hours = 0;            // MehrstundenEdit
  long double extra_hours_rate = 0;       // MehrstdSatzEdit
  long double extra_hours_surcharge = 0;  // MehrstdZuschlagEdit, percent
  long double overtime_hours_50 = 0;      // Ueberstunden50Edit
  long double overtime_hours_75 = 0;      // Ueberstunden75Edit
  long double overtime_hours_100 = 0;     // Ueberstunden100Edit
  long double overtime_hours_200 = 0;     // Ueberstunden200Edit
  long double night_premium = 0;          // davonNachtZuschl
  bool mostly_night_work = false;         // UeberwiegNachtarbeitCheckBox
  long double holiday_hours = 0;          // UrlaubstundenEdit
  long double absence_hours = 0;          // FehlstundenEdit
  long double allowances = 0;             // ZulageEdit
  long double one_off_payment = 0;        // BE_BeitragspflEinmalzahlungEdit
  long double benefits_in_kind = 0;       // SachbezuegeEdit
  long double wage_type_total = 0;        // total of WageTypeTotals
};

// The pay fields of the hours, each rounded to cents as written.
struct HourPays {
  long double normal_hours = 0;   // LohnNormalstundenEdit
  long double extra_hours = 0;    // LohnGehaltMehrstundenEdit
  long double overtime_50 = 0;    // LohnGehaltUeberstunden50Edit
  long double overtime_75 = 0;    // LohnGehaltUeberstunden75Edit
  long double overtime_100 = 0;   // LohnGehaltUeberstunden100Edit
  long double overtime_200 = 0;   // LohnGehaltUeberstunden200Edit
  long double holiday_hours = 0;  // LohnUrlaubstundenEdit
  long double absence_hours = 0;  // LohnFehlstundenEdit
};

// Every amount as written into its field (rounded to cents) unless noted.
struct GrossPayResult {
  HourPays pays;
  long double gross = 0;  // BruttoEdit
  // SachbezuegeAbreEdit: the text of SachbezuegeEdit copied unchanged.
  long double benefits_in_kind = 0;
  // Scratch values (not written): add both to ScratchValues::tax_free_sum.
  long double tax_free_overtime_premium = 0;
  long double tax_free_night_premium = 0;
  // Hourly paid with GehaltEdit 0: the window copies the text of
  // StundenlohnEdit into GehaltEdit; the pay above already uses it.
  bool salary_from_overtime_rate = false;
  std::vector<std::string> messages;  // information boxes, in order
};

// The message when not exactly one pay kind is ticked; then the gross,
// special-payment and base stages are skipped and the fields keep their
// values.
std::optional<std::string> CheckPayKind(bool salaried, bool hourly);

// Stage 5 for a unique pay kind. Each pay is rounded to cents before it
// enters the gross, as the window reads it back.
GrossPayResult CalculateGrossPay(const GrossPayInput& in);

// At most 10 overtime hours, filled 50 % first, then 75, 100, 200 %, are
// favoured with half the overtime rate each; negative hours count as 0;
// 0 to 86.
long double TaxFreeOvertimePremium(const GrossPayInput& in);

// davonNachtZuschl limited to 0 .. 540 (mostly night work) or 0 .. 360.
long double TaxFreeNightPremium(long double night_premium, bool mostly_night_work);

}  // namespace calc

#endif  // VODRIX_CALC_GROSS_PAY_H_
