// The report entries of the main window (menu items, tool buttons, panel
// labels, and the employee window's report buttons): each prepares the
// report options window for one report - its title, its inputs, its
// proposed period - and shows it without blocking. From "&OK" on, the
// options window and its dispatcher take over.
#ifndef VODRIX_REPORTS_DISPATCH_REPORT_ENTRIES_H_
#define VODRIX_REPORTS_DISPATCH_REPORT_ENTRIES_H_

#include "app/commands.h"
#include "app/program_context.h"
#include "reports/dispatch/vienna_levy_window.h"
#include "reports/windows/report_viewer_host.h"

namespace reports {

// Fills the options window's stored inputs from base + "DruOpt.dat"
// (nothing when the file is missing or empty; DBedit always "3,9"), then
// says "Prüfen Sie bitte die Optionen für den Bericht!" when the municipal
// rate is empty. Returns false when the file could not be read (its error
// was shown); the window then saves no options until a read succeeds.
bool LoadReportOptions(app::ProgramContext& program);

// Runs one report entry. A file that cannot be read ends it before the
// window is shown.
void OpenReportEntry(app::ProgramContext& program, app::ReportEntry entry);

// Gives the dispatcher of the options window the routines built so far,
// their viewers on `viewers`, and the Vienna levy window `levy`. Called
// once the options window exists; `viewers` and `levy` outlive it.
void ConnectReportRoutines(app::ProgramContext& program, ReportViewerHost& viewers,
                           ViennaLevyWindow& levy);

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_REPORT_ENTRIES_H_
