// The annual sixth (one sixth of the year's current pay, within which
// special payments are favoured) and the year-to-date sums, worked out
// from the employee's earlier pay periods of the year.
#ifndef VODRIX_CALC_TAX_ANNUAL_SIXTH_H_
#define VODRIX_CALC_TAX_ANNUAL_SIXTH_H_

#include <span>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace calc {

// The values of one stored pay period that the sixth and the year-to-date
// sums read; amounts as stored.
struct EarlierPeriod {
  int personnel_number = 0;
  int year = 0;
  int month = 0;
  int partial = 0;                          // partial-payroll number 0..31
  long double gross = 0;                    // BruttoEdit
  long double benefits_in_kind = 0;         // SachbezuegeAbreEdit
  long double special_payment = 0;          // SonderzahlungEdit
  long double sv_free_special_payment = 0;  // SZSVfreiEdit
  long double special_tax_allowance = 0;    // LstFreibetragSZ
  long double within_sixth = 0;             // InnerhSechstelEdit
};

// Source of the stored pay periods: the payroll file in the program, a
// list in tests. A run asks once and passes the list to the stages.
class EarlierPeriods {
 public:
  virtual ~EarlierPeriods() = default;
  // The stored periods of one employee in one year, at most one per month
  // and partial number (the last stored one wins). A read error fails with
  // its message and ends the calculation.
  virtual platform::Result<std::vector<EarlierPeriod>> OfYear(int personnel_number,
                                                              int year) const = 0;
};

// Periods held in memory; a later entry with the same key replaces an
// earlier one, as in the payroll file.
class EarlierPeriodList : public EarlierPeriods {
 public:
  explicit EarlierPeriodList(std::vector<EarlierPeriod> periods) : periods_(std::move(periods)) {}
  platform::Result<std::vector<EarlierPeriod>> OfYear(int personnel_number,
                                                      int year) const override;

 private:
  std::vector<EarlierPeriod> periods_;
};

// The period being calculated.
struct CurrentPeriod {
  int month = 0;                     // MonatComboBox
  int partial = 0;                   // AbrechngComboBox
  long double gross = 0;             // BruttoEdit, as just calculated
  long double benefits_in_kind = 0;  // SachbezuegeAbreEdit
};

// YearToDateSpecialPayments of the earlier periods, full precision.
struct YearToDateSpecialPayments {
  long double special_and_sv_free = 0;  // SonderzahlungEdit + SZSVfreiEdit
  long double special = 0;              // SonderzahlungEdit alone
  long double tax_allowance_used = 0;   // LstFreibetragSZ
};

struct AnnualSixthInput {
  CurrentPeriod period;
  bool manual = false;            // JSmanuellCB "J 1/6 manuell"
  long double entered_sixth = 0;  // JahressechstelEdit, used when manual
  long double reduction = 0;      // J6_reduktionEdit
};

struct AnnualSixthResult {
  // JahressechstelEdit in the general format; the entered value when
  // manual, and then `written` is false and the window leaves the field.
  long double sixth = 0;
  bool written = false;
  YearToDateSpecialPayments year_to_date;
  long double special_payments_so_far = 0;  // SummeSonderZlgEdit, general
  long double tax_allowance_so_far = 0;     // SummeLstFreibetrSZEdit, general
};

// Counted are earlier months of the year and, in the current month, the
// partial payrolls with a lower number (so a month's sixth and allowance
// are not granted twice). The sixth is twice the average monthly pay from
// the first month with a payroll up to the current one; months without a
// payroll in between count in the divisor. `earlier` is the employee's
// periods of the year; later ones are ignored.
AnnualSixthResult ComputeAnnualSixth(const AnnualSixthInput& in,
                                     std::span<const EarlierPeriod> earlier);

// Gross and benefits in kind of the year so far, current period included,
// counting of earlier months only the partial numbers 0 and 1; no average.
long double GrossSoFarThisYear(const CurrentPeriod& current,
                               std::span<const EarlierPeriod> earlier);

// Stored InnerhSechstelEdit of the year so far (partial numbers 0 and 1 of
// earlier months) plus the current one; in January the current liable
// special payment instead of the current part within the sixth.
long double SpecialPaymentsSoFarThisYear(const CurrentPeriod& current, long double within_sixth,
                                         long double special_payment,
                                         std::span<const EarlierPeriod> earlier);

}  // namespace calc

#endif  // VODRIX_CALC_TAX_ANNUAL_SIXTH_H_
