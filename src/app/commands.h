// What a window asks the running program to run besides its own work: a
// command of the main window (its menu items, tool buttons and labels
// besides the reports and the employer windows) or one of its report
// entries. The main window runs them; windows name them here, so they
// build without it.
#ifndef VODRIX_APP_COMMANDS_H_
#define VODRIX_APP_COMMANDS_H_

namespace app {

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

// One per entry, named after the report; the comment gives the main
// window's handler of the entry, whose menu item, tool button and label
// open it.
enum class ReportEntry {
  kPayslips,            // Lohnzettel1Click
  kTransferList,        // berweisungslisteLohnzettel1Click
  kMbgm,                // Beitragsnachweisung1Click
  kMonthlyTax,          // D1Click
  kL16Form,             // JahreslohnzettelmitFormularL16ab20071Click
  kL16File,             // Lohnzettel2Click
  kMunicipalTax,        // KommunalsteuerJahresbericht1Click
  kCompanyTotals,       // Betriebssummenblatt1Click
  kPayrollAccounts,     // Lohnkonten1Click
  kWageTypeDetails,     // LohnkontenDetails1Click
  kWorkConfirmation,    // ArbeitsundLohnbesttigung1Click
  kWageSalaryList,      // MitarbeiterLohnGehaltsliste1Click
  kLeaveAccounts,       // UrlaubsundZeitkonto1Click
  kEmployeeTimes,       // MitarbeiterZeiten1Click
  kEmployeeAddresses,   // MitarbeiterAdressen1Click
  kEmployeeBirthDates,  // MitarbeiterGeburtstagsliste1Click
  kEmployeeDataSheets,  // PersonalListe1Click
};

}  // namespace app

#endif  // VODRIX_APP_COMMANDS_H_
