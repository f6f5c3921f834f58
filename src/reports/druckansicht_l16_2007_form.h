// Preview of the annual wage statement on its form.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_REPORTS_DRUCKANSICHT_L16_2007_FORM_H_
#define VODRIX_REPORTS_DRUCKANSICHT_L16_2007_FORM_H_

#include "ui/controls.h"

namespace shell {
class Program;
}  // namespace shell

namespace reports {

class TDruckansichtL16_2007Form : public ui::Form {
 public:
  explicit TDruckansichtL16_2007Form(shell::Program& program);

 private:
  shell::Program& program_;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_DRUCKANSICHT_L16_2007_FORM_H_
