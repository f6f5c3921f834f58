// Side calculator of the holiday compensation.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_PAYROLL_URLAUBS_ABFINDUNG_FORM_H_
#define VODRIX_PAYROLL_URLAUBS_ABFINDUNG_FORM_H_

#include "ui/controls.h"

namespace shell {
class Program;
}  // namespace shell

namespace payroll {

class TUrlaubsAbfindungForm : public ui::Form {
 public:
  explicit TUrlaubsAbfindungForm(shell::Program& program);

 private:
  shell::Program& program_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_URLAUBS_ABFINDUNG_FORM_H_
