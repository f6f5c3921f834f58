// PrintTransferList: the two reports of one pay month written in one pass
// over the employee and payroll files: the transfer list
// ("ÜBERWEISUNGSLISTE LOHN- / GEHALTSABRECHNUNG", the payee and payout of
// every pay period, the payout sums by whether an IBAN is stored, then the
// booking list on a new page) or the confirmation of work and wages for
// one employee ("ARBEITS- UND LOHNBESTÄTIGUNG").
#ifndef VODRIX_REPORTS_PAY_TRANSFER_LIST_H_
#define VODRIX_REPORTS_PAY_TRANSFER_LIST_H_

#include <filesystem>

#include "platform/files/file_system.h"
#include "reports/dispatch/report_request.h"
#include "store/data_folder/employer_strings.h"

namespace reports {

enum class TransferListMode {
  kTransferList = 0,  // "Überweisungsliste Lohn- / Gehaltsabrechnung"
  kConfirmation = 1,  // "Arbeits- und Lohnbestätigung"
};

struct TransferListOptions {
  ReportRequest request;  // one month: a to-month that differs is ignored
  int cost_centre = 0;    // KostenstelleEdit; 0 = all cost centres
  TransferListMode mode = TransferListMode::kTransferList;
  bool wage_type_details = false;  // LohnartenDetailCheckBox, booking list
  bool booking_accounts = false;   // KontierungCheckBox, booking list
  store::EmployerStrings employer;
  // The running program's directory, where "K_Vodrix.ini" is read.
  std::filesystem::path program_dir;
};

// "Dieser Bericht wird für einen Abrechnungsmonat erstellt!"
extern const char kOneMonthReportText[];

// Rewrites the report text file. Takes the pay periods of the from-month
// (each period once: the last record of a key) of every employee or of
// request.pers_nr, in employee file order and then file order, with the
// cost centre when one is given; a different to-month puts
// kOneMonthReportText first among the messages.
// A record file in use: kInUse with its in-use message, and a damaged
// file: kFailed with its reason; the report is then left empty, so that no
// sums are shown. A wage-type slot that holds no number, a note file that
// cannot be read or a failed write: kFailed with the reason (the report
// keeps what was written before).
ReportOutcome PrintTransferList(platform::FileSystem& fs, const TransferListOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_PAY_TRANSFER_LIST_H_
