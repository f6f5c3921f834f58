// The account set of the booking proposals ("Kontierung"): "K_Vodrix.ini"
// with the 21 account numbers and the three note files, all in the data
// directory. The account-options program edits it; the payroll program's
// booking proposals read it (reports/account_options.h).
#ifndef VODRIX_STORE_DATA_FOLDER_ACCOUNT_OPTIONS_SET_H_
#define VODRIX_STORE_DATA_FOLDER_ACCOUNT_OPTIONS_SET_H_

#include <array>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace store {

inline constexpr char kAccountIniFileName[] = "K_Vodrix.ini";
inline constexpr char kAccountIniSection[] = "K_Vodrix";
// The program that keeps the set; the set counts only where it is
// installed.
inline constexpr char kAccountOptionsProgram[] = "Grendak";
inline constexpr int kAccountFieldCount = 21;

// The note files, one per group of accounts, in the order of the groups.
enum class AccountNote {
  kMonthlyTax,     // "K_LDDK.txt": wage tax, DB, DZ and municipal tax
  kBookingList,    // "K_LG.txt": booking list of the pay-period run
  kContributions,  // "K_BN.txt": monthly contribution-basis report
};
inline constexpr int kAccountNoteCount = 3;

// The note file's name as the set's writer creates it ("K_LDDK.txt").
const char* AccountNoteFileName(AccountNote note);
// The INI key of account `number` (1 to 21): "edit" + number.
std::string AccountFieldKey(int number);

using AccountFields = std::array<std::string, kAccountFieldCount>;  // "edit1" first

struct AccountOptionsSet {
  AccountFields accounts;
  // The lines of each note file, in AccountNote order.
  std::array<std::vector<std::string>, kAccountNoteCount> notes;
};

// The values of "edit1" to "edit21" in section "K_Vodrix"; empty for a
// missing file, section or key. Fails with the platform's message when
// the file exists but cannot be read.
platform::Result<AccountFields> ReadAccountFields(const platform::FileSystem& data);

// The lines of the note file (Windows-1252, CR LF or LF; the line end
// after the last line makes no empty line); none for a missing file.
// Fails with the platform's message when it exists but cannot be read.
platform::Result<std::vector<std::string>> ReadAccountNoteLines(const platform::FileSystem& data,
                                                                AccountNote note);

// Writes the whole set: each note file as its lines, each followed by
// CR LF, in Windows-1252; then the accounts into section "K_Vodrix" of
// the INI file, an empty account as "editN=", keeping every section, key
// and comment that is not ours. All four files are first written beside
// their targets and only then put in place, so a failed write leaves the
// old files as they were. Fails with the platform's message naming the
// file; the INI file existing but unreadable, or any of the four existing
// but not available (read-only, held by another program, no regular file:
// FileAccessText), fails before anything is written.
platform::Status SaveAccountOptionsSet(platform::FileSystem& data, const AccountOptionsSet& set);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_ACCOUNT_OPTIONS_SET_H_
