// PrintMonthlyTaxReport: "LOHNSTEUER, DB, DZ, KOMMUNALSTEUER", what one
// month's pay owes the tax office and the municipality: every employee's
// pay figures of the month, their totals, the payroll sums and bases of
// the employer levies, then the transfer list with DB, DZ, wage tax,
// municipal tax and the Vienna levy (DGA), their booking proposal and the
// list of accounts.
#ifndef VODRIX_REPORTS_SUBMISSIONS_MONTHLY_TAX_REPORT_H_
#define VODRIX_REPORTS_SUBMISSIONS_MONTHLY_TAX_REPORT_H_

#include <filesystem>
#include <string>

#include "platform/files/file_system.h"
#include "reports/dispatch/report_dispatch_routines.h"
#include "reports/dispatch/report_request.h"
#include "store/data_folder/employer_strings.h"

namespace reports {

// The previous-year program prints the sums and bases in its own words
// and has no switch for the allowance.
enum class MonthlyTaxLayout { kCurrent, kPreviousYear };

struct MonthlyTaxOptions {
  ReportRequest request;  // one month (from_month); pers_nr is not read
  // KostenstelleEdit as cleaned, and its number. A cost centre counts as
  // given when the text is not empty and the number is above 0: the
  // report then takes that cost centre's periods only, without the
  // allowance, and says it is for calculation only. "0" is the whole
  // company.
  std::string cost_centre_text;
  int cost_centre = 0;
  MonthlyTaxRates rates;           // percent; the Vienna levy inputs
  bool vienna_levy = false;        // DGACheckBox: the DGA block of the transfer list
  bool without_allowance = false;  // ohneFreibetragCB (current layout only)
  bool booking_accounts = false;   // KontierungCheckBox
  store::EmployerStrings employer;
  MonthlyTaxLayout layout = MonthlyTaxLayout::kCurrent;
  long double vienna_levy_threshold = 0;  // of the program's tax year
  std::filesystem::path program_dir;      // where "Grendak" is installed
};

// Whether the options name a cost centre, as MonthlyTaxOptions says.
bool CostCentreGiven(const MonthlyTaxOptions& options);

// "DB, DZ und Kommunalsteuersätze dürfen nicht < 0 sein!"
extern const char kNegativeLevyRateText[];

// Whether the DB, DZ or municipal-tax rate is below 0 (0 is taken).
bool AnyLevyRateNegative(const MonthlyTaxRates& rates);

// Rewrites the report text file. Each employee once (the last record of a
// personnel number), in file order, with each of its pay periods of the
// month once (the last record of a key; main and partial payrolls alike).
// Whether a period is free of DB and DZ is its own stored flag.
// A DB, DZ or municipal-tax rate below 0: kRefused with
// kNegativeLevyRateText, and the report file is left empty. A record file
// in use: kInUse with its in-use message; a damaged file: kFailed with its
// reason; the report file is then left empty. A note file that cannot be
// read after its test passed, or a failed write: kFailed with the reason.
ReportOutcome PrintMonthlyTaxReport(platform::FileSystem& fs, const MonthlyTaxOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_MONTHLY_TAX_REPORT_H_
