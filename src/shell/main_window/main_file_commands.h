// The main window's commands on files of the data directory: the backup
// switch, the employer's notes file, the employer's own folder and the
// report logo.
#ifndef VODRIX_SHELL_MAIN_WINDOW_MAIN_FILE_COMMANDS_H_
#define VODRIX_SHELL_MAIN_WINDOW_MAIN_FILE_COMMANDS_H_

#include <string>

namespace shell {

class Program;

inline constexpr char kAutoBackupOffQuestion[] =
    "Autobackup erhöht die Sicherheit Ihrer Daten. Wollen Sie Autobackup wirklich ausschalten?";
inline constexpr char kLogoNotice[] =
    "tarvello öffnet jetzt die Datei \"LOGO.bmp\" mit dem in Ihrer Version von Windows "
    "registrierten Programm. Wählen Sie zur Bearbeitung einen Bild-Editor (z.B. Paint) aus. "
    "Wenn Sie Hilfe zum Einfügen Ihres Firmenlogos benötigen, kontaktieren Sie uns bitte!";
inline constexpr char kLogoMissingText[] =
    "Die Datei LOGO.bmp existiert nicht. Erstellen Sie bitte eine neue Datei mit Ihrem "
    "Bildbearbeitungsprogramm.";

// base + "_Vodrix_Notizen.TXT".
std::string EmployerNotesFileName(const std::string& base);
// "meinOrdner_Vodrix_" + base.
std::string EmployerOwnFolderName(const std::string& base);

// "Autobackup ausschalten" / "Autobackup einschalten": deletes
// "stopAutoBackup.cfg" when it exists, else writes it after "Ja" to the
// question; tells the new state and sets the menu item's caption to the
// next action. A failed write or delete shows its error and changes
// nothing.
void ToggleAutoBackup(Program& program);

// "meine Notizen": creates the employer's notes file with its heading line
// when it does not exist (an existing one is never rewritten) and starts
// the text editor with it. A failed creation shows its error and starts
// nothing.
void OpenEmployerNotes(Program& program);

// "mein Ordner": creates the employer's own folder when missing, opens it
// in the file manager and puts its full path (with a trailing "/") on the
// clipboard. A failed creation shows its error and stops.
void OpenEmployerOwnFolder(Program& program);

// "LOGO (für Berichte) bearbeiten": the notice, the note when "LOGO.bmp"
// does not exist, then the file is opened with its default program all
// the same.
void EditLogo(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_MAIN_FILE_COMMANDS_H_
