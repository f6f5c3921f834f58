// The entry shared by both payroll programs: the real front end, files of
// the current directory, the machine's clock and the desktop's shell.
#ifndef VODRIX_APPS_PAYROLL_APP_H_
#define VODRIX_APPS_PAYROLL_APP_H_

#include "payroll/calc/tax_year.h"

int RunPayrollApp(const calc::TaxYear& year, int argc, char** argv);

#endif  // VODRIX_APPS_PAYROLL_APP_H_
