// Employee documents of the employer's documents folder.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_SHELL_BUCHG_BELEG_FORM_H_
#define VODRIX_SHELL_BUCHG_BELEG_FORM_H_

#include "ui/controls.h"

namespace shell {
class Program;

class TBuchgBelegForm : public ui::Form {
 public:
  explicit TBuchgBelegForm(Program& program);

 private:
  Program& program_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_BUCHG_BELEG_FORM_H_
