/*
 * Creates the documents window with its caption and keeps the program.
 */
#include "shell/buchg_beleg_form.h"

#include "shell/program.h"

namespace shell {

TBuchgBelegForm::TBuchgBelegForm(Program& program)
    : ui::Form(program.app(), "BuchgBelegForm", "Dokumente"), program_(program) {}

}  // namespace shell
