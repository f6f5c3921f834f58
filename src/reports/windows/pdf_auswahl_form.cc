/*
 * Modal hint window before a PDF is made. Every button and the silence label end with OK, so the
 * caller goes on after any of them; only the close box ends otherwise. The silence label first
 * records store::kSwitchPdfHintShown in the data folder, and the info button first opens the PDF
 * printer page.
 */
#include "reports/windows/pdf_auswahl_form.h"

#include "reports/output/report_footer.h"
#include "store/data_folder/switch_file.h"

namespace reports {

TPDFAuswahlForm::TPDFAuswahlForm(ReportViewerHost& host)
    : ui::Form(host.app(), "PDFAuswahlForm", "PDF erstellen oder per e-Mail senden"), host_(host) {
  SetBounds(0, 0, 520, 330);
  SetPosition(ui::FormPosition::kScreenCenter);
  // The text, the two ways on below it, and the way to silence it last.
  Memo1.SetBounds(8, 8, 504, 200);
  BitBtn1.SetBounds(8, 220, 248, 30);
  integriertesPDFButton.SetBounds(264, 220, 248, 30);
  Label1.SetBounds(8, 268, 250, 16);
  Memo1.SetReadOnly(true);
  SetActiveControl(&BitBtn1);
  OnShow([this] { FormShow(); });
  Label1.OnClick([this] { Label1Click(); });
  // Each choice goes on to the PDF; only the close box cancels it.
  integriertesPDFButton.OnClick([this] { SetModalResult(ui::ModalResult::kOk); });
  BitBtn1.OnClick([this] { BitBtn1Click(); });
}

void TPDFAuswahlForm::FormShow() {
  // The text is set anew on every showing, and focus goes to the info button, which is also the
  // active control from construction.
  Memo1.SetLines({"Diesen Bericht können Sie direkt in tarvello durch Auswahl eines PDF-Druckers",
                  " >> als PDF speichern", " >> oder per e-Mail versenden.", "",
                  "Dazu ist nur die Installation eines (kostenlosen) PDF-Druckers erforderlich.",
                  "",
                  "Alternativ dazu können einfache PDFs ohne Logo mit dem integrierten Tool "
                  "erstellt werden."});
  FocusControl(&BitBtn1);
}

void TPDFAuswahlForm::Label1Click() {
  // When the switch cannot be written its message is shown, and the window still closes with OK.
  if (auto set = store::SetSwitch(host_.fs(), store::kSwitchPdfHintShown,
                                  "Hinweis: PDF Infos - wurde angezeigt.");
      !set) {
    host_.dialogs().Error(set.message());
  }
  SetModalResult(ui::ModalResult::kOk);
}

void TPDFAuswahlForm::BitBtn1Click() {
  // The message comes before the page opens so the user can connect first; the page's address is
  // built from the footer's web address.
  host_.dialogs().Info(
      "Stellen Sie bitte eine Internetverbindung her und klicken dann auf OK um mehr "
      "Infos zu erhalten ...");
  (void)host_.launcher().Open("https://" + FooterWebAddress() + "/PDFDrucker.htm");
  SetModalResult(ui::ModalResult::kOk);
}

}  // namespace reports
