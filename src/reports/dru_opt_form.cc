/*
 * Builds the report options window with its name and caption, keeping the program.
 */
#include "reports/dru_opt_form.h"

#include "shell/program.h"

namespace reports {

TDruOptForm::TDruOptForm(shell::Program& program)
    : ui::Form(program.app(), "DruOptForm", "Optionen für Bericht"),
      program_(program) {}

}  // namespace reports
