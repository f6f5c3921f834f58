// The report entries of the main window (menu items, tool buttons, panel
// labels, and the employee window's report buttons): each prepares the
// report options window for one report - its title, its inputs, its
// proposed period - and shows it without blocking. From "&OK" on, the
// options window and its dispatcher take over.
#ifndef VODRIX_SHELL_REPORT_ENTRIES_H_
#define VODRIX_SHELL_REPORT_ENTRIES_H_

#include "app/commands.h"

namespace shell {

class Program;

using app::ReportEntry;

// Fills the options window's stored inputs from base + "DruOpt.dat"
// (nothing when the file is missing or empty; DBedit always "3,9"), then
// says "Prüfen Sie bitte die Optionen für den Bericht!" when the municipal
// rate is empty. Returns false when the file could not be read (its error
// was shown).
bool LoadReportOptions(Program& program);

// Runs one report entry. A file that cannot be read ends it before the
// window is shown.
void OpenReportEntry(Program& program, ReportEntry entry);

// Gives the dispatcher the routines built so far and the Vienna levy
// window. Called once the options window exists.
void ConnectReportRoutines(Program& program);

}  // namespace shell

#endif  // VODRIX_SHELL_REPORT_ENTRIES_H_
