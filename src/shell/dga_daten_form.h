// Vienna employer levy data of the twelve months.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_SHELL_DGA_DATEN_FORM_H_
#define VODRIX_SHELL_DGA_DATEN_FORM_H_

#include "ui/controls.h"

namespace shell {
class Program;

class TDGAdatenForm : public ui::Form {
 public:
  explicit TDGAdatenForm(Program& program);

 private:
  Program& program_;
};

}  // namespace shell

#endif  // VODRIX_SHELL_DGA_DATEN_FORM_H_
