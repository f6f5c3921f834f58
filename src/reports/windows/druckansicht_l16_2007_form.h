// Preview of the annual wage statement L16 on the two scanned pages of its
// form: one page at full size or both side by side, zoom, printing each
// page on its own, and the side tools of the report windows. The L16 form
// print makes one per employee, writes the texts and shows it modally.
#ifndef VODRIX_REPORTS_WINDOWS_DRUCKANSICHT_L16_2007_FORM_H_
#define VODRIX_REPORTS_WINDOWS_DRUCKANSICHT_L16_2007_FORM_H_

#include <optional>
#include <string>
#include <vector>

#include "platform/bmp_image.h"
#include "platform/files/file_system.h"
#include "platform/result.h"
#include "reports/submissions/l16_form_texts.h"
#include "reports/windows/report_viewer_host.h"
#include "ui/controls/controls.h"

namespace reports {

// The scans of the form pages, beside the data, and their size in pixels.
inline constexpr char kL16Page1File[] = "L16_Seite1_2019.bmp";
inline constexpr char kL16Page2File[] = "L16_Seite2_2019.bmp";
inline constexpr int kL16PageWidth = 1010;
inline constexpr int kL16PageHeight = 1450;

// The scans of both pages, each decoded at its first use and then kept:
// a run of the L16 print shows a preview per employee, and decoding the
// two large bitmaps again for every one cost more than the form itself.
class L16FormScans {
 public:
  explicit L16FormScans(const platform::FileSystem& fs) : fs_(fs) {}

  // The scan of page 1 or 2, or as its message the German sentence that
  // says why there is none (missing, or not a sound bitmap).
  const platform::Result<platform::Bitmap>& Page(int page);

 private:
  const platform::FileSystem& fs_;
  std::optional<platform::Result<platform::Bitmap>> pages_[2];
};

class TDruckansichtL16_2007Form : public ui::Form {
 public:
  explicit TDruckansichtL16_2007Form(ReportViewerHost& host);

  // Puts each page's scan into its image, or, when the file is missing or
  // not a sound bitmap, says so and puts a white page of the scan's size;
  // then sets the text font of both pages (fixed pitch "Lucida console",
  // 12 points, bold, blue).
  void LoadFormPages();
  // As above, from scans decoded once for a whole run.
  void LoadFormPages(L16FormScans& scans);
  // Writes the texts onto their pages; nothing for a page without a
  // picture.
  void DrawTexts(const std::vector<L16Text>& texts);

 private:
  void PlaceControls();
  void ResizeScrollboxes();
  void ShowPage1();
  void ShowSinglePage(ui::ScrollBox& shown, ui::ScrollBox& hidden, ui::Image& image);
  void SpeedButton5Click();
  void Zoom(int numerator);
  void EnableZoom(bool on);
  void PrintPage(const ui::Image& image, const std::string& title);
  void Button4Click();
  void ImageMouseDown(ui::Image& image, int x, int y);

  ReportViewerHost& host_;

 public:
  ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
  ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
  ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
  ui::SpeedButton SpeedButton4{this, "SpeedButton4"};
  ui::SpeedButton SpeedButton5{this, "SpeedButton5"};
  ui::SpeedButton SpeedButton6{this, "SpeedButton6"};
  ui::SpeedButton SpeedButton7{this, "SpeedButton7"};
  ui::SpeedButton SpeedButton8{this, "SpeedButton8"};
  ui::SpeedButton SpeedButton9{this, "SpeedButton9"};
  ui::SpeedButton SpeedButton10{this, "SpeedButton10"};
  ui::SpeedButton SpeedButton11{this, "SpeedButton11"};
  ui::SpeedButton SpeedButton12{this, "SpeedButton12"};
  ui::SpeedButton SpeedButton13{this, "SpeedButton13"};
  ui::Label Label1{this, "Label1", "ELDA"};
  ui::Label Label3{this, "Label3", "Notizen"};
  ui::ScrollBox ScrollBox1{this, "ScrollBox1"};
  ui::Image Image1{&ScrollBox1, "Image1"};
  ui::ScrollBox ScrollBox2{this, "ScrollBox2"};
  ui::Image Image2{&ScrollBox2, "Image2"};
  ui::Button Button4{this, "Button4", "Test XY Positionen"};
  ui::StatusBar StatusBar1{this, "StatusBar1"};
};

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_DRUCKANSICHT_L16_2007_FORM_H_
