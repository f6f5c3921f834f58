/*
 * Builds the start wizard window as a form of the program's app, with its caption.
 */
#include "shell/start_assistent_form.h"

#include "shell/program.h"

namespace shell {

TStartAssistentForm::TStartAssistentForm(Program& program)
    : ui::Form(program.app(), "StartAssistentForm", "Start-Assistent"), program_(program) {}

}  // namespace shell
