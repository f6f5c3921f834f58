/*
 * Checks the column layout of the booking proposal with the built-in accounts and with accounts
 * read from a configured K_Vodrix.ini. Every proposal line that carries a "/" must have it at
 * index 81 and a digit at index 44, where the amount ends. The expense-refund line must name the
 * account that belongs to each case.
 */
#include "reports/pay/booking_list.h"

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/text/cp1252.h"
#include "reports/dispatch/account_options.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using testing_support::TempDataDir;

// The lines of the proposal, from its heading to the double rule, as
// Windows-1252 bytes, so that an index is a column.
std::vector<std::string> ProposalLines(const ReportTextWriter& out) {
  const std::string bytes = out.Bytes();
  std::vector<std::string> lines;
  bool inside = false;
  // Lines are split at "\r\n"; collecting starts at the first line containing
  // "Kontierungsvorschlag".
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = bytes.find("\r\n", at);
    const std::string line = bytes.substr(at, end - at);
    at = end + 2;
    if (line.find("Kontierungsvorschlag") != std::string::npos) inside = true;
    if (!inside) continue;
    lines.push_back(line);
    // Collecting stops after a line of 97 "=", which is kept as the last line.
    if (line == std::string(97, '=')) break;
  }
  return lines;
}

TEST(BookingListTest, ProposalPutsEverySlashInColumn82WithFourCharacterAccounts) {
  BookingSums sums;
  store::PayrollRecord pay = testing_support::SamplePayroll(1, 3, 2020);
  // 1234567.891 prints as "1234567.89"; after "Spesenersatz:" and 22 blanks it ends at index 44,
  // and 31 blanks plus "4012 " put the "/" at index 81. The advance is negative, so a line with a
  // minus sign is checked too.
  pay.spesenersatz = 1234567.891;
  pay.vorschuss = -25;
  ASSERT_TRUE(sums.Add(pay));

  TempDataDir built_in;
  TempDataDir configured;
  // The empty files and the ini make the second case read its accounts from the set, where edit12
  // gives 4012.
  for (const char* name : {"Grendak", "K_LG.txt", "K_LDDK.txt", "K_BN.txt"}) {
    configured.Write(name, "");
  }
  // Key N maps to account 4000 + N, four digits like the built-in accounts.
  std::string ini = "[K_Vodrix]\r\n";
  for (int key = 1; key <= kAccountKeyCount; ++key) {
    ini += "edit" + std::to_string(key) + "=" + std::to_string(4000 + key) + "\r\n";
  }
  configured.Write("K_Vodrix.ini", ini);

  const struct {
    TempDataDir* dir;
    const char* expense_account;  // "edit12"
  } cases[] = {{&built_in, "7370"}, {&configured, "4012"}};
  for (const auto& [dir, expense_account] : cases) {
    BookingListOptions options;
    options.month = 3;
    options.year = 2020;
    options.program_dir = dir->path();
    ReportTextWriter out;
    ASSERT_TRUE(WriteBookingList(out, dir->fs(), options, sums));
    const std::vector<std::string> lines = ProposalLines(out);
    ASSERT_EQ(lines.size(), 15u);
    int slashes = 0;
    for (const std::string& line : lines) {
      if (line.find('/') == std::string::npos) continue;
      ++slashes;
      EXPECT_EQ(line.find('/'), 81u) << line;
      EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(line[44])))
          << "amount ends in column 45: " << line;
    }
    // Eight lines match the eight cases of ProposalLineEnd that name an account.
    EXPECT_EQ(slashes, 8);
    EXPECT_EQ(lines[8], "Spesenersatz:" + std::string(22, ' ') + "1234567.89" +
                            std::string(31, ' ') + expense_account + " / ");
  }
}

}  // namespace
}  // namespace reports
