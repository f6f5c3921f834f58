// The company totals sheet ("BETRIEBSSUMMENBLATT"): 36 payroll quantities
// summed over all employees, for the whole period and for each month of
// the year, with the DB/DZ base of each month and the employer
// contribution DB and surcharge DZ derived from it.
#ifndef VODRIX_REPORTS_PAY_COMPANY_TOTALS_SHEET_H_
#define VODRIX_REPORTS_PAY_COMPANY_TOTALS_SHEET_H_

#include <array>
#include <cstdint>
#include <vector>

#include "reports/output/report_text_writer.h"
#include "reports/pay/account_sheet_lines.h"
#include "reports/submissions/levy_bases.h"
#include "store/records/payroll_record.h"

namespace reports {

inline constexpr int kCompanyTotalsRows = 36;

class CompanyTotals {
 public:
  // What a run of pay periods adds, worked out apart from the sums (on
  // another thread) and added in the order of the periods: the same sums
  // as adding the periods themselves, one after the other.
  class Shares {
   public:
    void Add(const store::PayrollRecord& pay);

   private:
    friend class CompanyTotals;
    std::vector<int> months_;  // 1 to 12, else 0: the period only
    // By row; the rows not summed stay empty.
    std::array<std::vector<long double>, kCompanyTotalsRows> rows_;
    std::vector<LevyShare> levy_;
  };

  // Adds the pay periods of `shares` in their order, each to the period
  // and to its month (a month outside 1 to 12 counts for the period only).
  void Add(const Shares& shares);

  // Writes the sheet; the rates are in percent.
  void Write(ReportTextWriter& out, const AccountSheetFrame& frame, long double db_rate,
             long double dz_rate) const;

 private:
  // Index 0 is the period, 1 to 12 the months.
  using Sums = std::array<std::array<long double, kCompanyTotalsRows>, 13>;

  Sums sums_{};
  std::array<LevyBases, 13> levy_{};
  // Where each month's periods lie in the shares being added.
  std::array<std::vector<std::uint32_t>, 13> of_month_;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_COMPANY_TOTALS_SHEET_H_
