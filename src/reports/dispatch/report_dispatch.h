// The report dispatcher's table: from the report title to the pre-check,
// the routine or routines with their arguments, and the viewer afterwards.
// The report options window checks the period and builds the options
// first; this runs the title's block.
#ifndef VODRIX_REPORTS_DISPATCH_REPORT_DISPATCH_H_
#define VODRIX_REPORTS_DISPATCH_REPORT_DISPATCH_H_

#include <string>

#include "reports/dispatch/report_dispatch_routines.h"
#include "reports/dispatch/report_options.h"
#include "reports/windows/report_viewer_host.h"

namespace reports {

// Titles compared with DruckErgebnis, as the report entries set them.
inline constexpr char kTitlePayslips[] = "Lohn- / Gehaltsabrechnung";
inline constexpr char kTitleWageTypeDetails[] = "Lohnkonten-Details";
inline constexpr char kTitleTransferList[] = "Überweisungsliste Lohn- / Gehaltsabrechnung";
inline constexpr char kTitleWorkConfirmation[] = "Arbeits- und Lohnbestätigung";
inline constexpr char kTitleL16Form[] = "JahresLohnzettel mit Formular L16";
inline constexpr char kTitleL16File[] = "elektronische Übermittlung Lohnzettel";
inline constexpr char kTitlePayrollAccounts[] = "Lohnkonten";
inline constexpr char kTitleCompanyTotals[] = "Betriebssummenblatt";
inline constexpr char kTitleEmployeeTimes[] = "Dienstnehmer-Zeiten";
inline constexpr char kTitleLeaveAccounts[] = "Urlaubs- und Zeitkonten";
inline constexpr char kTitleEmployeeDataSheets[] = "Dienstnehmer-Daten gesamt";
inline constexpr char kTitleWageSalaryList[] = "Lohn-Gehaltsliste";
inline constexpr char kTitleEmployeeAddresses[] = "Dienstnehmer-Adressen";
inline constexpr char kTitleEmployeeBirthDates[] = "Dienstnehmer-Geburtsdaten";
inline constexpr char kTitleContributionReport[] = "Beitragsnachweisung";
inline constexpr char kTitleMbgm[] = "mBGM - Monatliche Beitragsgrundlagenmeldung";
inline constexpr char kTitleMonthlyTax[] = "Lohnsteuer DB DZ Kommunalsteuer";
inline constexpr char kTitleMunicipalTax[] = "Kommunalsteuererklaerung";

// "Geben Sie für diese Bericht bitte eine Personalnummer ein!"
extern const char kPersNrRequiredText[];
// The landscape hint after the payroll-account sheets.
extern const char kLandscapeHintText[];

// What the wait window says while the routine of the report `title`
// runs: ""<title>" wird erstellt ...".
std::string ReportWaitText(const std::string& title);
// ... and while the missing-payroll check runs.
inline constexpr char kMissingPayrollWaitText[] =
    "Die Abrechnungen werden auf fehlende Monate geprüft ...";

// "Der Bericht "<title>" ist in dieser Version noch nicht verfügbar."
std::string ReportNotAvailableText(const std::string& title);

// False when `title` names a report whose routine is not built yet; true
// for every other title, a title of no report included.
bool ReportAvailable(const ReportRoutines& routines, const std::string& title);

// Runs the block of options.title: the pre-check where the title has one,
// the routine or routines, then ShowReportFile with the title's font size
// and hints. A title that matches no row does nothing; a title whose
// routine is not built shows ReportNotAvailableText and runs nothing. The
// municipal-tax return runs for months 1 to 12 whatever the options say.
// Returns false when the request stopped before its routine: a pre-check
// that failed, or a Vienna levy value that is no number (its conversion
// error is shown); the options window then stays open.
bool DispatchReport(ReportViewerHost& host, const ReportRoutines& routines,
                    const ReportOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_REPORT_DISPATCH_H_
