// The hint shown before a PDF is made: a PDF printer could do more; the
// built-in writer makes simple PDFs without logo. Can be switched off.
#ifndef VODRIX_REPORTS_WINDOWS_PDF_AUSWAHL_FORM_H_
#define VODRIX_REPORTS_WINDOWS_PDF_AUSWAHL_FORM_H_

#include "reports/windows/report_viewer_host.h"
#include "ui/controls/controls.h"

namespace reports {

class TPDFAuswahlForm : public ui::Form {
 public:
  explicit TPDFAuswahlForm(ReportViewerHost& host);

 private:
  void FormShow();
  void Label1Click();
  void BitBtn1Click();

  ReportViewerHost& host_;

 public:
  ui::Memo Memo1{this, "Memo1"};
  ui::Label Label1{this, "Label1", "diese Meldung nicht mehr anzeigen"};
  ui::Button integriertesPDFButton{this, "integriertesPDFButton", "einfaches PDF"};
  ui::BitBtn BitBtn1{this, "BitBtn1", "mehr INFOs zum PDF-Drucker"};
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_PDF_AUSWAHL_FORM_H_
