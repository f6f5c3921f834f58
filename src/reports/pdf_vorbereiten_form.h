// The progress window shown while a PDF file is written.
#ifndef VODRIX_REPORTS_PDF_VORBEREITEN_FORM_H_
#define VODRIX_REPORTS_PDF_VORBEREITEN_FORM_H_

#include "ui/controls.h"

namespace reports {

class TPDFvorbereitenForm : public ui::Form {
 public:
  explicit TPDFvorbereitenForm(ui::Application& app);

  // Shows the text in the progress label at once.
  void Progress(const std::string& text);

  ui::Label Label1{this, "Label1", "die PDF-Datei wird erstellt ..."};
  ui::Label Label2{this, "Label2", "schreibe Zeile"};
  ui::Label ZeileLabel{this, "ZeileLabel"};
};

}  // namespace reports

#endif  // VODRIX_REPORTS_PDF_VORBEREITEN_FORM_H_
