/*
 * Builds the training-videos window as a form of the program's app, holding the program.
 */
#include "shell/videos_form.h"

#include "shell/program.h"

namespace shell {

TVideosForm::TVideosForm(Program& program)
    : ui::Form(program.app(), "VideosForm", "Schulungsvideos ansehen"), program_(program) {}

}  // namespace shell
