// The adapters between the dispatcher's slots and the report routines,
// grouped by area: each Connect... fills the slots of its area, turning
// the request's options and the program's state into the routine's input
// and showing the messages the routine returns.
#ifndef VODRIX_REPORTS_DISPATCH_REPORT_ENTRIES_ROUTINES_H_
#define VODRIX_REPORTS_DISPATCH_REPORT_ENTRIES_ROUTINES_H_

#include <string>
#include <utility>

#include "app/program_context.h"
#include "reports/dispatch/report_dispatch.h"
#include "reports/dispatch/report_dispatch_routines.h"
#include "reports/dispatch/report_request.h"
#include "ui/waiting.h"

namespace reports {

ReportRequest Request(const std::string& base, const std::string& ext, int from_month, int to_month,
                      int year, int pers_nr);

// The messages a routine returns, in order; a failure's as errors.
void ShowOutcome(app::ProgramContext& program, const ReportOutcome& outcome);

// Runs a report routine that touches no window off the window's thread,
// the wait window naming the report `title` (ui/waiting.h); returns what
// the routine returns.
template <typename Routine>
auto RunRoutine(ui::Application& app, const std::string& title, Routine&& routine) {
  return ui::Waiting(app, ReportWaitText(title), std::forward<Routine>(routine));
}

// The payroll accounts and summary reports.
void ConnectAccountReports(app::ProgramContext& program, ReportRoutines& routines);

// The electronic submissions.
void ConnectSubmissions(app::ProgramContext& program, ReportRoutines& routines);

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_REPORT_ENTRIES_ROUTINES_H_
