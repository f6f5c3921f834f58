#include "shell/hauptmenue_commands.h"

#include "payroll/pers_form.h"
#include "shell/hauptmenue_links.h"
#include "shell/program.h"
#include "shell/start_assistent_form.h"
#include "shell/videos_form.h"

namespace shell {

// Until each command is built, a command whose target is a window shows
// that window; the others do nothing yet.
void RunMainCommand(Program& program, MainCommand command) {
  Windows& windows = program.windows();
  switch (command) {
    case MainCommand::kEmployeeWindow:
      payroll::ShowEmployeeWindow(program);
      break;
    case MainCommand::kStartWizard:
    case MainCommand::kStartWizardSliding:
    case MainCommand::kStartWizardPlain:
      windows.StartAssistentForm->Show();
      break;
    case MainCommand::kTrainingVideos:
      windows.VideosForm->Show();
      break;
    case MainCommand::kManual:
      OpenManual(program);
      break;
    default:
      break;
  }
}

}  // namespace shell
