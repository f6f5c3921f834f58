// The printed listing of the mBGM package: the package records, each
// insured person with its tariff records, settlement bases and positions,
// the totals by share and the package end, one labelled line per field.
// Amounts are shown through ReportNumberColumn (decimal ","), so the
// "Export für Excel" mode puts its column separators in front of them.
#ifndef VODRIX_REPORTS_SUBMISSIONS_MBGM_LISTING_H_
#define VODRIX_REPORTS_SUBMISSIONS_MBGM_LISTING_H_

#include <string>

#include "elda/mbgm_package.h"
#include "reports/output/report_text_writer.h"
#include "store/data_folder/employer_strings.h"
#include "store/records/payroll_record.h"

namespace reports {

// The shares the listing totals besides the package total, summed over the
// pay periods the package reports (none in a cancellation).
struct MbgmListingSums {
  long double employee_shares = 0;  // the employees' social-insurance deductions
  long double provision = 0;        // staff-provision contributions and surcharges
  long double service_fees = 0;

  // What a pay period adds, worked out apart from the sums (on another
  // thread) and added in the order of the periods.
  struct Share {
    long double employee_share;
    long double provision;
    long double service_fee;
  };
  static Share ShareOf(const store::PayrollRecord& pay);

  void Add(const store::PayrollRecord& pay) { Add(ShareOf(pay)); }
  void Add(const Share& share);
};

struct MbgmListingOptions {
  store::EmployerStrings employer;
  std::string base;  // EmployerBaseName
  int month = 0;
  int year = 0;
  // The cost centre the run is limited to (0: none) and its text as typed.
  int cost_centre = 0;
  std::string cost_centre_text;
  bool excel_export = false;
};

// Appends the listing from its title to the package end with its totals;
// the booking proposal follows separately.
void WriteMbgmListing(ReportTextWriter& out, const MbgmListingOptions& options,
                      const elda::MbgmPackage& package, const MbgmListingSums& sums);

// The listing in steps, for a writer that never holds the package whole:
// the title and the package start (Head), an insured person's part
// (Employee, in the package's order), the package end with its totals
// (End); WriteMbgmListing writes the three in a row.
void WriteMbgmListingHead(ReportTextWriter& out, const MbgmListingOptions& options,
                          const elda::MbgmPackage& package);
void WriteMbgmListingEmployee(ReportTextWriter& out, const MbgmListingOptions& options,
                              const elda::MbgmInsuredPersonRecord& g);
void WriteMbgmListingEnd(ReportTextWriter& out, const MbgmListingOptions& options,
                         const elda::MbgmPackage& package, const MbgmListingSums& sums);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_MBGM_LISTING_H_
