/*
 * Appends the social-insurance booking proposal. It loads the account set first, so a load failure
 * returns before any line is written. It then prints either the built-in account numbers or the
 * configured ones, followed by the account note.
 */
#include "reports/submissions/mbgm_booking_proposal.h"

#include <string>

#include "reports/dispatch/account_options.h"

namespace reports {
namespace {

const std::string kRule(36, '-');

}  // namespace

platform::Status WriteMbgmBookingProposal(ReportTextWriter& out, const platform::FileSystem& data,
                                          const std::filesystem::path& program_dir) {
  const auto loaded = LoadAccountOptions(data, program_dir);
  if (!loaded) return loaded.status();
  const AccountOptions& accounts = *loaded;
  out.Line().Line("Kontierungsvorschlag SV-Beiträge:").Line(kRule);
  if (!accounts.from_set) {
    out.Line(" Dienstnehmeranteil     3695 /      ");
    out.Line(" Dienstgeberanteil      6500 /      ");
    out.Line(" MV-Beiträge            6562 /      ");
    out.Line(" Service-Entgelte       6570 /      ");
    out.Line(" Verbindlichkeiten SV        / 3600 ");
    out.Line(kRule);
    return platform::Status::Ok();
  }
  // The labels carry their own padding, so a configured account starts in the same column as a
  // built-in number, with the slash after it.
  const auto debit = [&](const char* label, AccountKey key) {
    out.Line(std::string(label) + accounts.Account(key) + " /      ");
  };
  debit(" Dienstnehmeranteil     ", AccountKey::kEmployeeShareDebit);
  debit(" Dienstgeberanteil      ", AccountKey::kEmployerShareDebit);
  debit(" MV-Beiträge            ", AccountKey::kProvisionContributionsDebit);
  debit(" Service-Entgelte       ", AccountKey::kServiceFeesDebit);
  out.Line(" Verbindlichkeiten SV        / " +
           accounts.Account(AccountKey::kSocialInsuranceLiabilitiesCredit));
  out.Line(kRule);
  // Only the configured branch appends the account note.
  WriteAccountNote(out, accounts, AccountNote::kContributions);
  return platform::Status::Ok();
}

}  // namespace reports
