// Entry of the payroll program of one tax year.
#ifndef VODRIX_SHELL_PAYROLL_MAIN_H_
#define VODRIX_SHELL_PAYROLL_MAIN_H_

#include "payroll/calc/tax_year.h"

namespace shell {

// Runs the program in the current directory as data directory; returns the
// process exit code.
int PayrollMain(const calc::TaxYear& year, int argc, char** argv);

}  // namespace shell

#endif  // VODRIX_SHELL_PAYROLL_MAIN_H_
