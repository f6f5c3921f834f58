// The bases of the employer levies DB and DZ, and the payroll sum of the
// municipal tax, as every report derives them from the stored pay periods.
// One rule for the company totals sheet and the monthly levy report, so
// both print the same base and the same DB and DZ for the same month.
#ifndef VODRIX_REPORTS_SUBMISSIONS_LEVY_BASES_H_
#define VODRIX_REPORTS_SUBMISSIONS_LEVY_BASES_H_

#include "store/records/payroll_record.h"

namespace reports {

// A month's base of at most kLevyAllowanceLimit is reduced by
// kLevyAllowance.
inline constexpr long double kLevyAllowanceLimit = 1460.00L;
inline constexpr long double kLevyAllowance = 1095.00L;

// The pay of one period on which the levies are due: current gross pay +
// special payment + special payment free of social insurance + benefits in
// kind - pay free of DB, DZ and municipal tax. Other special payments and
// wage tax are not part of it.
long double LevyPayOf(const store::PayrollRecord& pay);

// Whether DB and DZ are not due on the period: its stored flag, as it
// stood when the period was calculated.
inline bool DbDzExempt(const store::PayrollRecord& pay) { return pay.ueber_sechzig; }

// What LevyBases::Add reads of a pay period, so that a routine can read
// no more of each record (store::PayrollFieldReader).
inline const store::PayrollFieldReader::Member kLevyBaseMembers[] = {
    &store::PayrollRecord::brutto,
    &store::PayrollRecord::sonderzahlung,
    &store::PayrollRecord::sz_sv_frei,
    &store::PayrollRecord::sachbezuege_abre,
    &store::PayrollRecord::db_dz_komm_st_freier_betrag,
    &store::PayrollRecord::ueber_sechzig,
    &store::PayrollRecord::komm_plus};

// What one pay period adds to LevyBases, worked out apart from the sums
// (on another thread) and added in the order of the periods.
struct LevyShare {
  long double pay = 0;  // LevyPayOf
  bool exempt = false;  // DbDzExempt
  long double municipal_extra = 0;
};
LevyShare LevyShareOf(const store::PayrollRecord& pay);

// Sums over the pay periods of one month (or of a whole period), each
// period added once.
struct LevyBases {
  long double payroll_sum = 0;      // LevyPayOf of every period
  long double exempt_pay = 0;       // LevyPayOf of the exempt periods
  long double municipal_extra = 0;  // pay free of DB and DZ but liable to municipal tax

  void Add(const store::PayrollRecord& pay) { Add(LevyShareOf(pay)); }
  void Add(const LevyShare& share);

  // The DB/DZ base before the allowance: an exempt period adds nothing.
  long double DbDzBase() const { return payroll_sum - exempt_pay; }
  // The municipal-tax payroll sum before the allowance: the pay of exempt
  // periods stays in it.
  long double MunicipalBase() const { return payroll_sum + municipal_extra; }
};

// A month's base after the allowance: less kLevyAllowance when the base,
// to the cent, is at most kLevyAllowanceLimit (the result may be negative),
// else unchanged. The caller decides whether the allowance applies at all.
long double AfterLevyAllowance(long double base);

// DB or DZ of a base after the allowance: base x rate / 100, rounded half
// away from zero to cents; 0 when the base is not above 0.
long double LevyAmount(long double base, long double rate_percent);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_LEVY_BASES_H_
