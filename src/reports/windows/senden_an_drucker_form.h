// The progress window shown while a report goes to the printer; its
// progress label is "InfoLabel".
#ifndef VODRIX_REPORTS_WINDOWS_SENDEN_AN_DRUCKER_FORM_H_
#define VODRIX_REPORTS_WINDOWS_SENDEN_AN_DRUCKER_FORM_H_

#include "reports/windows/progress_form.h"
#include "reports/windows/report_viewer_host.h"

namespace reports {

class TsendenAnDruckerForm : public ProgressForm {
 public:
  explicit TsendenAnDruckerForm(ui::Application& app)
      : ProgressForm(app, "sendenAnDruckerForm", "Bericht an den Drucker senden",
                     "der Bericht wird an den", "Drucker gesendet ...", "InfoLabel") {}
  explicit TsendenAnDruckerForm(ReportViewerHost& host) : TsendenAnDruckerForm(host.app()) {}
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_SENDEN_AN_DRUCKER_FORM_H_
