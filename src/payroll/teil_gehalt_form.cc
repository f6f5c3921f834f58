/*
 * Builds the window on the program's app and holds the program by reference.
 */
#include "payroll/teil_gehalt_form.h"

#include "shell/program.h"

namespace payroll {

TTeilGehaltForm::TTeilGehaltForm(shell::Program& program)
    : ui::Form(program.app(), "TeilGehaltForm", "Gehalt berechnen"),
      program_(program) {}

}  // namespace payroll
