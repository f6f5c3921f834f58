// The file-name window of the PDF output: the PDF files of the data
// directory and the name of the new one (the folder cannot be changed).
#ifndef VODRIX_REPORTS_WINDOWS_PDF_SPEICHERN_UNTER_FORM_H_
#define VODRIX_REPORTS_WINDOWS_PDF_SPEICHERN_UNTER_FORM_H_

#include <string>

#include "reports/windows/report_viewer_host.h"
#include "ui/controls/controls.h"

namespace reports {

class TPDFSpeichernUnterForm : public ui::Form {
 public:
  // Starts with the name kept in the host; the name field's text is kept
  // there again when the window closes.
  explicit TPDFSpeichernUnterForm(ReportViewerHost& host);

 private:
  void PlaceControls();
  void FormShow();
  void FileListBox1Change();
  void FileListBox1DblClick();
  void DateiNameEditChange();
  void Button1Click();
  void Button2Click();

  ReportViewerHost& host_;

 public:
  ui::Label Label1{this, "Label1", "Zielverzeichnis (nicht änderbar):"};
  ui::DirectoryListBox DirectoryListBox1{this, "DirectoryListBox1"};
  ui::FileListBox FileListBox1{this, "FileListBox1"};
  ui::Label Label2{this, "Label2", "Dateiname:"};
  ui::Edit DateiNameEdit{this, "DateiNameEdit"};
  ui::ComboBox FilterComboBox1{this, "FilterComboBox1", "*.PDF"};
  ui::Button Button1{this, "Button1", "Speichern"};
  ui::Button Button2{this, "Button2", "Abbrechen"};
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_PDF_SPEICHERN_UNTER_FORM_H_
