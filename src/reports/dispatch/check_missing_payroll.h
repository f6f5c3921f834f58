// The pre-check for employees without a payroll in a period: it lists them
// in the report text file and asks whether the list is to be shown. Run by
// the report dispatcher on the way to a period report (kBeforeReport) and
// by the employee window as a check of its own (kStandAlone). The check
// itself is core code; PresentMissingPayroll is the dialog and viewer
// hand-off the caller runs with it.
#ifndef VODRIX_REPORTS_DISPATCH_CHECK_MISSING_PAYROLL_H_
#define VODRIX_REPORTS_DISPATCH_CHECK_MISSING_PAYROLL_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"
#include "store/data_folder/employer_files.h"
#include "ui/dialogs.h"

namespace reports {

class TDruckShowForm;

enum class MissingPayrollMode {
  kBeforeReport = 0,  // a warning before the report that follows
  kStandAlone = 1,    // the employee window's check
};

// "Im ausgewählten Zeitraum wurden für alle Dienstnehmer Abrechnungen erfasst."
extern const char kAllPayrollsPresentText[];
// "    Liste schließen und weiter zum Bericht ...   "
extern const char kCloseListText[];

struct MissingEmployee {
  std::int32_t pers_nr = 0;
  std::string fam_name;
  std::string entry_exit;  // the entry/exit information as stored

  bool operator==(const MissingEmployee&) const = default;
};

struct MissingPayrollCheck {
  // kDone: the check ran; kInUse: a record file failed the availability
  // test, nobody was checked; kFailed: a damaged file or a failed write.
  store::StoreStatus status = store::StoreStatus::kFailed;
  std::vector<std::string> messages;     // the in-use message or the failure
  std::vector<MissingEmployee> missing;  // in employee-file order
  std::string question;                  // asked when `missing` is not empty
};

// "3/2020" for one month, "1-12/2020" for a range.
std::string MissingPayrollPeriodText(int from_month, int to_month, int year);

// The prefix of the mode, every personnel number followed by ", ", then
// " wurde im Zeitraum " + period + " keine Abrechnung erfasst!" +
// " DETAILS ANZEIGEN ?".
std::string MissingPayrollQuestion(MissingPayrollMode mode,
                                   const std::vector<MissingEmployee>& missing,
                                   const std::string& period);

// The personnel number right-aligned in 12, a blank, the family name
// padded to at least 30 characters, a blank, the entry/exit information.
std::string MissingPayrollListLine(const MissingEmployee& employee);

// The employees checked (the one asked for, or with pers_nr 0 every one
// not deregistered; each personnel number once) without any payroll
// record of the year in the months of the request.
std::vector<MissingEmployee> FindMissingPayrolls(const store::EmployerFiles& files,
                                                 const ReportRequest& request);

// Rewrites the report text file with the list's heading and a line per
// employee found, and builds the question. A record file in use gives
// kInUse with its in-use message and a report of the heading only.
MissingPayrollCheck CheckMissingPayroll(platform::FileSystem& fs, const ReportRequest& request,
                                        MissingPayrollMode mode);

// Shows the outcome: the check's messages (before a report none for a
// file in use, which the report itself names); with employees found, the
// question, and on "Ja" the list through `show_report_file` (the viewer's
// size becomes 10; before a report, kCloseListText and the viewer
// closes); the stand-alone check with nobody found says
// kAllPayrollsPresentText, but not when the files could not be read.
// Returns whether the requested report may follow (false after kFailed).
bool PresentMissingPayroll(ui::Dialogs& dialogs, const MissingPayrollCheck& check,
                           MissingPayrollMode mode,
                           const std::function<TDruckShowForm*()>& show_report_file);

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_CHECK_MISSING_PAYROLL_H_
