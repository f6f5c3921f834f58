// Refund bases of marginal employees.
// The window exists with its caption; its controls and handlers are built
// with the work on this window.
#ifndef VODRIX_REPORTS_RUECK_VERR_AV56_FORM_H_
#define VODRIX_REPORTS_RUECK_VERR_AV56_FORM_H_

#include "ui/controls.h"

namespace app {
class ProgramContext;
}  // namespace app

namespace reports {

class TRueckVerrAV56Form : public ui::Form {
 public:
  explicit TRueckVerrAV56Form(app::ProgramContext& program);

 private:
  app::ProgramContext& program_;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_RUECK_VERR_AV56_FORM_H_
