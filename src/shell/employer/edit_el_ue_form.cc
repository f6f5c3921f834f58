/*
 * Constructs the electronic wage-statement editor window with only its caption, keeping a
 * reference to the program.
 */
#include "shell/employer/edit_el_ue_form.h"

#include "shell/start/program.h"

namespace shell {

TEditElUeForm::TEditElUeForm(Program& program)
    : ui::Form(program.app(), "EditElUeForm",
               "Editor für elektronische Übermittlung der Lohnzettel"),
      program_(program) {}

}  // namespace shell
