/*
 * Routes one main-window command to whoever handles it. RunMainCommand offers it first to
 * RunProgramStart, then to RunOpenTarget, and only when neither takes it does it look it up in
 * kOwnCommands. That table pairs each remaining command with a function that takes only the
 * Program. The small wrappers above the table fit window calls and the start wizard's slide flag
 * to that function shape.
 */
#include "shell/main_window/hauptmenue_commands.h"

#include "shell/employer/data_release.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/main_window/main_commands.h"
#include "shell/main_window/main_file_commands.h"
#include "shell/main_window/open_targets.h"
#include "shell/main_window/videos_form.h"
#include "shell/start/program.h"
#include "shell/start/program_starts.h"
#include "shell/start/start_assistent_form.h"

namespace shell {
namespace {

using C = MainCommand;

void ShowTrainingVideos(Program& program) { program.windows().VideosForm->Show(); }
void OpenDataProtectionPanel(Program& program) {
  program.windows().Hauptmenue->DataProtection().Open();
}
// The menu item shows the wizard once more after it has slid into place.
void ShowWizardFromMenu(Program& program) {
  ShowStartWizard(program, /*slide=*/true);
  program.windows().StartAssistentForm->Show();
}
// The sliding and plain variants differ from the menu entry only in not showing StartAssistentForm
// afterwards.
void ShowWizardSliding(Program& program) { ShowStartWizard(program, /*slide=*/true); }
void ShowWizardPlain(Program& program) { ShowStartWizard(program, /*slide=*/false); }

// The commands that neither start a program nor open a target.
struct OwnCommand {
  MainCommand command;
  // A plain function pointer lets the table stay constexpr, so every handler must need nothing but
  // the Program.
  void (*run)(Program&);
};

// A command that is missing here and that neither earlier dispatcher takes does nothing at all;
// there is no error or fallback.
constexpr OwnCommand kOwnCommands[] = {
    {C::kEmployeeWindow, &OpenEmployeeWindow},    {C::kChangePassword, &ChangeProgramPassword},
    {C::kExplorer, &OpenDataDirectory},           {C::kEldaHelp, &ShowEldaHelp},
    {C::kReleaseData, &ReleasePayrollData},       {C::kEditLogo, &EditLogo},
    {C::kToggleAutoBackup, &ToggleAutoBackup},    {C::kMyNotes, &OpenEmployerNotes},
    {C::kMyFolder, &OpenEmployerOwnFolder},       {C::kDataDeletion, &OpenDataProtectionPanel},
    {C::kProtocolExport, &ExportProtocol},        {C::kUpdateByMail, &OrderUpdateByMail},
    {C::kVersionInfo, &ShowVersionInfo},          {C::kFolderInfo, &ShowFolderInfo},
    {C::kTrainingVideos, &ShowTrainingVideos},    {C::kStartWizard, &ShowWizardFromMenu},
    {C::kStartWizardSliding, &ShowWizardSliding}, {C::kStartWizardPlain, &ShowWizardPlain},
};

}  // namespace

void RunMainCommand(Program& program, MainCommand command) {
  // The short-circuit || means RunOpenTarget is never asked once RunProgramStart returns true, and
  // a true from either ends the dispatch.
  if (RunProgramStart(program, command) || RunOpenTarget(program, command)) return;
  // The loop does not stop at the first match, so a command listed twice would run twice; as
  // written, each command appears once.
  for (const OwnCommand& own : kOwnCommands) {
    if (own.command == command) own.run(program);
  }
}

}  // namespace shell
