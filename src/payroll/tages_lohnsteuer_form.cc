/*
 * Creates the window with its name and caption; only a reference to the program is kept.
 */
#include "payroll/tages_lohnsteuer_form.h"

#include "shell/program.h"

namespace payroll {

TTagesLohnsteuerForm::TTagesLohnsteuerForm(shell::Program& program)
    : ui::Form(program.app(), "TagesLohnsteuerForm", "Lohnsteuer für Tageslohn berechnen"),
      program_(program) {}

}  // namespace payroll
