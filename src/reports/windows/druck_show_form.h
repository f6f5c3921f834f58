// The report viewer: one report as a list of lines, its font and size, and
// the ways out (printer, PDF, word processor, browser, text editor,
// spreadsheet). Each viewer keeps its own copy of its report, so an older
// viewer prints, saves and hands on its own report, not the newest one.
// The data modules' viewer (the host's report path) has the printer setup
// instead of the spreadsheet, manual, documents, ELDA and notes, takes
// only "Courier New" or "Lucida Console" from the font file and never
// writes it.
#ifndef VODRIX_REPORTS_WINDOWS_DRUCK_SHOW_FORM_H_
#define VODRIX_REPORTS_WINDOWS_DRUCK_SHOW_FORM_H_

#include <string>
#include <vector>

#include "reports/output/report_copies.h"
#include "reports/windows/report_viewer_host.h"
#include "ui/controls/controls.h"

namespace reports {

inline constexpr char kShowAllFonts[] = "Zeige alle ...";
inline constexpr char kStandardFont[] = "... Standard-Schrift";
// Closing a viewer with another font chosen after the font file could not
// be read when the viewer opened: the file keeps the stored font.
inline constexpr char kReportFontUnreadText[] =
    "Die Schriftart der Berichte wurde beim Öffnen nicht gelesen; die gewählte Schriftart wurde "
    "nicht gespeichert.";

class TDruckShowForm : public ui::Form {
 public:
  // A viewer of `report`; `excel_mode` is the mode the report was made in.
  TDruckShowForm(ReportViewerHost& host, ReportContent report, bool excel_mode);
  // The viewer the program creates at start: no report.
  explicit TDruckShowForm(ReportViewerHost& host) : TDruckShowForm(host, ReportContent(), false) {}

  const ReportContent& report() const { return report_; }
  // The report's size: the size box shows it, printing and PDF use it and
  // the list takes it too. Sizes outside 6 to 18 are ignored.
  void SetReportFontSize(int size);
  // The list's own size, leaving the report's size as it is.
  void SetListFontSize(int size);
  int report_font_size() const { return size_; }

 private:
  void PlaceControls();
  void SetHints();
  void ConnectHandlers();
  void FormCreate();
  void ResizeListbox1();
  void LoadReportFont();
  // LoadReportFontMonospaced of the data modules.
  void LoadModuleReportFont();
  // The stored font, or the default where none is stored; a failed read
  // is told, and until a read succeeds the viewer leaves the file as it is.
  std::string StoredReportFont();
  void SetListFont(const std::string& name);
  // Takes a valid size text for the list and the outputs; false otherwise.
  bool ApplyFontSize(const std::string& text);
  void SchriftgradComboBoxChange();
  void FontComboboxChange();
  void FormClose();
  void printLogoCheckBoxClick();
  // Rewrites the named file from this viewer's report and opens it.
  void OpenCopy(const std::string& name);
  void SpeedButton3Click();
  void SpeedButton6Click();
  void Label2Click();
  void SpeedButton13Click();
  void SpeedButton11Click();

  ReportViewerHost& host_;
  const ReportPath path_;
  const ReportContent report_;
  int size_ = 8;
  bool font_unread_ = false;
  std::string font_shown_;  // the font shown once the file was read

 public:
  ui::ListBox ListBox1{this, "ListBox1"};
  ui::Label Label1{this, "Label1", "Schrift"};
  ui::ComboBox FontCombobox{this, "FontCombobox", "Courier New"};
  ui::ComboBox SchriftgradComboBox{this, "SchriftgradComboBox", "8"};
  ui::CheckBox printLogoCheckBox{this, "printLogoCheckBox", "Logo drucken"};
  ui::Label Label2{this, "Label2", "Logo bearbeiten"};
  ui::SpeedButton SpeedButton13{this, "SpeedButton13"};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
  ui::SpeedButton SpeedButton11{this, "SpeedButton11"};
  ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
  ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
  ui::SpeedButton SpeedButton12{this, "SpeedButton12"};
  ui::SpeedButton SpeedButton6{this, "SpeedButton6"};
  ui::SpeedButton SpeedButton5{this, "SpeedButton5"};
  ui::SpeedButton SpeedButton7{this, "SpeedButton7"};
  ui::SpeedButton SpeedButton8{this, "SpeedButton8"};
  ui::SpeedButton SpeedButton9{this, "SpeedButton9"};
  ui::SpeedButton SpeedButton10{this, "SpeedButton10"};
  ui::Label Label3{this, "Label3", "ELDA"};
  ui::Label Label5{this, "Label5", "Notizen"};
  ui::Memo PDFMemo{this, "PDFMemo"};
  ui::Image LOGOImage{this, "LOGOImage"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_DRUCK_SHOW_FORM_H_
