/*
 * Creates the window on the program's app; the referenced program must outlive it.
 */
#include "payroll/sonderzahlung_form.h"

#include "shell/program.h"

namespace payroll {

TSonderzahlungForm::TSonderzahlungForm(shell::Program& program)
    : ui::Form(program.app(), "SonderzahlungForm", "Sonderzahlung berechnen"),
      program_(program) {}

}  // namespace payroll
