/*
 * Builds the DZ window, whose caption starts with two spaces, keeping the program.
 */
#include "reports/dz_form.h"

#include "shell/program.h"

namespace reports {

TDZForm::TDZForm(shell::Program& program)
    : ui::Form(program.app(), "DZForm", "  DZ Dienstgeberzuschlag"),
      program_(program) {}

}  // namespace reports
