/*
 * Creates the employer-data window with its caption and keeps the program.
 */
#include "shell/adresse_form.h"

#include "shell/program.h"

namespace shell {

TAdresseForm::TAdresseForm(Program& program)
    : ui::Form(program.app(), "AdresseForm", "Dienstgeber-Daten bearbeiten"), program_(program) {}

}  // namespace shell
