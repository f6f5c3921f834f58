/*
 * Shows a finished report in a maximized viewer window with buttons to print it, save it as PDF,
 * open copies in Word, a browser, a text editor or Excel, and open helpers such as calendar,
 * calculator, manual and logo file. The constructor places controls at a 1000 x 700 design size,
 * shows or hides buttons by report path, connects handlers and then runs FormCreate. Each show or
 * resize refits the list to the window and refills the font box from the printer's fonts. The
 * chosen font name and size_ feed printing and PDF; on close the font is saved except on the
 * data-module path.
 */
#include "reports/windows/druck_show_form.h"

#include <algorithm>

#include "platform/text/cp1252.h"
#include "reports/output/report_font.h"
#include "reports/output/report_text_writer.h"
#include "reports/output/viewer_output.h"

namespace reports {
namespace {

// Orders names by their case-folded forms, so "arial" sorts before "Courier New"; std::sort is not
// stable, so names equal after folding keep no set order.
void SortWithoutCase(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return platform::FoldCase(a) < platform::FoldCase(b);
  });
}

}  // namespace

TDruckShowForm::TDruckShowForm(ReportViewerHost& host, ReportContent report, bool excel_mode)
    : ui::Form(host.app(), "DruckShowForm", "Bericht"),
      host_(host),
      path_(host.report_path()),
      report_(std::move(report)) {
  SetBounds(0, 0, 1000, 700);
  SetWindowState(ui::WindowState::kMaximized);
  PlaceControls();
  SetHints();
  ListBox1.SetFont({.name = "Courier New", .size = 8});
  const bool payroll = path_ == ReportPath::kPayroll;
  // SpeedButton6 and SpeedButton2 share one place in the layout; their conditions never hold
  // together, so at most one of them shows there.
  SpeedButton6.SetVisible(payroll && excel_mode);
  SpeedButton2.SetVisible(!payroll);
  const std::vector<ui::Control*> payroll_only = {&SpeedButton9, &SpeedButton10, &Label3, &Label5};
  for (ui::Control* c : payroll_only) c->SetVisible(payroll);
  PDFMemo.SetVisible(false);
  ConnectHandlers();
  FormCreate();
}

// Two rows above the list: the outputs and the helpers, then font, size
// and logo. The list fills the rest (ResizeListbox1).
void TDruckShowForm::PlaceControls() {
  struct Place {
    ui::Control* control;
    int left, top, width, height;
  };
  // Positions fit a 1000 x 700 window, the size the constructor sets before maximizing;
  // ResizeListbox1 derives the list, close button and status bar from the actual size.
  const Place layout[] = {
      {&SpeedButton13, 8, 6, 56, 24},
      {&SpeedButton11, 66, 6, 40, 24},
      {&SpeedButton3, 108, 6, 44, 24},
      {&SpeedButton4, 154, 6, 40, 24},
      {&SpeedButton12, 196, 6, 40, 24},
      {&SpeedButton6, 238, 6, 44, 24},
      {&SpeedButton2, 238, 6, 56, 24},
      {&SpeedButton7, 300, 6, 60, 24},
      {&SpeedButton8, 362, 6, 56, 24},
      {&SpeedButton9, 420, 6, 62, 24},
      {&SpeedButton10, 484, 6, 64, 24},
      {&Label3, 566, 11, 30, 14},
      {&Label5, 606, 11, 45, 14},
      {&SpeedButton5, 924, 6, 64, 24},
      {&Label1, 8, 40, 36, 14},
      {&FontCombobox, 48, 36, 170, 21},
      {&SchriftgradComboBox, 222, 36, 45, 21},
      {&printLogoCheckBox, 284, 38, 100, 17},
      {&Label2, 390, 40, 90, 14},
      {&LOGOImage, 950, 34, 32, 24},
      {&ListBox1, 8, 64, 976, 610},
      {&StatusBar1, 0, 681, 1000, 19},
  };
  for (const Place& p : layout) p.control->SetBounds(p.left, p.top, p.width, p.height);
}

void TDruckShowForm::SetHints() {
  ListBox1.SetHint("Klicken Sie hier um zu scrollen ...");
  SchriftgradComboBox.SetHint("Schriftgröße (Standard-Drucker)");
  FontCombobox.SetHint("Schriftart (Standard-Drucker)");
  printLogoCheckBox.SetHint("Bericht mit Ihrem Firmen-LOGO auf dem Standard-Drucker drucken");
  Label2.SetHint("Datei \"LOGO.bmp\" mit Ihrem Bild-Editor bearbeiten");
  SpeedButton13.SetHint("Bericht an den Drucker senden");
  SpeedButton2.SetHint("Drucker einrichten");
  SpeedButton11.SetHint("Bericht als PDF speichern, mit Acrobat Reader öffnen und drucken");
  SpeedButton3.SetHint(
      "Bericht mit Word öffnen, beliebige Formatierungen und Änderungen durchführen");
  SpeedButton4.SetHint("Bericht mit Web-Browser (HTML) öffnen");
  SpeedButton12.SetHint("Bericht mit Text-Editor (TXT) öffnen");
  SpeedButton6.SetHint(
      "Bericht mit Excel öffnen, beliebige Berechnungen und Formatierungen durchführen");
  SpeedButton5.SetHint("Bericht schließen");
  SpeedButton7.SetHint("Kalender öffnen");
  SpeedButton8.SetHint("Rechner öffnen");
  SpeedButton9.SetHint("Handbuch öffnen");
  SpeedButton10.SetHint("gescannte Buchungsbelege anzeigen");
  Label3.SetHint(
      "Elektronischer Datenaustausch mit den Österreichischen Sozialversicherungsträgern ");
}

void TDruckShowForm::ConnectHandlers() {
  // Showing and resizing both refit the list, so the first show applies the window's size too.
  OnShow([this] { ResizeListbox1(); });
  OnResize([this] { ResizeListbox1(); });
  OnClose([this](ui::CloseAction&) { FormClose(); });
  SchriftgradComboBox.OnChange([this] { SchriftgradComboBoxChange(); });
  FontCombobox.OnChange([this] { FontComboboxChange(); });
  printLogoCheckBox.OnClick([this] { printLogoCheckBoxClick(); });
  Label2.OnClick([this] { Label2Click(); });
  SpeedButton13.OnClick([this] { SpeedButton13Click(); });
  SpeedButton2.OnClick([this] { (void)host_.dialogs().PrinterSetup(); });
  SpeedButton11.OnClick([this] { SpeedButton11Click(); });
  SpeedButton3.OnClick([this] { SpeedButton3Click(); });
  SpeedButton4.OnClick([this] { OpenCopy(kHtmlCopyName); });
  SpeedButton12.OnClick([this] { OpenCopy(kTextCopyName); });
  SpeedButton6.OnClick([this] { SpeedButton6Click(); });
  SpeedButton5.OnClick([this] { Close(); });
  SpeedButton7.OnClick([this] { host_.OpenCalendar(); });
  SpeedButton8.OnClick([this] { host_.StartCalculator(); });
  SpeedButton9.OnClick([this] { OpenDataFile(host_, "Vodrix_Handbuch.pdf"); });
  SpeedButton10.OnClick([this] { host_.OpenDocuments(); });
  Label3.OnClick([this] { OpenDataFile(host_, "HTML/InfoELDA.htm"); });
  Label5.OnClick([this] { OpenDataFile(host_, "ElUeNoti.TXT"); });
}

void TDruckShowForm::FormCreate() {
  printLogoCheckBox.SetChecked(host_.print_logo());
  // The size box has no items yet; its text gives the size if it parses, otherwise 8, and
  // SetReportFontSize writes the number back only when ApplyFontSize accepts it.
  SetReportFontSize(ParseReportFontSize(SchriftgradComboBox.Text()).value_or(8));
  for (int size = kMinReportFontSize; size <= kMaxReportFontSize; ++size) {
    SchriftgradComboBox.AddItem(std::to_string(size));
  }
  // Payroll reports show the stored font as it is; the other paths take it through
  // LoadModuleReportFont, which allows only two names.
  if (path_ == ReportPath::kPayroll) {
    LoadReportFont();
  } else {
    LoadModuleReportFont();
  }
}

// The margins reproduce the design layout: a 1000 x 700 window gives a 976 x 610 list, a close
// button at 924 and the status bar at 681.
void TDruckShowForm::ResizeListbox1() {
  ListBox1.SetBounds(ListBox1.left(), ListBox1.top(), width() - 24, height() - 90);
  // The close button keeps to the right edge, whatever the screen's width.
  SpeedButton5.SetLeft(width() - 76);
  StatusBar1.SetBounds(0, height() - StatusBar1.height(), width(), StatusBar1.height());
  if (path_ == ReportPath::kDataModule) {
    // Every font of the printer; the chosen one stays as it is.
    std::vector<std::string> all = host_.printer().FontNames();
    SortWithoutCase(all);
    FontCombobox.SetItems(std::move(all));
    return;
  }
  std::vector<std::string> fonts = host_.printer().FixedPitchFontNames();
  fonts.emplace_back(kShowAllFonts);
  fonts.emplace_back(kStandardFont);
  SortWithoutCase(fonts);
  FontCombobox.SetItems(std::move(fonts));
  // Replacing the items is followed by reloading the stored font, so every show or resize puts the
  // stored font back into the box and the list.
  LoadReportFont();
}

void TDruckShowForm::LoadReportFont() {
  font_shown_ = StoredReportFont();
  SetListFont(font_shown_);
  FontCombobox.SetText(font_shown_);
}

void TDruckShowForm::LoadModuleReportFont() {
  std::string name = StoredReportFont();
  // A stored name other than these two, e.g. "Arial", shows the default font instead.
  if (name != "Courier New" && name != kDefaultReportFont) name = kDefaultReportFont;
  SetListFont(name);
  FontCombobox.SetText(name);
}

std::string TDruckShowForm::StoredReportFont() {
  auto stored = reports::LoadReportFont(host_.fs());
  // Every resize reads the file again: a failure that lasts is told once.
  if (!stored && !font_unread_) host_.dialogs().Error(stored.message());
  // The flag follows the latest read, so one later success clears it and lets FormClose save
  // again.
  font_unread_ = !stored.ok();
  if (!stored) return kDefaultReportFont;
  return stored->value_or(kDefaultReportFont);
}

void TDruckShowForm::SetListFont(const std::string& name) {
  ui::Font font = ListBox1.font();
  font.name = name;
  ListBox1.SetFont(font);
}

void TDruckShowForm::SetReportFontSize(int size) {
  // The box text is written only for an accepted size, so a rejected one leaves the box as it was.
  if (ApplyFontSize(std::to_string(size))) SchriftgradComboBox.SetText(std::to_string(size));
}

bool TDruckShowForm::ApplyFontSize(const std::string& text) {
  // Anything but a whole number from 6 to 18 keeps the previous size.
  const auto size = ParseReportFontSize(text);
  if (!size) return false;
  size_ = *size;
  SetListFontSize(*size);
  return true;
}

void TDruckShowForm::SetListFontSize(int size) {
  ui::Font font = ListBox1.font();
  font.size = size;
  ListBox1.SetFont(font);
}

void TDruckShowForm::SchriftgradComboBoxChange() { ApplyFontSize(SchriftgradComboBox.Text()); }

void TDruckShowForm::FontComboboxChange() {
  const std::string choice = FontCombobox.Text();
  // The pseudo-entry for all fonts swaps the list for every printer font plus the standard entry;
  // the list font stays unchanged.
  if (choice == kShowAllFonts) {
    std::vector<std::string> fonts = host_.printer().FontNames();
    fonts.emplace_back(kStandardFont);
    SortWithoutCase(fonts);
    FontCombobox.SetItems(std::move(fonts));
  } else if (choice == kStandardFont) {
    // The standard entry stands for the default font, whose name then replaces the entry in the
    // box.
    SetListFont(kDefaultReportFont);
    FontCombobox.SetText(kDefaultReportFont);
  } else {
    // Any other text, even one not in the list, becomes the list font as it is.
    SetListFont(choice);
  }
}

void TDruckShowForm::FormClose() {
  if (path_ == ReportPath::kDataModule) return;  // the data modules only read the font file
  // The default shown stands for a stored font that was not read.
  if (font_unread_) {
    // A font changed while the file was unread is not saved; the user is told instead, and an
    // unchanged font closes silently.
    if (ListBox1.font().name != font_shown_) host_.dialogs().Info(kReportFontUnreadText);
    return;
  }
  // A failed save is shown as an error; the handler leaves the close action untouched.
  if (auto saved = SaveReportFont(host_.fs(), ListBox1.font().name); !saved) {
    host_.dialogs().Error(saved.message());
  }
}

void TDruckShowForm::printLogoCheckBoxClick() { host_.set_print_logo(printLogoCheckBox.checked()); }

void TDruckShowForm::OpenCopy(const std::string& name) {
  // Without report content no copy is written and the existing file of that name is opened; a
  // failed write shows its error and opens nothing.
  if (report_.exists) {
    if (auto written = RewriteForOpening(host_.fs(), name, report_.bytes(), path_); !written) {
      host_.dialogs().Error(written.message());
      return;
    }
  }
  OpenDataFile(host_, name);
}

void TDruckShowForm::SpeedButton3Click() {
  host_.dialogs().Info(
      "tarvello versucht den Bericht mit Word zu öffnen. HINWEIS: Beachten Sie bitte die "
      "Hinweise im Handbuch zur korrekten Formatierung des Berichtes in Word! Beenden Sie "
      "Word bitte bevor Sie mit tarvello einen neuen Bericht erstellen!");
  OpenCopy(kReportFileName);
}

void TDruckShowForm::SpeedButton6Click() {
  // Excel needs the CSV export option of the report; without it only a hint is shown and nothing
  // opens.
  if (!host_.excel_export()) {
    host_.dialogs().Info(
        "Wählen Sie bitte in den Optionen für den Bericht: <<Export-Datei \"tarvello.csv\" "
        "für EXCEL erstellen>> um den Bericht in Excel zu öffnen!");
    return;
  }
  host_.dialogs().Info(
      "tarvello versucht den Bericht mit Excel zu öffnen. HINWEIS: Beachten Sie bitte die "
      "Hinweise im Handbuch zur korrekten Formatierung des Berichtes in Excel! BEENDEN Sie "
      "Excel bitte bevor Sie mit tarvello einen neuen Bericht erstellen!");
  OpenCopy(kCsvCopyName);
}

void TDruckShowForm::Label2Click() {
  host_.dialogs().Info(
      "tarvello öffnet jetzt die Datei \"LOGO.bmp\" mit dem in Ihrer Version von Windows "
      "registrierten Programm. Wählen Sie zur Bearbeitung einen Bild-Editor (z.B. Paint) aus. "
      "Wenn Sie Hilfe zum Einfügen Ihres Firmenlogos benötigen, kontaktieren Sie uns bitte!");
  if (!host_.fs().Exists(kLogoFile)) {
    host_.dialogs().Info(
        "Die Datei LOGO.bmp existiert nicht. Erstellen Sie bitte eine neue Datei mit Ihrem "
        "Bildbearbeitungsprogramm.");
  }
  OpenDataFile(host_, kLogoFile);
}

void TDruckShowForm::SpeedButton13Click() {
  // Printing takes the logo from the check box, the font from the list and the size from size_.
  PrintViewerReport(host_, {report_, size_, ListBox1.font().name, printLogoCheckBox.checked()});
}

void TDruckShowForm::SpeedButton11Click() {
  // The PDF always gets false for the logo flag, whatever the check box shows.
  SaveViewerReportAsPdf(host_, {report_, size_, ListBox1.font().name, false});
}

}  // namespace reports
