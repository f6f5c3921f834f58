// What a report routine of the pay-period reports receives and returns: the
// period and employee the report options window asked for, and the outcome
// with the messages the caller shows (core code shows none itself).
#ifndef VODRIX_REPORTS_DISPATCH_REPORT_REQUEST_H_
#define VODRIX_REPORTS_DISPATCH_REPORT_REQUEST_H_

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "store/record_files/store_reply.h"

namespace reports {

struct ReportRequest {
  std::string base;               // EmployerBaseName; also names base + ".PER"
  std::string extension = "ABR";  // of the payroll file base + "." + extension
  int from_month = 1;
  int to_month = 1;
  int year = 0;
  std::int32_t pers_nr = 0;  // 0 = all employees
};

// The months from `from_month` to `to_month`, one to twelve.
inline int MonthCount(const ReportRequest& r) {
  return std::clamp(r.to_month - r.from_month + 1, 1, 12);
}

// kDone: the report was written. kInUse: a record file failed the
// availability test (its in-use message is in `messages`). kFailed: a
// damaged file, a stored value that is no number, or a failed write.
// Messages are shown in order, after the routine returned.
struct [[nodiscard]] ReportOutcome {
  store::StoreStatus status = store::StoreStatus::kFailed;
  std::vector<std::string> messages;

  bool done() const { return status == store::StoreStatus::kDone; }

  // A reply that was not done: its status, and its messages after the
  // earlier ones.
  template <typename T>
  void AddNotDone(store::StoreReply<T>& reply) {
    status = reply.status;
    for (std::string& message : reply.messages) messages.push_back(std::move(message));
  }
  // A failed step: kFailed, and the step's message after the earlier ones.
  // A step that succeeded changes nothing.
  void AddFailure(const platform::Status& step) {
    if (step) return;
    status = store::StoreStatus::kFailed;
    messages.push_back(step.message());
  }
};

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_REPORT_REQUEST_H_
