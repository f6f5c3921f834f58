/*
 * Runs the shared payroll program with the 2019 tax year.
 */
#include "apps/payroll_app.h"

int main(int argc, char** argv) { return RunPayrollApp(calc::TaxYear2019(), argc, argv); }
