#include "apps/payroll_app.h"

#include <iostream>

int RunPayrollApp(const calc::TaxYear& year, int /*argc*/, char** /*argv*/) {
  std::cerr << year.ProgramTitle() << ": Die Fenster des Programms sind noch nicht verfügbar.\n";
  return 1;
}
