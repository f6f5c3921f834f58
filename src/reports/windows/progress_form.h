// A small window that says what a long output is doing: two fixed lines
// and a progress label, shown without blocking while the output runs.
#ifndef VODRIX_REPORTS_WINDOWS_PROGRESS_FORM_H_
#define VODRIX_REPORTS_WINDOWS_PROGRESS_FORM_H_

#include <string>

#include "ui/controls/controls.h"

namespace reports {

class ProgressForm : public ui::Form {
 public:
  // Shows the text in the progress label at once.
  void Progress(const std::string& text);

 protected:
  ProgressForm(ui::Application& app, std::string name, std::string caption, std::string line1,
               std::string line2, std::string label_name);

 public:
  ui::Label Label1;
  ui::Label Label2;
  ui::Label ProgressLabel;
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_PROGRESS_FORM_H_
