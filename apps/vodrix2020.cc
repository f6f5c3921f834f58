/*
 * Runs the shared payroll program with the 2020 tax year.
 */
#include "apps/payroll_app.h"

int main(int argc, char** argv) { return RunPayrollApp(calc::TaxYear2020(), argc, argv); }
