// What a report routine of the pay-period reports receives and returns: the
// period and employee the report options window asked for, and the outcome
// with the messages the caller shows (core code shows none itself).
#ifndef VODRIX_REPORTS_REPORT_REQUEST_H_
#define VODRIX_REPORTS_REPORT_REQUEST_H_

#include <cstdint>
#include <string>
#include <vector>

#include "store/store_reply.h"

namespace reports {

struct ReportRequest {
  std::string base;               // EmployerBaseName; also names base + ".PER"
  std::string extension = "ABR";  // of the payroll file base + "." + extension
  int from_month = 1;
  int to_month = 1;
  int year = 0;
  std::int32_t pers_nr = 0;       // 0 = all employees
};

// kDone: the report was written. kInUse: a record file failed the
// availability test (its in-use message is in `messages`). kFailed: a
// damaged file, a stored value that is no number, or a failed write.
// Messages are shown in order, after the routine returned.
struct [[nodiscard]] ReportOutcome {
  store::StoreStatus status = store::StoreStatus::kFailed;
  std::vector<std::string> messages;

  bool done() const { return status == store::StoreStatus::kDone; }
};

}  // namespace reports

#endif  // VODRIX_REPORTS_REPORT_REQUEST_H_
