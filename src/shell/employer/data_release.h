// "Lohndaten &freigeben": clears the lock markers an interrupted writer of
// the current employer left behind, so that its data can be written again;
// a marker whose program still runs stays.
#ifndef VODRIX_SHELL_EMPLOYER_DATA_RELEASE_H_
#define VODRIX_SHELL_EMPLOYER_DATA_RELEASE_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "store/sharing/lock_marker.h"

namespace shell {

class Program;

inline constexpr char kReleaseRequestText[] =
    "Beenden Sie bitte alle anderen tarvello-Lohn-Programme und klicken Sie dann auf OK, um "
    "die Lohn-Daten für andere Benutzer freizugeben!";
inline constexpr char kReleasedText[] = "Daten wurden freigegeben.";

// Deletes the employer's markers of payroll, address, employee, location,
// cost-centre and protocol data, in that order, under the names their
// writers create (base name and suffix cut to 13 characters), the XML
// package counter's marker and that of the booking accounts' save
// (store::kAccountOptionsMarker) and the children module's, which an
// employee's deletion takes too: each whose holder has ended, and a link
// in a marker's place (store::ReleaseMarkerFiles). A marker a running
// program holds, a folder and any other non-file stay. Then settles a
// journal of the employee, payroll, locations and children file whose
// writer has ended (store::ReleaseJournal). all_gone() when nothing stays;
// the messages name what stays and why, a failed deletion with its file
// and cause. Where an employee's deletion it finishes leaves some of his
// children or files, `left`, when given, receives a text for each
// employee (store::EmployeeFilesLeftText).
store::MarkersReleased DeleteEmployerMarkers(platform::FileSystem& fs, const std::string& base,
                                             std::vector<std::string>* left = nullptr);

// Removes the temporaries of rewrites that ended programs left in the
// folders the programs write into (platform::RemoveLeftoverTemporaries);
// those of running programs stay. Returns the failure of each removal
// that failed.
std::vector<std::string> RemoveTemporariesOfEndedPrograms(platform::FileSystem& fs);

// Settles the journals that ended programs left beside the employer's
// employee, payroll, locations and children files (store::ReleaseJournal):
// a decided deletion is finished in both files, with the employee's
// children and files, a save cut short undone. A journal of a running
// program stays without a word. The first journal that cannot be settled
// (a look or read that fails, a journal that does not fit) ends the
// settling, and it and the journals after it stay for the next access;
// returns why. What a finished deletion leaves of the employee's children
// and files goes to `left`, when given, as DeleteEmployerMarkers's.
std::optional<std::string> SettleChangesOfEndedPrograms(platform::FileSystem& fs,
                                                        const std::string& base,
                                                        std::vector<std::string>* left = nullptr);

// For each record file of the current employer that ends in an
// incomplete record (store::FindIncompleteRecordFiles): asks whether to
// cut it off and, on Yes, cuts it after keeping a copy of the whole file
// beside it, then says so (or why not). On No the file stays as it is.
void OfferToCutIncompleteRecords(Program& program);

// The menu item: the automatic backup of the current employer, the
// request to end the other programs, the deletion, the removal of the
// temporaries that ended programs left (RemoveTemporariesOfEndedPrograms),
// what stays and why and each removal that failed, kReleasedText only
// when nothing stayed and nothing failed, and, with the other programs
// ended, the offer to cut incomplete records.
void ReleasePayrollData(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_DATA_RELEASE_H_
