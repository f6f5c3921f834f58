// The commands the main window's menu items, tool buttons and labels start
// besides the reports and the employer windows: companion and sibling
// programs, folders, documents, pages, switches, the data release, the
// data-protection deletion and export, and the small windows.
#ifndef VODRIX_SHELL_HAUPTMENUE_COMMANDS_H_
#define VODRIX_SHELL_HAUPTMENUE_COMMANDS_H_

namespace shell {

class Program;

enum class MainCommand {
  kChangePassword,        // "&Kennwort ändern"
  kBackupProgram,         // "Daten &sichern und wiederherstellen", with entry
  kBackupProgramQuiet,    // its tool button, without entry
  kEmployeeWindow,        // "Dienstnehmer und &Abrechnung"
  kLocations,             // "&Standort-Daten bearbeiten"
  kLocationsQuiet,        // the panel label "· Standort-Daten"
  kCostCentres,           // "&Kostenstellen-Daten bearbeiten"
  kAccountOptions,        // "Kontierungsvorschlag bearbeiten"
  kPreviousYear,          // "Vorjahr bearbeiten"
  kChildren,              // "Daten der Kinder"
  kEldaOnline,            // "ELDA &Online"
  kEldaFolder,            // "ELDA-Ordner öffnen"
  kWebeku,                // "WEB-BE-Kunden-Portal (WEBEKU)"
  kNotificationHelp,      // "Hilfe zu An- Abmeldung von DN", "Versichertenmeldungen"
  kEldaHelp,              // "Hilfe zu Elda", "Hilfe zur elektronischen Übermittlung (ELDA)"
  kEldaErrorCodes,        // "ELDA-Fehlercodes"
  kAuthorityForms,        // "Formulare von Behörden (USP)"
  kSozDok,                // "SozDok Dokumentation"
  kTransmissionNotes,     // "&Notizen"
  kExplorer,              // "E&xplorer öffnen", click on the employer label
  kReleaseData,           // "Lohndaten &freigeben"
  kEditLogo,              // "LOGO (für Berichte) bearbeiten"
  kForms,                 // "Formulare ..."
  kToggleAutoBackup,      // "Autobackup ausschalten" / "... einschalten"
  kMyNotes,               // "meine Notizen"
  kMyFolder,              // "mein Ordner"
  kDataDeletion,          // "DSGVO Daten löschen"
  kProtocolExport,        // "DSGVO Protokoll"
  kManual,                // "&Handbuch" and its tool button and labels
  kMbgmManual,            // "Handbuch mBGM"
  kMbgmSupport,           // "Online-Support mBGM"
  kMappingExamples,       // "Beispiele Mapping 2018 > 2019"
  kClearingExamples,      // "Beispiele Clearingsystem"
  kMappingExcel,          // "Mappingtabelle Excel"
  kMappingPdf,            // "Mappingtabelle PDF"
  kDataProtectionManual,  // "DSGVO Handbuch"
  kSupport,               // "Support und Hilfe sofort online"
  kOrder,                 // "Bestellung per Internet"
  kUpdatesOnline,         // "online über Updates informieren ..."
  kUpdateByMail,          // "Update per Mail bestellen ..."
  kVersionInfo,           // "Versions-Info"
  kFolderInfo,            // "Ordner-Info"
  kRemoteSupport,         // "Fernwartung starten"
  kCalculator,            // tool button "Rechner"
  kNavrel,                // the picture "Navrel starten"
  kHomePage,              // the home page label
  kTrainingVideos,        // "&Schulungs-Videos" and the video labels
  kStartWizard,           // "Start-Assistent"
  kStartWizardSliding,    // welcome panel: "Jetzt Start-Assistent verwenden!"
  kStartWizardPlain,      // welcome panel: "Ich habe Erfahrung ..."
};

// Runs one command for the current employer.
void RunMainCommand(Program& program, MainCommand command);

}  // namespace shell

#endif  // VODRIX_SHELL_HAUPTMENUE_COMMANDS_H_
