/*
 * Previews and prints the two pages of form L16. Each page is an image whose canvas is drawn over
 * the page's scan; when the scan cannot be loaded, it is drawn over a blank page with the plain
 * form's labels. LoadFormPages must run before DrawTexts, which writes each text on its page's
 * canvas and skips a page that has no canvas. The window shows either one page at full size with
 * zoom off, or both pages side by side, stretched, with zoom on. When the development switch file
 * is on, Button4 shows, and both Button4 and mouse clicks write coordinates onto the pages.
 */
#include "reports/windows/druckansicht_l16_2007_form.h"

#include <optional>

#include "reports/submissions/l16_plain_form.h"
#include "reports/windows/senden_an_drucker_form.h"
#include "store/data_folder/switch_file.h"
#include "ui/controls/image_canvas.h"

namespace reports {
namespace {

// These hints only hold while zoom is on; EnableZoom clears them otherwise.
constexpr char kZoomInHint[] = "vergrössert die Vorschau";
constexpr char kZoomOutHint[] = "verkleinert die Vorschau";
// Zooming stops before page 1 would reach either height.
constexpr int kMaxZoomHeight = 3200;
constexpr int kMinZoomHeight = 400;

const ui::CanvasFont kFormFont{"Lucida console", 12, true, true, 0xFF0000};  // blue
constexpr ui::Color kPositionColor = 0x800080;                               // purple

// The labels of the plain form: small and grey, below the blue values.
const ui::CanvasFont kLabelFont{"Arial", 8, false, false, 0x808080};

// A canvas over the page's scan; without one (the user is told why), over
// a white page with the plain form's labels, so the values can still be
// read.
void NewFormCanvas(ReportViewerHost& host, ui::Image& image, L16FormScans& scans, int page) {
  // Page caches the result, so each scan is read at most once per L16FormScans.
  const platform::Result<platform::Bitmap>& scan = scans.Page(page);
  // The message is given per page, so two missing scans give two messages.
  if (!scan) host.dialogs().Info(scan.message());
  ui::ImageCanvas& canvas =
      image.NewCanvas(scan ? *scan : ui::BlankPicture(kL16PageWidth, kL16PageHeight));
  if (!scan) {
    canvas.SetFont(kLabelFont);
    for (const L16Text& label : L16PlainFormLabels(page)) {
      canvas.TextOut(label.x, label.y, label.text);
    }
  }
  // The form font is set last, so DrawTexts writes the values in it and not in the label font.
  canvas.SetFont(kFormFont);
}

}  // namespace

TDruckansichtL16_2007Form::TDruckansichtL16_2007Form(ReportViewerHost& host)
    : ui::Form(host.app(), "DruckansichtL16_2007Form", "Jahreslohnzettel mit Formular L16"),
      host_(host) {
  SetBounds(0, 0, 1000, 700);
  PlaceControls();
  SpeedButton1.SetHint(kZoomInHint);
  SpeedButton2.SetHint(kZoomOutHint);
  SpeedButton3.SetHint("Drucker einrichten");
  SpeedButton4.SetHint("Bericht schließen");
  SpeedButton5.SetHint("Vorschau auf ganze Seite anpassen");
  SpeedButton6.SetHint("Kalender");
  SpeedButton7.SetHint("Rechner");
  SpeedButton8.SetHint("gescannte Dokumente anzeigen");
  SpeedButton9.SetHint("Handbuch");
  SpeedButton10.SetHint("druckt die Seite 1 des Formulars L16");
  SpeedButton11.SetHint("druckt die Seite 2 des Formulars L16");
  SpeedButton12.SetHint("Vorschau Seite 1");
  SpeedButton13.SetHint("Vorschau Seite 2");
  Label1.SetHint(
      "Elektronischer Datenaustausch mit den Österreichischen Sozialversicherungsträgern ");
  // Button4 stays hidden until ResizeScrollboxes checks the switch.
  Button4.SetVisible(false);

  // Showing and resizing both go back to the single page-1 view, which leaves the two-page view.
  OnShow([this] { ResizeScrollboxes(); });
  OnResize([this] { ResizeScrollboxes(); });
  // 11 grows the pages by a tenth; 9 shrinks them by a tenth.
  SpeedButton1.OnClick([this] { Zoom(11); });
  SpeedButton2.OnClick([this] { Zoom(9); });
  SpeedButton3.OnClick([this] { (void)host_.dialogs().PrinterSetup(); });
  SpeedButton4.OnClick([this] { Close(); });
  SpeedButton5.OnClick([this] { SpeedButton5Click(); });
  SpeedButton6.OnClick([this] { host_.OpenCalendar(); });
  SpeedButton7.OnClick([this] { host_.StartCalculator(); });
  SpeedButton8.OnClick([this] { host_.OpenDocuments(); });
  SpeedButton9.OnClick([this] { OpenDataFile(host_, "Vodrix_Handbuch.pdf"); });
  SpeedButton10.OnClick([this] { PrintPage(Image1, "tarvello Vodrix S1"); });
  SpeedButton11.OnClick([this] { PrintPage(Image2, "tarvello Vodrix S2"); });
  SpeedButton12.OnClick([this] { ShowPage1(); });
  // Page 2 goes back to the left edge, because SpeedButton5Click moved it to the right half.
  SpeedButton13.OnClick([this] {
    ScrollBox2.SetLeft(2);
    ShowSinglePage(ScrollBox2, ScrollBox1, Image2);
  });
  Label1.OnClick([this] { OpenDataFile(host_, "HTML/InfoELDA.htm"); });
  Label3.OnClick([this] { OpenDataFile(host_, "ElUeNoti.TXT"); });
  Button4.OnClick([this] { Button4Click(); });
  Image1.OnMouseDown([this](int x, int y) { ImageMouseDown(Image1, x, y); });
  Image2.OnMouseDown([this](int x, int y) { ImageMouseDown(Image2, x, y); });
}

// One row of tools in their fixed order, each saying in words what it
// does; the pages below, then the position test and the status bar.
void TDruckansichtL16_2007Form::PlaceControls() {
  struct Tool {
    ui::SpeedButton* button;
    const char* caption;
    int width;
  };
  const Tool tools[] = {
      {&SpeedButton1, "Größer", 52},           {&SpeedButton2, "Kleiner", 52},
      {&SpeedButton3, "Einrichten", 64},       {&SpeedButton4, "Schließen", 62},
      {&SpeedButton5, "Ganze Seite", 74},      {&SpeedButton6, "Kalender", 58},
      {&SpeedButton7, "Rechner", 54},          {&SpeedButton8, "Dokumente", 66},
      {&SpeedButton9, "Handbuch", 60},         {&SpeedButton10, "Seite 1 drucken", 92},
      {&SpeedButton11, "Seite 2 drucken", 92}, {&SpeedButton12, "Seite 1", 50},
      {&SpeedButton13, "Seite 2", 50},
  };
  // The left edge moves by each width plus 2. The buttons end at 860, so Label1 sits at 874 and
  // Label3 at 914.
  int left = 8;
  for (const Tool& tool : tools) {
    tool.button->SetBounds(left, 6, tool.width, 24);
    tool.button->SetCaption(tool.caption);
    left += tool.width + 2;
  }
  Label1.SetBounds(left + 14, 11, 30, 14);
  Label3.SetBounds(left + 54, 11, 45, 14);
  // Both boxes share the same bounds; the single-page view shows only one of them.
  ScrollBox1.SetBounds(2, 40, 970, 595);
  ScrollBox2.SetBounds(2, 40, 970, 595);
  Button4.SetBounds(8, 643, 130, 25);
  StatusBar1.SetBounds(0, 681, 1000, 19);
}

const platform::Result<platform::Bitmap>& L16FormScans::Page(int page) {
  // Slot 0 is for page 1, and slot 1 for every other page number.
  std::optional<platform::Result<platform::Bitmap>>& kept = pages_[page == 1 ? 0 : 1];
  // Errors are cached too, so a failed scan is not retried.
  if (!kept) {
    const std::string file = page == 1 ? kL16Page1File : kL16Page2File;
    // The readability check comes first, so a missing file gets its own message, separate from a
    // file that fails to load.
    if (!fs_.CanRead(file)) {
      kept = platform::Status::Error("Bilddatei: " + file + " nicht gefunden!");
    } else if (auto scan = platform::LoadBmp(fs_, file); !scan) {
      kept = platform::Status::Error("Bilddatei: " + file + " kann nicht gelesen werden. " +
                                     scan.message());
    } else {
      kept = std::move(scan);
    }
  }
  // The reference lives as long as this L16FormScans does.
  return *kept;
}

void TDruckansichtL16_2007Form::LoadFormPages() {
  // These scans are local, so every call reads the files again.
  L16FormScans scans(host_.fs());
  LoadFormPages(scans);
}

void TDruckansichtL16_2007Form::LoadFormPages(L16FormScans& scans) {
  NewFormCanvas(host_, Image1, scans, 1);
  NewFormCanvas(host_, Image2, scans, 2);
}

void TDruckansichtL16_2007Form::DrawTexts(const std::vector<L16Text>& texts) {
  for (const L16Text& text : texts) {
    // Any page number other than 1 goes to page 2.
    ui::Image& image = text.page == 1 ? Image1 : Image2;
    // Before LoadFormPages there is no canvas, and the text is skipped.
    if (image.canvas() != nullptr) image.canvas()->TextOut(text.x, text.y, text.text);
  }
  Image1.Repaint();
  Image2.Repaint();
}

void TDruckansichtL16_2007Form::ResizeScrollboxes() {
  ShowPage1();
  Button4.SetTop(height() - 57);
  StatusBar1.SetBounds(0, height() - StatusBar1.height(), width(), StatusBar1.height());
  // The switch is checked again on every show and resize.
  Button4.SetVisible(store::SwitchOn(host_.fs(), store::kSwitchDevelopmentTools));
}

void TDruckansichtL16_2007Form::ShowPage1() {
  // Leaves 105 pixels for the tool row above (the box top is at 40) and for the button and status
  // bar below.
  ScrollBox1.SetHeight(height() - 105);
  ShowSinglePage(ScrollBox1, ScrollBox2, Image1);
}

void TDruckansichtL16_2007Form::ShowSinglePage(ui::ScrollBox& shown, ui::ScrollBox& hidden,
                                               ui::Image& image) {
  shown.SetWidth(width() - 30);
  shown.SetVisible(true);
  hidden.SetVisible(false);
  image.SetStretch(false);
  // Puts the image back at its real page size, unstretched, which undoes any zoom.
  image.SetBounds(image.left(), image.top(), kL16PageWidth, kL16PageHeight);
  EnableZoom(false);
}

void TDruckansichtL16_2007Form::SpeedButton5Click() {
  // A width of 1000 gives half = 485: both boxes are 485 wide, page 2 starts at 495, and each
  // image is 485 x 679.
  const int half = width() / 2 - 15;
  for (ui::ScrollBox* box : {&ScrollBox1, &ScrollBox2}) {
    box->SetWidth(half);
    box->SetHeight(height() - 105);
    box->SetVisible(true);
  }
  ScrollBox2.SetLeft(width() / 2 - 5);
  for (ui::Image* image : {&Image1, &Image2}) {
    image->SetBounds(image->left(), image->top(), half, half * 14 / 10);
    image->SetStretch(true);
  }
  EnableZoom(true);
}

void TDruckansichtL16_2007Form::Zoom(int numerator) {
  // Only page 1's new height is checked; page 2 scales along with it.
  const int height1 = Image1.height() * numerator / 10;
  // For example, a height of 3000 times 11/10 gives 3300, which is at or above 3200, so nothing
  // changes.
  if (numerator > 10 ? height1 >= kMaxZoomHeight : height1 <= kMinZoomHeight) return;
  for (ui::Image* image : {&Image1, &Image2}) {
    image->SetBounds(image->left(), image->top(), image->width() * numerator / 10,
                     image->height() * numerator / 10);
    image->SetStretch(true);
  }
}

void TDruckansichtL16_2007Form::EnableZoom(bool on) {
  SpeedButton1.SetEnabled(on);
  SpeedButton2.SetEnabled(on);
  SpeedButton1.SetHint(on ? kZoomInHint : "");
  SpeedButton2.SetHint(on ? kZoomOutHint : "");
}

void TDruckansichtL16_2007Form::PrintPage(const ui::Image& image, const std::string& title) {
  const auto copies = host_.dialogs().Print();
  // A cancelled dialog, or zero or fewer copies, prints nothing.
  if (!copies || *copies <= 0) return;
  TsendenAnDruckerForm notice(host_.app());
  notice.Show();
  ui::Printer& printer = host_.printer();
  // If BeginDoc fails, both the drawing and EndDoc are skipped.
  platform::Status printed = printer.BeginDoc(title, *copies);
  if (printed) {
    if (image.canvas() != nullptr) {
      // The page picture is stretched over the whole printer page.
      printer.StretchDraw(0, 0, printer.PageWidth(), printer.PageHeight(),
                          image.canvas()->Picture());
    }
    printed = printer.EndDoc();
  }
  // The notice closes before any error is shown.
  notice.Close();
  if (!printed) host_.dialogs().Error(printed.message());
}

void TDruckansichtL16_2007Form::Button4Click() {
  for (ui::Image* image : {&Image1, &Image2}) {
    ui::ImageCanvas* canvas = image->canvas();
    if (canvas == nullptr) continue;
    ui::CanvasFont font = canvas->font();
    font.fixed_pitch = true;
    font.size = 8;
    canvas->SetFont(font);
    // Fifty labels run down a diagonal, from 25:40 to 1250:2000. The 8-point fixed-pitch font
    // stays on the canvas for any later texts.
    for (int i = 1; i <= 50; ++i) {
      const int x = 25 * i;
      const int y = 40 * i;
      canvas->TextOut(x, y, std::to_string(x) + ":" + std::to_string(y));
    }
    image->Repaint();
  }
}

void TDruckansichtL16_2007Form::ImageMouseDown(ui::Image& image, int x, int y) {
  // Only active while Button4 is visible, that is, while the switch is on.
  if (!Button4.visible()) return;
  // Both canvases turn purple, whichever page was clicked.
  for (ui::Image* page : {&Image1, &Image2}) {
    if (ui::ImageCanvas* canvas = page->canvas()) {
      ui::CanvasFont font = canvas->font();
      font.color = kPositionColor;
      canvas->SetFont(font);
    }
  }
  // If the clicked page has no canvas, only the colour change happens.
  if (image.canvas() == nullptr) return;
  image.canvas()->TextOut(x, y, std::to_string(x) + ":" + std::to_string(y));
  image.Repaint();
}

}  // namespace reports
