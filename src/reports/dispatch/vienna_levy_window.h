// The Vienna levy window as the report requests reach it. The window lives
// with the program's other employer windows; the municipal-tax return asks
// it for its sixty fields through this interface, so the reports build
// without it.
#ifndef VODRIX_REPORTS_DISPATCH_VIENNA_LEVY_WINDOW_H_
#define VODRIX_REPORTS_DISPATCH_VIENNA_LEVY_WINDOW_H_

#include <optional>

#include "reports/dispatch/report_dispatch_routines.h"

namespace reports {

class ViennaLevyWindow {
 public:
  virtual ~ViennaLevyWindow() = default;

  // The texts of the sixty fields; the window is shown modally first when
  // `show`, and its fields are read however it was closed. Nothing where
  // the stored values could not be read when it was shown (the failure
  // was told): its fields then hold no stored values.
  virtual std::optional<LevyTexts> ViennaLevyData(bool show) = 0;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_VIENNA_LEVY_WINDOW_H_
