/*
 * Creates the levy data window with its caption and keeps the program reference.
 */
#include "shell/dga_daten_form.h"

#include "shell/program.h"

namespace shell {

TDGAdatenForm::TDGAdatenForm(Program& program)
    : ui::Form(program.app(), "DGAdatenForm", "  DGA-Daten erfassen"), program_(program) {}

}  // namespace shell
