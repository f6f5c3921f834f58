// The progress window shown while a report goes to the printer.
#ifndef VODRIX_REPORTS_SENDEN_AN_DRUCKER_FORM_H_
#define VODRIX_REPORTS_SENDEN_AN_DRUCKER_FORM_H_

#include "ui/controls.h"

namespace reports {

class TsendenAnDruckerForm : public ui::Form {
 public:
  explicit TsendenAnDruckerForm(ui::Application& app);

  // Shows the text in the progress label at once.
  void Progress(const std::string& text);

  ui::Label Label1{this, "Label1", "der Bericht wird an den"};
  ui::Label Label2{this, "Label2", "Drucker gesendet ..."};
  ui::Label InfoLabel{this, "InfoLabel"};
};

}  // namespace reports

#endif  // VODRIX_REPORTS_SENDEN_AN_DRUCKER_FORM_H_
