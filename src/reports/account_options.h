// The account numbers of the booking proposals ("Kontierung"), one rule
// for every report that prints them: the accounts kept by the
// account-options program when its whole set of files is reachable,
// otherwise the accounts built into the reports; and the copy of the
// set's note file that a report prints as its account list.
#ifndef VODRIX_REPORTS_ACCOUNT_OPTIONS_H_
#define VODRIX_REPORTS_ACCOUNT_OPTIONS_H_

#include <array>
#include <filesystem>
#include <string>

#include "platform/file_system.h"
#include "platform/result.h"
#include "reports/report_text_writer.h"

namespace reports {

// The keys "edit1" to "edit21" of section "K_Vodrix" in "K_Vodrix.ini".
enum class AccountKey {
  kDbDebit = 1,
  kDbCredit,
  kDzDebit,
  kDzCredit,
  kDgaDebit,
  kDgaCredit,
  kMunicipalTaxDebit,
  kMunicipalTaxCredit,
  kGrossPayDebit,
  kSocialInsuranceCredit,
  kWageTaxCredit,
  kExpenseRefundDebit,
  kAdvanceCredit,
  kGarnishmentCredit,
  kWithheldContributionsCredit,
  kPayoutCredit,
  kEmployeeShareDebit,
  kEmployerShareDebit,
  kProvisionContributionsDebit,
  kServiceFeesDebit,
  kSocialInsuranceLiabilitiesCredit,
};
inline constexpr int kAccountKeyCount = 21;

// The note files of the set, each the account list of one report.
enum class AccountNote {
  kMonthlyTax,     // "K_LDDK.TXT": wage tax, DB, DZ and municipal tax
  kBookingList,    // "K_LG.TXT": booking list of the pay-period run
  kContributions,  // "K_BN.TXT": monthly contribution-basis report
};

struct AccountOptions {
  // Whether the accounts come from the set; the report then prints the
  // note file as its account list, otherwise its own built-in list.
  bool from_set = false;
  std::array<std::string, kAccountKeyCount> accounts;  // "edit1" first

  const std::string& Account(AccountKey key) const { return accounts[static_cast<int>(key) - 1]; }
};

// The accounts the reports print without the set ("3xxx" and "2xxx" name
// only the account class).
AccountOptions BuiltInAccounts();

// Whether the set is reachable: "K_Vodrix.ini", "Grendak.exe", "K_LG.txt",
// "K_LDDK.txt" and "K_BN.txt" all exist in the data directory and can be
// opened for reading. Makes the test afresh on every call.
bool AccountOptionsSetAvailable(const platform::FileSystem& data);

// The accounts of a report block: with the set reachable, the values of
// "K_Vodrix.ini" in `program_dir` (the directory of the running program;
// a missing file or key gives an empty account, printed as nothing);
// otherwise BuiltInAccounts(). Never fails.
AccountOptions LoadAccountOptions(const platform::FileSystem& data,
                                  const std::filesystem::path& program_dir);

// The note file's name as reports print it ("K_LG.TXT").
const char* AccountNoteName(AccountNote note);

// Writes the note file from the data directory into the report as it
// stands, line ends included, and ends the current line; when the file
// cannot be opened for reading, the line "K_LG.TXT nicht gefunden" (with
// its own name). Fails with the platform's message when reading fails
// after the test passed; nothing is written then.
platform::Status WriteAccountNote(ReportTextWriter& out, const platform::FileSystem& data,
                                  AccountNote note);

}  // namespace reports

#endif  // VODRIX_REPORTS_ACCOUNT_OPTIONS_H_
