// The steps that follow a change of the current employer, shared by the
// employer window's creation and selection and by the main window: each
// acts on the program's current employer and shows its own failure, so
// the caller simply goes on.
#ifndef VODRIX_SHELL_EMPLOYER_EMPLOYER_SESSION_H_
#define VODRIX_SHELL_EMPLOYER_EMPLOYER_SESSION_H_

#include <string>

namespace shell {

class Program;

// Makes `base` the current employer, writes it to "Dezuvir.LOA" and shows
// it in the main window's employer label.
void SetCurrentEmployer(Program& program, const std::string& base);
// Writes the settings in memory to "Dezuvir.LOA" with the current employer
// as the last one.
void SaveProgramSettings(Program& program);
// Creates the documents folder of the current employer when missing.
void EnsureDocumentsFolder(Program& program);
// Appends a protocol entry for the current employer under its ".SDP"
// marker (app::ProtocolAction): false when it failed (and was shown).
bool ProtocolAction(Program& program, const std::string& action);
// Removes the current employer's protocol entries older than one year,
// naming a failure and a marker that stays after the purge.
void PurgeCurrentProtocol(Program& program);
// What the wait window says while the automatic backup runs.
inline constexpr char kBackupWaitText[] = "Die automatische Datensicherung wird erstellt ...";
// The automatic backup of the current employer, off the window's thread
// behind the wait window.
void BackupCurrentEmployer(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_EMPLOYER_SESSION_H_
