// A stand-in for every report routine the dispatcher calls: each call is
// written down as "Name(arg,arg,...)" with the options it received, so a
// test sees which routine a request reached and with what.
#ifndef VODRIX_TESTING_REPORT_ROUTINE_RECORDER_H_
#define VODRIX_TESTING_REPORT_ROUTINE_RECORDER_H_

#include <string>
#include <vector>

#include "reports/dispatch/report_dispatch_routines.h"
#include "reports/dispatch/report_options.h"

namespace testing_support {

class ReportRoutineRecorder {
 public:
  // Fills every routine slot of `routines` (the pre-check included, which
  // lets the report follow; the Vienna levy window is left as it is).
  void FillAll(reports::ReportRoutines& routines);

  // "PrintPayslips(DEMO;ABR;3;3;2020;0;0)", in order. Amounts with decimal
  // comma and no trailing zeros ("0,42"), flags 1/0, the 60 levy values
  // joined by "/".
  const std::vector<std::string>& calls() const { return calls_; }
  // The options of each call, in the same order.
  const std::vector<reports::ReportOptions>& options() const { return options_; }
  void Clear();

 private:
  template <typename... Args>
  void Record(const std::string& name, const reports::ReportOptions& options, Args... args);

  std::vector<std::string> calls_;
  std::vector<reports::ReportOptions> options_;
};

}  // namespace testing_support

#endif  // VODRIX_TESTING_REPORT_ROUTINE_RECORDER_H_
