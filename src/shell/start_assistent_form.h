// The start wizard for new users.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_SHELL_START_ASSISTENT_FORM_H_
#define VODRIX_SHELL_START_ASSISTENT_FORM_H_

#include "ui/controls.h"

namespace shell {
class Program;

class TStartAssistentForm : public ui::Form {
 public:
  explicit TStartAssistentForm(Program& program);

 private:
  Program& program_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_START_ASSISTENT_FORM_H_
