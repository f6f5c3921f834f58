/*
 * Sets up the 300 by 140 dialog, centred on the screen, that shows PDF progress; Progress writes
 * each text into ZeileLabel.
 */
#include "reports/pdf_vorbereiten_form.h"

namespace reports {

TPDFvorbereitenForm::TPDFvorbereitenForm(ui::Application& app)
    : ui::Form(app, "PDFvorbereitenForm", "PDF-Datei erstellen") {
  SetBounds(0, 0, 300, 140);
  SetPosition(ui::FormPosition::kScreenCenter);
  SetBorderStyle(ui::BorderStyle::kDialog);
}

void TPDFvorbereitenForm::Progress(const std::string& text) {
  ZeileLabel.SetCaption(text);
  ZeileLabel.Repaint();
}

}  // namespace reports
