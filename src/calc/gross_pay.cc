/*
 * Computes the hour pays, tax-free premiums and gross current pay of one period from window
 * values. CalculateGrossPay puts each pay through FixedField, so the gross sums cent-rounded
 * amounts and is rounded once more. It calls TaxFreeOvertimePremium and TaxFreeNightPremium, whose
 * results are only carried in the result, not added to the gross. An hourly employee without a
 * wage gets the overtime rate as wage and one message.
 */
#include "calc/gross_pay.h"

#include <algorithm>

#include "calc/field_value.h"

namespace calc {
namespace {

// Hour limit and amount caps of the tax-free premiums; which night cap applies depends on
// mostly_night_work.
constexpr long double kFavouredOvertimeHours = 10;
constexpr long double kOvertimePremiumCap = 86;
constexpr long double kNightPremiumCap = 360;
constexpr long double kMostlyNightPremiumCap = 540;

constexpr char kSalaryMissingMessage[] =
    "ACHTUNG: Es muss für Arbeiter der Stundenlohn im Feld \"Gehalt/Std-Lohn\" "
    "erfasst werden. Der Stundenlohn wurde aus dem Feld \"Überstd-Satz\" "
    "übernommen. Bitte überprüfen Sie den Wert und speichern Sie die Daten "
    "des Dienstnehmers!";

}  // namespace

// Equal flags mean both or neither box is ticked; only then does the message come back.
std::optional<std::string> CheckPayKind(bool salaried, bool hourly) {
  if (salaried != hourly) return std::nullopt;
  return "Checkbox Gehalt ODER StdLohn muß angekreuzt sein";
}

long double TaxFreeOvertimePremium(const GrossPayInput& in) {
  long double h50 = std::max(in.overtime_hours_50, 0.0L);
  long double h75 = std::max(in.overtime_hours_75, 0.0L);
  long double h100 = std::max(in.overtime_hours_100, 0.0L);
  long double h200 = std::max(in.overtime_hours_200, 0.0L);
  const long double cap = kFavouredOvertimeHours;
  // Fills the 10 favoured hours from the 50 % band upward and zeroes every later band once the cap
  // is reached: with 4/4/4/0 hours the sum reaches 12 in the 100 % band, so it keeps 10 - 8 = 2.
  if (h50 >= cap) {
    h50 = cap;
    h75 = h100 = h200 = 0;
  } else if (h50 + h75 >= cap) {
    h75 = cap - h50;
    h100 = h200 = 0;
  } else if (h50 + h75 + h100 >= cap) {
    h100 = cap - h50 - h75;
    h200 = 0;
  } else if (h50 + h75 + h100 + h200 > cap) {
    h200 = cap - h50 - h75 - h100;
  }
  const long double rate = in.overtime_rate;
  // Every band earns half the rate, so with 10 hours at rate 20 the sum is 100 and is clamped to
  // 86; a negative rate makes the sum negative, which clamps to 0.
  long double premium =
      h50 * rate * 0.5L + h75 * rate * 0.5L + h100 * rate * 0.5L + h200 * rate * 0.5L;
  return std::clamp(premium, 0.0L, kOvertimePremiumCap);
}

long double TaxFreeNightPremium(long double night_premium, bool mostly_night_work) {
  const long double cap = mostly_night_work ? kMostlyNightPremiumCap : kNightPremiumCap;
  return std::clamp(night_premium, 0.0L, cap);
}

GrossPayResult CalculateGrossPay(const GrossPayInput& in) {
  GrossPayResult r;
  r.benefits_in_kind = in.benefits_in_kind;
  long double salary = in.salary;
  // Normal, holiday and absence hours are paid only for hourly employees; a salaried salary enters
  // the gross whole through monthly_salary.
  if (in.hourly) {
    if (salary == 0) {
      salary = in.overtime_rate;
      r.salary_from_overtime_rate = true;
      r.messages.push_back(kSalaryMissingMessage);
    }
    r.pays.normal_hours = FixedField(salary * in.normal_hours);
  }
  r.pays.extra_hours =
      FixedField(in.extra_hours * in.extra_hours_rate * (1 + in.extra_hours_surcharge * 0.01L));
  // Uses the entered hours, not the clamped ones, so -2 hours at rate 10 give -30 here while the
  // premium counts them as 0.
  r.pays.overtime_50 = FixedField(in.overtime_hours_50 * in.overtime_rate * 1.5L);
  r.pays.overtime_75 = FixedField(in.overtime_hours_75 * in.overtime_rate * 1.75L);
  r.pays.overtime_100 = FixedField(in.overtime_hours_100 * in.overtime_rate * 2);
  r.pays.overtime_200 = FixedField(in.overtime_hours_200 * in.overtime_rate * 3);
  r.tax_free_overtime_premium = TaxFreeOvertimePremium(in);
  r.tax_free_night_premium = TaxFreeNightPremium(in.night_premium, in.mostly_night_work);
  if (in.hourly) {
    r.pays.holiday_hours = FixedField(salary * in.holiday_hours);
    r.pays.absence_hours = FixedField(salary * in.absence_hours);
  }
  const long double monthly_salary = in.salaried ? salary : 0;
  // The benefits in kind are copied into the result above but are not part of this sum.
  r.gross = FixedField(r.pays.normal_hours + r.pays.extra_hours + r.pays.overtime_50 +
                       r.pays.overtime_75 + r.pays.overtime_100 + r.pays.overtime_200 +
                       r.pays.holiday_hours + r.pays.absence_hours + in.allowances +
                       in.one_off_payment + monthly_salary + in.wage_type_total);
  return r;
}

}  // namespace calc
