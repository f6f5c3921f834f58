// An editor of the electronic wage statements that nothing in the payroll program shows.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_SHELL_EMPLOYER_EDIT_EL_UE_FORM_H_
#define VODRIX_SHELL_EMPLOYER_EDIT_EL_UE_FORM_H_

#include "ui/controls/controls.h"

namespace shell {
class Program;

class TEditElUeForm : public ui::Form {
 public:
  explicit TEditElUeForm(Program& program);

 private:
  Program& program_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_EDIT_EL_UE_FORM_H_
