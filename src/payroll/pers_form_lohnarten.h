// Further wage types of a pay period.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_PAYROLL_PERS_FORM_LOHNARTEN_H_
#define VODRIX_PAYROLL_PERS_FORM_LOHNARTEN_H_

#include "ui/controls.h"

namespace shell {
class Program;
}  // namespace shell

namespace payroll {

class TPersFormLohnarten : public ui::Form {
 public:
  explicit TPersFormLohnarten(shell::Program& program);

 private:
  shell::Program& program_;
};

}  // namespace payroll

#endif  // VODRIX_PAYROLL_PERS_FORM_LOHNARTEN_H_
