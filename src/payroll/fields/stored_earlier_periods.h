// The employee's stored pay periods as the calculation run needs them,
// read once from the payroll file: those of a year for the annual sixth,
// and the latest one with the basis it was calculated with.
#ifndef VODRIX_PAYROLL_FIELDS_STORED_EARLIER_PERIODS_H_
#define VODRIX_PAYROLL_FIELDS_STORED_EARLIER_PERIODS_H_

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/tax/annual_sixth.h"
#include "platform/files/file_system.h"
#include "platform/result.h"
#include "store/records/run_basis.h"

namespace payroll {

class StoredEarlierPeriods : public calc::EarlierPeriods {
 public:
  // The payroll file is base + ".ABR" in `fs`.
  StoredEarlierPeriods(platform::FileSystem& fs, std::string base)
      : fs_(fs), base_(std::move(base)) {}

  // Each stored key of the employee's year once (its last record). A
  // missing file has no periods; one that cannot be opened or read (held
  // by another program included) fails with the reason, as does a damaged
  // one: periods not read are no periods not stored.
  platform::Result<std::vector<calc::EarlierPeriod>> OfYear(int personnel_number,
                                                            int year) const override;

 private:
  platform::FileSystem& fs_;
  std::string base_;
};

// The year and month of the employee's latest stored period; nothing when
// none is stored (or the file is missing). A file that cannot be opened or
// read, or is damaged, fails with the reason.
platform::Result<std::optional<std::pair<int, int>>> NewestStoredPeriod(platform::FileSystem& fs,
                                                                        const std::string& base,
                                                                        int personnel_number);

// The basis the employee's latest stored period (by year, month and
// partial number) was calculated with; nothing when none is stored or it
// keeps none (store::ReadRunBasis). Fails as NewestStoredPeriod does.
platform::Result<std::optional<store::RunBasis>> NewestStoredBasis(platform::FileSystem& fs,
                                                                   const std::string& base,
                                                                   int personnel_number);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_STORED_EARLIER_PERIODS_H_
