#include "reports/submissions/levy_bases.h"

#include "platform/text/decimal.h"

namespace reports {

long double LevyPayOf(const store::PayrollRecord& pay) {
  return pay.brutto + pay.sonderzahlung + pay.sz_sv_frei + pay.sachbezuege_abre -
         pay.db_dz_komm_st_freier_betrag;
}

LevyShare LevyShareOf(const store::PayrollRecord& pay) {
  return {LevyPayOf(pay), DbDzExempt(pay), pay.komm_plus};
}

void LevyBases::Add(const LevyShare& share) {
  payroll_sum += share.pay;
  if (share.exempt) exempt_pay += share.pay;
  municipal_extra += share.municipal_extra;
}

// The limit is tested on the cents a clerk sees, so that 730.10 + 729.90
// counts as 1460.00 whatever the binary sum.
long double AfterLevyAllowance(long double base) {
  if (platform::RoundDecimal(base, 2) <= kLevyAllowanceLimit) return base - kLevyAllowance;
  return base;
}

long double LevyAmount(long double base, long double rate_percent) {
  if (platform::RoundDecimal(base, 2) <= 0) return 0;
  return platform::RoundDecimal(base * rate_percent / 100, 2);
}

}  // namespace reports
