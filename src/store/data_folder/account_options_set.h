// The account set of the booking proposals ("Kontierung"): "K_Vodrix.ini"
// with the 21 account numbers and the three note files, all in the data
// directory. The account-options program edits it; the payroll program's
// booking proposals read it (reports/account_options.h), both through
// account_set_files.h, which keeps the four files one unit.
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
  friend bool operator==(const AccountOptionsSet&, const AccountOptionsSet&) = default;
};

// The values of "edit1" to "edit21" in section "K_Vodrix" of the INI
// file's bytes (Windows-1252); empty for a missing section or key.
AccountFields AccountFieldsOf(const std::string& ini_bytes);

// The lines of a note file's bytes (Windows-1252, CR LF or LF; the line
// end after the last line makes no empty line).
std::vector<std::string> AccountNoteLinesOf(const std::string& note_bytes);

// The marker a save of the set holds (in the data directory, as the set).
// One left by a save that did not end refuses every save with
// kAccountSetLeftText until "Lohndaten freigeben" removes it.
inline constexpr char kAccountOptionsMarker[] = "K_Vodrix.SKT";
extern const char kAccountSetLeftText[];

// "Die Kontierung wurde inzwischen von einem anderen Programm gespeichert.
// ...": a window's change meets another program's change of the same
// account or note.
extern const char kAccountOptionsSavedMeanwhileText[];

// Saves the whole set as one unit (account_set_files.h): each note file as
// its lines, each followed by CR LF, in Windows-1252; the accounts into
// section "K_Vodrix" of the INI file, an empty account as "editN=",
// keeping every section, key and comment that is not ours. The save holds
// kAccountOptionsMarker, waiting for another save's as long as that takes
// (kAccountSetBeingSavedText when it does not end), and first settles
// what a killed save left. Fails with the platform's message naming the
// file, and the set stays as it was (what cannot be put back at once, the
// next save puts back; until then readers find the old set); the INI file
// existing but unreadable, or any of the four existing but not available
// (read-only, held by another program, no regular file: FileAccessText),
// fails before anything is written. `marker_left`, when given, receives
// store::MarkerLeftText where the marker could not be removed after the
// save, whatever became of it: until the payroll program's release
// removes it, every save is refused.
platform::Status SaveAccountOptionsSet(platform::FileSystem& data, const AccountOptionsSet& set,
                                       std::string* marker_left = nullptr);

// Saves what a window changed, as SaveAccountOptionsSet saves: `loaded`
// is the set as the window showed it once loaded, `edited` as it shows it
// now. Each account and note that differs between the two is written;
// every other one keeps what is stored, so that a save another program
// made since the window loaded stays. Where the other program changed an
// account or note that this window changed too, to another value, nothing
// is written and the save fails with kAccountOptionsSavedMeanwhileText.
// Returns the set as it is stored now; `marker_left` as above.
platform::Result<AccountOptionsSet> SaveAccountOptionsChanges(platform::FileSystem& data,
                                                              const AccountOptionsSet& loaded,
                                                              const AccountOptionsSet& edited,
                                                              std::string* marker_left = nullptr);

}  // namespace store

#endif  // VODRIX_STORE_DATA_FOLDER_ACCOUNT_OPTIONS_SET_H_
