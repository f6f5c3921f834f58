// The account numbers of the booking proposals ("Kontierung"), one rule
// for every report that prints them: the accounts kept by the
// account-options program when that program is installed and its whole
// set of files is reachable in the data directory, otherwise the
// accounts built into the reports; and the copy of the set's note file
// that a report prints as its account list. A report loads the set once
// and prints accounts and notes of that one state of it.
#ifndef VODRIX_REPORTS_DISPATCH_ACCOUNT_OPTIONS_H_
#define VODRIX_REPORTS_DISPATCH_ACCOUNT_OPTIONS_H_

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "reports/output/report_text_writer.h"
#include "store/data_folder/account_options_set.h"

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
inline constexpr int kAccountKeyCount = store::kAccountFieldCount;

// The note files of the set, each the account list of one report.
using store::AccountNote;

struct AccountOptions {
  // Whether the accounts come from the set; the report then prints the
  // note file as its account list, otherwise its own built-in list.
  bool from_set = false;
  std::array<std::string, kAccountKeyCount> accounts;  // "edit1" first
  // The note files (Windows-1252) of the same state as the accounts, in
  // AccountNote order; nothing without the set.
  std::array<std::optional<std::string>, store::kAccountNoteCount> notes;

  const std::string& Account(AccountKey key) const { return accounts[static_cast<int>(key) - 1]; }
};

// The accounts the reports print without the set ("3xxx" and "2xxx" name
// only the account class).
AccountOptions BuiltInAccounts();

// Whether the set is reachable, tested in this order: "K_Vodrix.ini" in
// the data directory, the program "Grendak" in `program_dir` (the folder
// of the running program, where the programs are installed), "K_LG.txt",
// "K_LDDK.txt" and "K_BN.txt" in the data directory; each data file must
// exist and be open for reading. Makes the test afresh on every call.
bool AccountOptionsSetAvailable(const platform::FileSystem& data,
                                const std::filesystem::path& program_dir);

// The accounts of a report: with the set reachable, the values of
// "K_Vodrix.ini" in the data directory (a missing key gives an empty
// account, printed as nothing) and the note files, all of one state of
// the set, as before or as after another program's save of it
// (store::ReadAccountSetFiles); otherwise BuiltInAccounts(). A file that
// passed the test but cannot be read gives empty accounts (the INI file)
// or no note. Fails as store::ReadAccountSetFiles does.
platform::Result<AccountOptions> LoadAccountOptions(const platform::FileSystem& data,
                                                    const std::filesystem::path& program_dir);

// The note file's name as reports print it ("K_LG.TXT").
const char* AccountNoteName(AccountNote note);

// Writes the note file as loaded with the accounts into the report, line
// ends included, and ends the current line; without it, the line
// "K_LG.TXT nicht gefunden" (with its own name).
void WriteAccountNote(ReportTextWriter& out, const AccountOptions& accounts, AccountNote note);

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_ACCOUNT_OPTIONS_H_
