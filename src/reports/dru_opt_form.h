// The report options window.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_REPORTS_DRU_OPT_FORM_H_
#define VODRIX_REPORTS_DRU_OPT_FORM_H_

#include "ui/controls.h"

namespace shell {
class Program;
}  // namespace shell

namespace reports {

class TDruOptForm : public ui::Form {
 public:
  explicit TDruOptForm(shell::Program& program);

 private:
  shell::Program& program_;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_DRU_OPT_FORM_H_
