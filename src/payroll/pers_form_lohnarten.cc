/*
 * Creates the window with its form name and caption and keeps only a reference to the program.
 */
#include "payroll/pers_form_lohnarten.h"

#include "shell/program.h"

namespace payroll {

TPersFormLohnarten::TPersFormLohnarten(shell::Program& program)
    : ui::Form(program.app(), "PersFormLohnarten", "mehr Lohnarten"),
      program_(program) {}

}  // namespace payroll
