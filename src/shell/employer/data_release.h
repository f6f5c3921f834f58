// "Lohndaten &freigeben": clears the lock markers an interrupted writer of
// the current employer left behind, so that its data can be written again.
#ifndef VODRIX_SHELL_EMPLOYER_DATA_RELEASE_H_
#define VODRIX_SHELL_EMPLOYER_DATA_RELEASE_H_

#include <string>

#include "platform/files/file_system.h"

namespace shell {

class Program;

inline constexpr char kReleaseRequestText[] =
    "Beenden Sie bitte alle anderen tarvello-Lohn-Programme und klicken Sie dann auf OK, um "
    "die Lohn-Daten für andere Benutzer freizugeben!";
inline constexpr char kReleasedText[] = "Daten wurden freigegeben.";

// Deletes the employer's markers of payroll, address, employee, location,
// cost-centre and protocol data, in that order, under the names their
// writers create (base name and suffix cut to 13 characters). True when
// every marker that existed is gone; a failed deletion leaves that marker
// and goes on with the next. The XML package counter's marker goes as
// well.
bool DeleteEmployerMarkers(platform::FileSystem& fs, const std::string& base);

// For each record file of the current employer that ends in an
// incomplete record (store::FindIncompleteRecordFiles): asks whether to
// cut it off and, on Yes, cuts it after keeping a copy of the whole file
// beside it, then says so (or why not). On No the file stays as it is.
void OfferToCutIncompleteRecords(Program& program);

// The menu item: the automatic backup of the current employer, the
// request to end the other programs, the deletion, kReleasedText when it
// succeeded (nothing when a marker stayed), and, with the other programs
// ended, the offer to cut incomplete records.
void ReleasePayrollData(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_DATA_RELEASE_H_
