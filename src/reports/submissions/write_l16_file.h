// The electronic annual wage statements: for the employees with a pay
// period that counts (store/l16_period.h) the ".LF" file in the folder
// "ELDA" that the employer transmits to the tax office, and, where the tax
// year keeps them, the social-insurance wage statements beside it, marked
// not to be sent. Both files are written while they are built, into
// temporaries that replace the earlier files only once everything went
// through: a run that is refused or fails leaves the earlier files of
// those names as they were.
#ifndef VODRIX_REPORTS_SUBMISSIONS_WRITE_L16_FILE_H_
#define VODRIX_REPORTS_SUBMISSIONS_WRITE_L16_FILE_H_

#include <cstdint>
#include <string>
#include <vector>

#include "calc/tax_year.h"
#include "platform/clock.h"
#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"
#include "store/data_folder/employer_strings.h"
#include "store/records/l16_period.h"

namespace reports {

// The question after the files were written, and the notice shown on Yes
// before the folder opens (none in the current year).
std::string L16OpenFolderQuestion(const calc::TaxYear& year);
std::string L16OpenFolderNotice(const calc::TaxYear& year);

struct L16FileOptions {
  std::string base;               // EmployerBaseName
  std::string extension = "ABR";  // of the payroll file
  store::L16Span span;            // months, days, year, foreign activity
  std::int32_t pers_nr = 0;       // 0 = all employees
  // The inputs as the options window holds them, for the file names.
  std::string year_text;
  std::string from_month_text;
  std::string to_month_text;
  std::string pers_nr_text;
  std::string kind_text;           // LohnzettelSatzartComboBox
  bool test_data = false;          // ELDATestDatenCheckBox
  std::string sv_from_month_text;  // SVvonEdit
  std::string sv_to_month_text;    // SVbisEdit
  const calc::TaxYear* tax_year = nullptr;
  store::EmployerStrings employer;
  std::string version_text;  // ProgramVersionText
  std::string session_date;  // SessionDateStamp
  platform::DateTime now;    // the moment of the run
};

// The names in the folder "ELDA": base, "_DN" + pers_nr_text unless it is
// empty or "0", the year text, both months with two digits, "Ausland" for
// the foreign activity, "_STO" or "_FI" by the kind, then ".LF"; the SV
// wage statements end in "_nicht_senden.BG" instead.
std::string L16FileName(const L16FileOptions& options);
std::string SvWageStatementFileName(const L16FileOptions& options);

// Told when no employee gets a statement: no file is written.
extern const char kL16NothingToReportText[];

struct [[nodiscard]] L16FileOutcome {
  // kDone: the files were written, or none had a statement to hold
  // (kL16NothingToReportText; no file written, `files` empty). kInUse:
  // the payroll or employee file
  // failed the availability test. kFailed: a damaged file, a value that
  // does not fit its field, or a failed write. The messages say which.
  ReportOutcome report;
  std::vector<std::string> files;  // written, as "ELDA/" + name
};

// Writes the files. The file base + ".ELZ" is emptied in every run; nothing
// reads it. A missing children file leaves the child blocks blank; one
// that is there but cannot be read (held by another program, a folder or
// pipe in its place) refuses the run with its message, and a damaged one
// fails like the other files.
L16FileOutcome WriteL16File(platform::FileSystem& fs, const L16FileOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_WRITE_L16_FILE_H_
