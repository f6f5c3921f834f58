// The splash window shown while the program creates its windows; it closes
// itself on the first tick of its timer.
#ifndef VODRIX_SHELL_MAIN_WINDOW_WARTEN_FORM_H_
#define VODRIX_SHELL_MAIN_WINDOW_WARTEN_FORM_H_

#include "ui/controls/controls.h"

namespace shell {

class Program;

class TWartenForm : public ui::Form {
 public:
  explicit TWartenForm(Program& program);

  ui::Panel Panel1{this, "Panel1"};
  ui::Image Image1{&Panel1, "Image1"};
  ui::Image Image2{&Panel1, "Image2"};
  ui::Label Label1{&Panel1, "Label1", "tarvello wird gestartet ..."};
  ui::Timer Timer1{this, "Timer1", 700};

 private:
  void Timer1Timer();
};

}  // namespace shell

#endif  // VODRIX_SHELL_MAIN_WINDOW_WARTEN_FORM_H_
