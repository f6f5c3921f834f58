/*
 * Carries out the steps that follow a change of employer, each reading the base name from the
 * program state and showing its own failure. SetCurrentEmployer stores the name before it saves,
 * so the settings file and the main-window label both get the new name. The folder, purge and
 * backup steps act on whichever name is current when they are called.
 */
#include "shell/employer/employer_session.h"

#include "app/protocol_entry.h"
#include "shell/employer/buchg_beleg_lookup.h"
#include "shell/main_window/hauptmenue.h"
#include "shell/start/program.h"
#include "store/data_folder/auto_backup.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/settings.h"
#include "ui/waiting.h"

namespace shell {
namespace {

// Returns a reference into the state, so it reflects a later SetCurrentEmployer.
const std::string& Current(Program& program) { return program.state().employer_base_name; }

// A status that converts to false goes to an error dialog; success shows nothing.
void ShowFailure(Program& program, const platform::Status& status) {
  if (!status) program.dialogs().Error(status.message());
}

}  // namespace

void SetCurrentEmployer(Program& program, const std::string& base) {
  program.state().employer_base_name = base;
  SaveProgramSettings(program);
  // When no main window is registered, only the state and the settings file change.
  if (THauptmenue* main = program.windows().Hauptmenue) main->DienstgeberLabel.SetCaption(base);
}

void SaveProgramSettings(Program& program) {
  ProgramState& state = program.state();
  ShowFailure(program, store::SaveLastEmployerSettings(program.fs(), state.settings,
                                                       state.employer_base_name));
}

void EnsureDocumentsFolder(Program& program) {
  // Also when it exists: a link in its place is refused.
  ShowFailure(program, program.fs().MakeDirectories(DocumentsFolder(Current(program))));
}

bool ProtocolAction(Program& program, const std::string& action) {
  return app::ProtocolAction(program, action);
}

void PurgeCurrentProtocol(Program& program) {
  std::string marker_left;
  auto purged = store::PurgeProtocol(program.fs(), program.clock(), Current(program),
                                     /*log=*/true, &marker_left);
  // The marker text below is still shown after a failed purge.
  if (!purged) program.dialogs().Error(purged.message());
  // Told now: every entry is skipped while the marker stays.
  if (!marker_left.empty()) program.dialogs().Info(marker_left);
}

void BackupCurrentEmployer(Program& program) {
  const std::string& base = Current(program);
  ShowFailure(program, ui::Waiting(program.app(), kBackupWaitText, [&] {
                return store::AutoBackup(program.fs(), program.clock(), base);
              }));
}

}  // namespace shell
