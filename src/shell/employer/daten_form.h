// The hidden data-folder window: never shown; its directory list supplies
// the full path of the data directory to the windows and writers that
// build paths from it.
#ifndef VODRIX_SHELL_EMPLOYER_DATEN_FORM_H_
#define VODRIX_SHELL_EMPLOYER_DATEN_FORM_H_

#include "ui/controls/controls.h"

namespace shell {

class Program;

class TDatenForm : public ui::Form {
 public:
  explicit TDatenForm(Program& program);

  ui::DirectoryListBox DirectoryListBox1{this, "DirectoryListBox1"};
};

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_DATEN_FORM_H_
