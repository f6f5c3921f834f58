// Employer selection, creation and deletion.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_SHELL_DAT_OPEN_FORM_H_
#define VODRIX_SHELL_DAT_OPEN_FORM_H_

#include "ui/controls.h"

namespace shell {
class Program;

class TDatOpenForm : public ui::Form {
 public:
  explicit TDatOpenForm(Program& program);

 private:
  Program& program_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_DAT_OPEN_FORM_H_
