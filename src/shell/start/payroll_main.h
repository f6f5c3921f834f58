// The start-up, login and shutdown of the payroll program of one tax year,
// on whatever front end the services carry.
#ifndef VODRIX_SHELL_START_PAYROLL_MAIN_H_
#define VODRIX_SHELL_START_PAYROLL_MAIN_H_

#include <filesystem>

#include "calc/tax_year.h"
#include "shell/start/program.h"

namespace shell {

// Runs the program with services.fs as data directory: formats, the
// single-instance lock "Lohnverrechnung " + year in `lock_directory`
// (skipped while "LohnvMultiStart.cfg" exists), settings, windows, splash,
// login and the message loop until the main window closes. Returns the
// exit code: 0 after a normal end (also after a refused login), 255 when
// another instance of the year runs, 1 when the settings or the lock file
// cannot be read.
int PayrollProgramMain(const calc::TaxYear& year, const Services& services,
                       const std::filesystem::path& lock_directory);

// The message of a second start of the same year.
std::string AlreadyRunningMessage(const calc::TaxYear& year);

}  // namespace shell

#endif  // VODRIX_SHELL_START_PAYROLL_MAIN_H_
