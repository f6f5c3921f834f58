// The settlement blocks of one payroll record in the mBGM report: which
// bases ("BS") and positions ("V1") a pay period yields, on which base,
// with which rate and amount. Amounts are rounded with RoundMoney and kept
// as 64-bit cents.
#ifndef VODRIX_ELDA_MBGM_SETTLEMENT_H_
#define VODRIX_ELDA_MBGM_SETTLEMENT_H_

#include <string_view>
#include <vector>

#include "calc/tax_year.h"
#include "elda/mbgm_records.h"
#include "platform/result.h"
#include "store/records/payroll_record.h"

namespace elda {

// The blocks of the pay period in their order, running numbers 0, with
// the rates `year` names. `free_employee` selects the higher monthly
// ceiling. Fails with
// DoesNotFitText (owner `who`) when RoundMoney fails for an amount or a
// base or rate is too large to be shown.
platform::Result<std::vector<MbgmBaseRecord>> MbgmSettlementBlocks(
    const store::PayrollRecord& payroll, bool free_employee, const calc::TaxYear& year,
    std::string_view who);

}  // namespace elda

#endif  // VODRIX_ELDA_MBGM_SETTLEMENT_H_
