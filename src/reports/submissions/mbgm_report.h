// WriteMbgmReport: the monthly contribution-basis report (mBGM) of one
// employer and one month, in one run: the employees and pay periods of the
// month are read once and selected, the package is built whole, the ELDA
// file is written in one atomic step and the listing with its booking
// proposal goes into the report text file. Nothing survives the run.
#ifndef VODRIX_REPORTS_SUBMISSIONS_MBGM_REPORT_H_
#define VODRIX_REPORTS_SUBMISSIONS_MBGM_REPORT_H_

#include <filesystem>
#include <string>

#include "calc/tax_year.h"
#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "reports/dispatch/report_options.h"
#include "reports/dispatch/report_request.h"
#include "store/data_folder/employer_strings.h"

namespace reports {

// Shown when the month has no one to report: ELDA refuses a package with
// nothing between its start and end records.
extern const char kMbgmNothingToReportText[];
// The question after the file was written: open the folder "ELDA"?
extern const char kMbgmOpenFolderQuestion[];

struct MbgmReportOptions {
  // The period and employee; request.to_month is ignored (one month).
  ReportRequest request;
  // The cleaned texts of the report options window that name the file.
  std::string year_text;
  std::string month_text;
  std::string pers_nr_text;
  // The cost-centre filter (0: all) and KostenstelleEdit's text.
  int cost_centre = 0;
  std::string cost_centre_text;
  bool cancellation = false;  // "Storno mBGM"
  bool test_data = false;     // "ELDA Testdaten"
  bool excel_export = false;  // "Export für Excel"
  const calc::TaxYear* tax_year = nullptr;
  store::EmployerStrings employer;
  std::string version_text;  // ProgramVersionText
  std::string session_date;  // SessionDateStamp
  platform::DateTime now;    // the moment of the run
  // The running program's folder, where "Grendak" is installed.
  std::filesystem::path program_dir;
};

// The file's name in the folder "ELDA": base, "_DN" + the personnel-number
// text unless it is empty or "0", "-", the year text, the month text
// right-aligned to two with "0" twice, "_STO" for a cancellation,
// ".mBGM".
std::string MbgmFileName(const MbgmReportOptions& options);

struct [[nodiscard]] MbgmReportResult {
  ReportOutcome outcome;
  // The path of the ELDA file written ("ELDA/DEMO-20200303.mBGM"); empty
  // when none was written.
  std::string file;
};

// Rewrites the report text file. Includes each employee once (the last
// record of a personnel number, in file order) who matches the personnel
// number (0: all) and the cost centre and has a pay period of the month,
// except the group "B999" without staff provision; each pay-period key
// counts once, its last record, in file order.
//
// Without a cost centre and with someone to report, the file is replaced
// atomically and `file` names it. A cost-centre run writes the listing
// only. A month with no one to report writes the listing and
// kMbgmNothingToReportText, no file. A record file in use (kInUse) or
// damaged, a value too long for its field, an account list that cannot be
// read or a failed write of the file (kFailed): one message, the report
// text file empty, an earlier ELDA file of the name unchanged. A listing
// that cannot be saved fails the run as well (`file` then empty).
MbgmReportResult WriteMbgmReport(platform::FileSystem& fs, const MbgmReportOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_MBGM_REPORT_H_
