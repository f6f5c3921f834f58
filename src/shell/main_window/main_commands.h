// The main window's commands that open its windows or tell something: the
// employee window, the password change, the protocol export, the data
// directory in the file manager, the information messages, the update
// order by mail, and handing folder paths to the clipboard.
#ifndef VODRIX_SHELL_MAIN_WINDOW_MAIN_COMMANDS_H_
#define VODRIX_SHELL_MAIN_WINDOW_MAIN_COMMANDS_H_

#include <string>

namespace shell {

class Program;

inline constexpr char kDemoTipText[] =
    "Tipp: Für Ihre Lohndaten legen Sie bitte einen neuen Dienstgeber an (im Hauptmenü: "
    "Datei / Dienstgeber auswählen). Derzeit ist der DEMO-Dienstgeber geöffnet.";
inline constexpr char kEldaHelpText[] =
    "Wählen Sie bitte im folgenden Fenster das Video >> elektronische Übermittlung ...";

// "Dienstnehmer und &Abrechnung": the tip while "DEMO" is current, the
// employee window shown modally, then the protocol entry.
void OpenEmployeeWindow(Program& program);

// "&Kennwort ändern": on "Ja" to the question the password change, then
// "Dezuvir.LOA" is written whatever its outcome (a failure is shown), then
// the protocol entry.
void ChangeProgramPassword(Program& program);

// "DSGVO Protokoll": the protocol entry, the hint, the export of the
// current employer's protocol into "CSVBerichte" (a failure is shown).
void ExportProtocol(Program& program);

// "E&xplorer öffnen": the full path of the data directory in the file
// manager.
void OpenDataDirectory(Program& program);

// "Hilfe zu Elda": the hint, then the training videos window.
void ShowEldaHelp(Program& program);
// "Versions-Info": "Sie arbeiten mit Version: " + ProgramVersionText.
void ShowVersionInfo(Program& program);
// "Ordner-Info": the program's own folder with a trailing "/" goes to the
// clipboard and is shown.
void ShowFolderInfo(Program& program);

// "Update per Mail bestellen ...": the hint naming the maker's sales
// address, then a new mail to it with subject and body filled in.
void OrderUpdateByMail(Program& program);
// The mail address as a "mailto:" address with the subject "Bestellung
// UPDATE Vodrix" and the body "Meine-Adresse:", percent-encoded.
std::string UpdateOrderMailAddress(const std::string& mail_address);

// Puts the text into the main window's tempClipBoardEdit and from there on
// the clipboard.
void CopyToClipboard(Program& program, const std::string& text);

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_MAIN_COMMANDS_H_
