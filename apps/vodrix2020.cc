#include "shell/payroll_main.h"

int main(int argc, char** argv) {
  return shell::PayrollMain(calc::TaxYear2020(), argc, argv);
}
