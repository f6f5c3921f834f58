// The entry shared by both payroll programs, on the common Qt entry.
#ifndef VODRIX_APPS_PAYROLL_APP_H_
#define VODRIX_APPS_PAYROLL_APP_H_

#include "calc/tax_year.h"

int RunPayrollApp(const calc::TaxYear& year, int argc, char** argv);

#endif  // VODRIX_APPS_PAYROLL_APP_H_
