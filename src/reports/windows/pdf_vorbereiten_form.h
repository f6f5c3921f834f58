// The progress window shown while a PDF file is written; its progress
// label is "ZeileLabel".
#ifndef VODRIX_REPORTS_WINDOWS_PDF_VORBEREITEN_FORM_H_
#define VODRIX_REPORTS_WINDOWS_PDF_VORBEREITEN_FORM_H_

#include "reports/windows/progress_form.h"
#include "reports/windows/report_viewer_host.h"

namespace reports {

class TPDFvorbereitenForm : public ProgressForm {
 public:
  explicit TPDFvorbereitenForm(ui::Application& app)
      : ProgressForm(app, "PDFvorbereitenForm", "PDF-Datei erstellen",
                     "die PDF-Datei wird erstellt ...", "schreibe Zeile", "ZeileLabel") {}
  explicit TPDFvorbereitenForm(ReportViewerHost& host) : TPDFvorbereitenForm(host.app()) {}
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_PDF_VORBEREITEN_FORM_H_
