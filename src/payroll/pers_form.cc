/*
 * Builds the employee window as the form "PersForm" with its title, keeping the program it belongs
 * to.
 */
#include "payroll/pers_form.h"

#include "shell/program.h"

namespace payroll {

TPersForm::TPersForm(shell::Program& program)
    : ui::Form(program.app(), "PersForm", "Dienstnehmer und Abrechnungsdaten"),
      program_(program) {}

}  // namespace payroll
