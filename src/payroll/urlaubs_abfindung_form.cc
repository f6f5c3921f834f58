/*
 * Creates the window on the program's app; the program, held only by reference, must outlive it.
 */
#include "payroll/urlaubs_abfindung_form.h"

#include "shell/program.h"

namespace payroll {

TUrlaubsAbfindungForm::TUrlaubsAbfindungForm(shell::Program& program)
    : ui::Form(program.app(), "UrlaubsAbfindungForm", "Ersatzleistungen für Urlaubsentgelt berechnen"),
      program_(program) {}

}  // namespace payroll
