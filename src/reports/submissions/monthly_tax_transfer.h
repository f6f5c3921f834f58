// The second half of the monthly levy report: the transfer list of what
// goes to the tax office, the municipality and, in Vienna, the city for
// the employer levy, each with its booking proposal on request, and the
// list of accounts.
#ifndef VODRIX_REPORTS_SUBMISSIONS_MONTHLY_TAX_TRANSFER_H_
#define VODRIX_REPORTS_SUBMISSIONS_MONTHLY_TAX_TRANSFER_H_

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "reports/output/report_text_writer.h"
#include "reports/submissions/monthly_tax_figures.h"
#include "reports/submissions/monthly_tax_report.h"

namespace reports {

// Writes the transfer list at the current position. With booking
// proposals, the accounts follow the account-options rule
// (account_options.h), loaded once, so that every block prints one state
// of the set. Fails as LoadAccountOptions does, before anything is
// written.
platform::Status WriteMonthlyTaxTransfer(ReportTextWriter& out, const platform::FileSystem& data,
                                         const MonthlyTaxOptions& options,
                                         const MonthlyTaxFigures& figures);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_MONTHLY_TAX_TRANSFER_H_
