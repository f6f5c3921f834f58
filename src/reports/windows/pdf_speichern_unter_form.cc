/*
 * Save-as window for a PDF in the data folder: lists its PDF files, takes a name and hands it back
 * through host_.pdf_name() when the window closes. The field starts from that same name, and
 * OnClose leaves it empty for anything but "Speichern", which only succeeds once RefusePdfName has
 * no objection.
 */
#include "reports/windows/pdf_speichern_unter_form.h"

#include "reports/output/pdf_export.h"

namespace reports {
namespace {

// The part after the last separator up to the first ".".
std::string BaseName(const std::string& path) {
  // Both separators count, so "a/b\Lohn.2020.pdf" gives "Lohn"; without a dot, find returns npos
  // and substr keeps the whole name.
  const std::size_t slash = path.find_last_of("/\\");
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.substr(0, name.find('.'));
}

}  // namespace

TPDFSpeichernUnterForm::TPDFSpeichernUnterForm(ReportViewerHost& host)
    : ui::Form(host.app(), "PDFSpeichernUnterForm", "Speichern unter"), host_(host) {
  SetBounds(0, 0, 440, 380);
  SetPosition(ui::FormPosition::kScreenCenter);
  PlaceControls();
  // The folder is fixed to the data root and its list disabled, so files can only be picked from
  // there.
  DirectoryListBox1.SetDirectory(host.fs().Root().string());
  DirectoryListBox1.SetEnabled(false);
  FileListBox1.SetHint("Doppelklick öffnet existierendes PDF-Dokument");
  FileListBox1.SetMask("*.PDF");
  FileListBox1.SetFileSystem(&host.fs());
  DateiNameEdit.SetHint("geben Sie den gewünschten Dateinamen ein");
  DateiNameEdit.SetText(host.pdf_name());
  FilterComboBox1.SetItems({"*.PDF"});
  FilterComboBox1.SetEnabled(false);
  Button1.SetDefault(true);
  OnShow([this] { FormShow(); });
  // Only "Speichern" keeps the name; "Abbrechen" and the close box end the
  // action alike.
  OnClose([this](ui::CloseAction&) {
    // Clearing before the copy leaves an empty pdf_name for every close that is not OK.
    if (modal_result() != ui::ModalResult::kOk) DateiNameEdit.SetText("");
    host_.pdf_name() = DateiNameEdit.Text();
  });
  FileListBox1.OnClick([this] { FileListBox1Change(); });
  FileListBox1.OnDblClick([this] { FileListBox1DblClick(); });
  DateiNameEdit.OnChange([this] { DateiNameEditChange(); });
  Button1.OnClick([this] { Button1Click(); });
  Button2.OnClick([this] { Button2Click(); });
}

// The folder and its PDF files side by side, the name and type below, the
// buttons at the bottom right.
void TPDFSpeichernUnterForm::PlaceControls() {
  Label1.SetBounds(8, 8, 200, 16);
  DirectoryListBox1.SetBounds(8, 26, 200, 260);
  FileListBox1.SetBounds(216, 26, 216, 260);
  Label2.SetBounds(8, 301, 64, 16);
  DateiNameEdit.SetBounds(76, 298, 220, 21);
  FilterComboBox1.SetBounds(304, 298, 128, 21);
  Button1.SetBounds(256, 336, 85, 25);
  Button2.SetBounds(347, 336, 85, 25);
}

void TPDFSpeichernUnterForm::FormShow() {
  FileListBox1.Update();
  // An empty name at showing is replaced by a default name.
  if (DateiNameEdit.Text().empty()) DateiNameEdit.SetText("tarvello");
}

void TPDFSpeichernUnterForm::FileListBox1Change() {
  // A click on a listed file takes its name without folder or extension, so saving would reuse
  // that file's name.
  DateiNameEdit.SetText(BaseName(FileListBox1.FileName()));
}

void TPDFSpeichernUnterForm::FileListBox1DblClick() {
  // The double-clicked PDF is opened by its base name through OpenDataFile, and the window stays
  // open.
  OpenDataFile(host_, PdfFileName(BaseName(FileListBox1.FileName())));
}

void TPDFSpeichernUnterForm::DateiNameEditChange() {
  // Setting the text fires OnChange again, which stops there because "Bericht" does not match.
  if (DateiNameEdit.Text() == "Handbuch") DateiNameEdit.SetText("Bericht");
}

void TPDFSpeichernUnterForm::Button1Click() {
  // A refused name shows the reason and keeps the window open with the name unchanged.
  if (auto refusal = RefusePdfName(DateiNameEdit.Text())) {
    host_.dialogs().Info(*refusal);
    return;
  }
  SetModalResult(ui::ModalResult::kOk);
}

void TPDFSpeichernUnterForm::Button2Click() {
  // OnClose would clear the name as well, since the modal result is not OK.
  DateiNameEdit.SetText("");
  Close();
}

}  // namespace reports
