#include "reports/dispatch/account_options.h"

#include "platform/text/cp1252.h"

namespace reports {
namespace {

// The data files after the program, in the order of the availability test.
constexpr AccountNote kNotesInTestOrder[] = {AccountNote::kBookingList, AccountNote::kMonthlyTax,
                                             AccountNote::kContributions};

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

AccountOptions LoadAccountOptions(const platform::FileSystem& data,
                                  const std::filesystem::path& program_dir) {
  if (!AccountOptionsSetAvailable(data, program_dir)) return BuiltInAccounts();
  AccountOptions options;
  options.from_set = true;
  // Unreadable after the test passed: the accounts print as nothing.
  if (auto fields = store::ReadAccountFields(data)) options.accounts = *fields;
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

platform::Status WriteAccountNote(ReportTextWriter& out, const platform::FileSystem& data,
                                  AccountNote note) {
  const std::string name = AccountNoteName(note);
  if (!data.CanRead(name)) {
    out.Line(name + " nicht gefunden");
    return platform::Status::Ok();
  }
  auto bytes = data.Read(name);
  if (!bytes) return bytes.status();
  out.TextLines(platform::FromCp1252(*bytes)).EndLine();
  return platform::Status::Ok();
}

}  // namespace reports
