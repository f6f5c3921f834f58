// Employer surcharge rates of the federal states.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_REPORTS_DZ_FORM_H_
#define VODRIX_REPORTS_DZ_FORM_H_

#include "ui/controls.h"

namespace shell {
class Program;
}  // namespace shell

namespace reports {

class TDZForm : public ui::Form {
 public:
  explicit TDZForm(shell::Program& program);

 private:
  shell::Program& program_;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_DZ_FORM_H_
