/*
 * Runs the main window's commands on files of the data directory: the backup switch file, the
 * employer's notes file and own folder, and the report logo. Each command goes through the
 * Program: fs() for the files, dialogs() for questions and messages, and the launcher helpers to
 * open what it made. When a store or file-system step returns a failed result, the command shows
 * that result's message and stops before changing a caption or launching anything. EditLogo checks
 * no result and always ends by opening the logo.
 */
#include "shell/main_window/main_file_commands.h"

#include "shell/main_window/hauptmenue.h"
#include "shell/main_window/hauptmenue_links.h"
#include "shell/main_window/main_commands.h"
#include "shell/start/program.h"
#include "shell/start/program_starts.h"
#include "store/data_folder/note_files.h"
#include "store/data_folder/switch_file.h"

namespace shell {
namespace {

constexpr char kLogoFile[] = "LOGO.bmp";

// Does nothing while no main window exists, so the toggle can run without one.
void SetBackupCaption(Program& program, const char* caption) {
  if (THauptmenue* main = program.windows().Hauptmenue) {
    main->Autobackupausschalten1.SetCaption(caption);
  }
}

}  // namespace

std::string EmployerNotesFileName(const std::string& base) { return base + "_Vodrix_Notizen.TXT"; }

std::string EmployerOwnFolderName(const std::string& base) { return "meinOrdner_Vodrix_" + base; }

void ToggleAutoBackup(Program& program) {
  platform::FileSystem& fs = program.fs();
  // The switch file being present means backup is off. Turning backup back on therefore asks
  // nothing, while turning it off needs "Ja" to the question first.
  if (store::SwitchOn(fs, store::kSwitchStopAutoBackup)) {
    if (auto cleared = store::ClearSwitch(fs, store::kSwitchStopAutoBackup); !cleared) {
      program.dialogs().Error(cleared.message());
      return;
    }
    program.dialogs().Info("Autobackup eingeschaltet!");
    // The caption always names the next action, not the current state.
    SetBackupCaption(program, "Autobackup ausschalten");
    return;
  }
  if (!program.dialogs().Confirm(kAutoBackupOffQuestion)) return;
  // The file's text is the off message itself; the test reads it back from "stopAutoBackup.cfg".
  if (auto set = store::SetSwitch(fs, store::kSwitchStopAutoBackup, "Autobackup ausgeschaltet!");
      !set) {
    program.dialogs().Error(set.message());
    return;
  }
  program.dialogs().Info("Autobackup wurde ausgeschaltet!");
  SetBackupCaption(program, "Autobackup einschalten");
}

void OpenEmployerNotes(Program& program) {
  const std::string& base = program.state().employer_base_name;
  // The name that comes back is the one the editor gets. The test shows an existing file spelt in
  // other case is kept and returned with its own spelling, while the heading goes only into a
  // newly created file.
  const auto note = store::EnsureNoteFile(program.fs(), EmployerNotesFileName(base),
                                          "Meine Notizen zu Vodrix \"" + base + "\": \r\n");
  if (!note) {
    program.dialogs().Error(note.message());
    return;
  }
  StartProgram(program, "tarvTEdit", {*note});
}

void OpenEmployerOwnFolder(Program& program) {
  const std::string folder = EmployerOwnFolderName(program.state().employer_base_name);
  // Also when it exists: a link in its place is refused, not opened.
  if (auto made = program.fs().MakeDirectories(folder); !made) {
    program.dialogs().Error(made.message());
    return;
  }
  OpenFolder(program, folder);
  // Appending an empty element gives the path a trailing separator, e.g.
  // ".../meinOrdner_..._DEMO/".
  CopyToClipboard(program, (program.fs().Root() / folder / "").string());
}

void EditLogo(Program& program) {
  program.dialogs().Info(kLogoNotice);
  // A missing logo only adds the note; the file is opened all the same, so the associated program
  // can create it.
  if (!program.fs().Exists(kLogoFile)) program.dialogs().Info(kLogoMissingText);
  OpenDataDocument(program, kLogoFile);
}

}  // namespace shell
