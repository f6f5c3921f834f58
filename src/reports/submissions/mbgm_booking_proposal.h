// The booking proposal at the end of the mBGM listing
// ("Kontierungsvorschlag SV-Beiträge"): the accounts of the employee and
// employer shares, the staff-provision contributions, the service fees and
// the liability towards the social insurance, without amounts (they stand
// in the listing's totals just above).
#ifndef VODRIX_REPORTS_SUBMISSIONS_MBGM_BOOKING_PROPOSAL_H_
#define VODRIX_REPORTS_SUBMISSIONS_MBGM_BOOKING_PROPOSAL_H_

#include <filesystem>

#include "platform/files/file_system.h"
#include "platform/result.h"
#include "reports/output/report_text_writer.h"

namespace reports {

// Appends the proposal. With the account set reachable (account_options.h)
// its accounts "edit17" to "edit21" and then the copy of "K_BN.TXT" (or
// "K_BN.TXT nicht gefunden"); otherwise the built-in accounts 3695, 6500,
// 6562, 6570 / 3600 and no account list. Fails as LoadAccountOptions does,
// before anything is appended.
platform::Status WriteMbgmBookingProposal(ReportTextWriter& out, const platform::FileSystem& data,
                                          const std::filesystem::path& program_dir);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_MBGM_BOOKING_PROPOSAL_H_
