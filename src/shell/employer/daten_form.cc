/*
 * Builds the hidden data-folder window: a disabled directory list set to the file system's root,
 * whose path other code reads.
 */
#include "shell/employer/daten_form.h"

#include "shell/start/program.h"

namespace shell {

TDatenForm::TDatenForm(Program& program) : ui::Form(program.app(), "DatenForm", "Daten") {
  SetBounds(0, 0, 320, 240);
  DirectoryListBox1.SetBounds(8, 8, 297, 193);
  DirectoryListBox1.SetEnabled(false);
  DirectoryListBox1.SetDirectory(program.fs().Root().string());
}

}  // namespace shell
