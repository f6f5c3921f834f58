/*
 * Decides which account numbers the reports print. When all five set files can be read in the data
 * directory, the 21 accounts come from section "K_Vodrix" of the ini file in the program
 * directory; otherwise they come from a built-in table. The note files are copied into a report
 * from the data directory after conversion from code page 1252.
 */
#include "reports/account_options.h"

#include "platform/cp1252.h"
#include "platform/ini_file.h"

namespace reports {
namespace {

constexpr char kIniFileName[] = "K_Vodrix.ini";
constexpr char kIniSection[] = "K_Vodrix";

// In the order of the availability test.
constexpr const char* kSetFiles[] = {kIniFileName, "Grendak.exe", "K_LG.txt", "K_LDDK.txt",
                                     "K_BN.txt"};

// Entry i serves key "edit" i+1, the AccountKey with value i+1, so the order must follow that
// enum.
constexpr const char* kBuiltInAccounts[kAccountKeyCount] = {
    "6610", "3680", "6615", "3680", "6620", "3645", "6600", "3645", "6000", "3695", "3690",
    "7370", "2400", "3xxx", "2xxx", "3670", "3695", "6500", "6562", "6570", "3600"};

platform::IniFile ReadIni(const std::filesystem::path& program_dir) {
  const platform::LocalFileSystem program_files(program_dir);
  auto bytes = program_files.Read(kIniFileName);
  // A missing ini gives an empty file, for which every ReadString returns its default.
  if (!bytes) return {};
  return platform::IniFile::Parse(platform::FromCp1252(*bytes));
}

}  // namespace

AccountOptions BuiltInAccounts() {
  AccountOptions options;
  for (int i = 0; i < kAccountKeyCount; ++i) options.accounts[i] = kBuiltInAccounts[i];
  return options;
}

bool AccountOptionsSetAvailable(const platform::FileSystem& data) {
  for (const char* name : kSetFiles) {
    // The test stops at the first file that cannot be read.
    if (!data.CanRead(name)) return false;
  }
  return true;
}

AccountOptions LoadAccountOptions(const platform::FileSystem& data,
                                  const std::filesystem::path& program_dir) {
  if (!AccountOptionsSetAvailable(data)) return BuiltInAccounts();
  // The set is tested in the data directory, but the ini is read from program_dir; from_set stays
  // true even when that read finds nothing.
  const platform::IniFile ini = ReadIni(program_dir);
  AccountOptions options;
  options.from_set = true;
  for (int i = 0; i < kAccountKeyCount; ++i) {
    // Index 0 reads "edit1" and index 20 reads "edit21".
    options.accounts[i] = ini.ReadString(kIniSection, "edit" + std::to_string(i + 1), "");
  }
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
  // A missing note is no error: the report gets a line naming it and goes on.
  if (!data.CanRead(name)) {
    out.Line(name + " nicht gefunden");
    return platform::Status::Ok();
  }
  auto bytes = data.Read(name);
  // A read failure after the test passed returns its status before anything is written.
  if (!bytes) return bytes.status();
  out.Text(platform::FromCp1252(*bytes)).EndLine();
  return platform::Status::Ok();
}

}  // namespace reports
