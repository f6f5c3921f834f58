// The booking list "BUCHUNGSLISTE LOHN- / GEHALTSABRECHNUNG", the second
// page of the transfer list: one month's pay periods summed by social
// status, optionally with the wage components and wage-type codes, then
// the month totals with the booking proposal and, on request, the list of
// accounts.
#ifndef VODRIX_REPORTS_PAY_BOOKING_LIST_H_
#define VODRIX_REPORTS_PAY_BOOKING_LIST_H_

#include <filesystem>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "reports/output/report_text_writer.h"
#include "reports/pay/booking_sums.h"
#include "store/data_folder/employer_strings.h"

namespace reports {

struct BookingListOptions {
  store::EmployerStrings employer;
  int month = 0;
  int year = 0;
  int cost_centre = 0;                // 0 = all
  bool wage_type_details = false;     // "Lohnarten im Detail"
  bool booking_accounts = false;      // "Kontierungsvorschlag mit Konten"
  std::filesystem::path program_dir;  // where "Grendak" is installed
};

// Writes the booking list of `sums` at the current position. The accounts
// follow the account-options rule (account_options.h), loaded once, so
// that the proposal and the account list print one state of the set.
// Fails as LoadAccountOptions does, before anything is written.
platform::Status WriteBookingList(ReportTextWriter& out, const platform::FileSystem& data,
                                  const BookingListOptions& options, const BookingSums& sums);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_BOOKING_LIST_H_
