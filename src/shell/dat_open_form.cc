/*
 * Creates the employer selection window with its caption and keeps the program.
 */
#include "shell/dat_open_form.h"

#include "shell/program.h"

namespace shell {

TDatOpenForm::TDatOpenForm(Program& program)
    : ui::Form(program.app(), "DatOpenForm", "  Dienstgeber auswählen"), program_(program) {}

}  // namespace shell
