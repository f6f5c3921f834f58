/*
 * Chooses between the account-options set and the built-in accounts, and loads the one chosen.
 * AccountOptionsSetAvailable checks the program and the set's files. LoadAccountOptions repeats
 * that check, then reads the set through store::ReadAccountSetFiles. It falls back to
 * BuiltInAccounts when the check fails or when a file comes back with neither bytes nor a failure.
 * WriteAccountNote prints a note from the loaded options, so a report's notes belong to the same
 * read as its accounts.
 */
#include "reports/dispatch/account_options.h"

#include "platform/text/cp1252.h"
#include "store/data_folder/account_set_files.h"

namespace reports {
namespace {

// The data files after the program, in the order of the availability test.
constexpr AccountNote kNotesInTestOrder[] = {AccountNote::kBookingList, AccountNote::kMonthlyTax,
                                             AccountNote::kContributions};

// Indexed like AccountOptions::accounts, so entry 0 is key 1: Account(kGrossPayDebit), key 9,
// reads entry 8, "6000".
constexpr const char* kBuiltInAccounts[kAccountKeyCount] = {
    "6610", "3680", "6615", "3680", "6620", "3645", "6600", "3645", "6000", "3695", "3690",
    "7370", "2400", "3xxx", "2xxx", "3670", "3695", "6500", "6562", "6570", "3600"};

}  // namespace

AccountOptions BuiltInAccounts() {
  AccountOptions options;
  for (int i = 0; i < kAccountKeyCount; ++i) options.accounts[i] = kBuiltInAccounts[i];
  return options;
}

bool AccountOptionsSetAvailable(const platform::FileSystem& data,
                                const std::filesystem::path& program_dir) {
  if (!data.CanRead(store::kAccountIniFileName)) return false;
  if (!platform::LocalFileSystem(program_dir).Exists(store::kAccountOptionsProgram)) return false;
  for (AccountNote note : kNotesInTestOrder) {
    if (!data.CanRead(store::AccountNoteFileName(note))) return false;
  }
  return true;
}

platform::Result<AccountOptions> LoadAccountOptions(const platform::FileSystem& data,
                                                    const std::filesystem::path& program_dir) {
  // The check comes before any read, so a set that cannot be reached is never read and from_set
  // stays false.
  if (!AccountOptionsSetAvailable(data, program_dir)) return BuiltInAccounts();
  auto files = store::ReadAccountSetFiles(data);
  if (!files) return files.status();
  AccountOptions options;
  for (const store::AccountSetFile& file : *files) {
    // Removed since the test: the set is incomplete after all.
    if (!file.bytes && file.failure.empty()) return BuiltInAccounts();
  }
  // A file unreadable although its test passed prints as the rule says:
  // the accounts as nothing, a note file as not found.
  options.from_set = true;
  options.accounts =
      store::AccountFieldsOf((*files)[store::kAccountSetIniIndex].bytes.value_or(""));
  // The notes are taken from the first kAccountNoteCount entries of the read files, in index
  // order. An entry without bytes stays an absent note, which WriteAccountNote prints as not
  // found.
  for (int i = 0; i < store::kAccountNoteCount; ++i) options.notes[i] = (*files)[i].bytes;
  return options;
}

const char* AccountNoteName(AccountNote note) {
  switch (note) {
    case AccountNote::kMonthlyTax:
      return "K_LDDK.TXT";
    case AccountNote::kBookingList:
      return "K_LG.TXT";
    case AccountNote::kContributions:
      return "K_BN.TXT";
  }
  return "";
}

void WriteAccountNote(ReportTextWriter& out, const AccountOptions& accounts, AccountNote note) {
  const std::optional<std::string>& bytes = accounts.notes[static_cast<int>(note)];
  if (!bytes) {
    out.Line(std::string(AccountNoteName(note)) + " nicht gefunden");
    return;
  }
  out.TextLines(platform::FromCp1252(*bytes)).EndLine();
}

}  // namespace reports
