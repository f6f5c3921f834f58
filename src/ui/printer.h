// The printer canvas: everything the program draws on paper goes through
// this interface, so tests record the draw calls and users get Qt's printer.
// Coordinates are in tenths of a millimetre from the top left corner of the
// printable area, y downwards.
#ifndef VODRIX_UI_PRINTER_H_
#define VODRIX_UI_PRINTER_H_

#include <string>
#include <vector>

#include "platform/bmp_image.h"
#include "platform/result.h"

namespace ui {

struct PrinterFont {
  std::string face;  // "Courier New"
  int height = 0;    // cell height in tenths of a millimetre
  bool bold = false;

  bool operator==(const PrinterFont&) const = default;
};

class Printer {
 public:
  virtual ~Printer() = default;

  // Starts a job of `copies` copies (at least 1) under `title`; the first
  // page is open afterwards. Fails with the printer's error text.
  virtual platform::Status BeginDoc(const std::string& title, int copies) = 0;
  // Closes the current page and opens the next one.
  virtual platform::Status NewPage() = 0;
  // Closes the last page and sends the job.
  virtual platform::Status EndDoc() = 0;

  // Font of the following texts.
  virtual void SetFont(const PrinterFont& font) = 0;
  // Writes UTF-8 text with the top left of its first cell at (x, y).
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  // Draws the image with its top left at (x, y), one pixel per unit.
  virtual void Draw(int x, int y, const platform::Bitmap& image) = 0;
  // Draws the image stretched over the rectangle. The default scales the
  // pixels to one per unit and draws them; a printer may scale better.
  virtual void StretchDraw(int x, int y, int width, int height, const platform::Bitmap& image);

  // Width and height of the printable area.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // The font families the printer offers, sorted.
  virtual std::vector<std::string> FontNames() const = 0;
  // The fixed-pitch font families of the system (screen and printer),
  // sorted; the report viewer offers them for its list.
  virtual std::vector<std::string> FixedPitchFontNames() const = 0;
};

// Keeps every job, page and draw call, for tests. Its page is A4 less a
// margin of 5 mm on each side.
class RecordingPrinter : public Printer {
 public:
  struct Item {
    int x = 0;
    int y = 0;
    std::string text;  // the text, or "<image W x H>"
    PrinterFont font;  // the font in effect (for images too)

    bool operator==(const Item&) const = default;
  };
  using Page = std::vector<Item>;
  struct Job {
    std::string title;
    int copies = 0;
    std::vector<Page> pages;
    bool ended = false;
  };

  platform::Status BeginDoc(const std::string& title, int copies) override;
  platform::Status NewPage() override;
  platform::Status EndDoc() override;
  void SetFont(const PrinterFont& font) override { font_ = font; }
  void TextOut(int x, int y, const std::string& text) override;
  void Draw(int x, int y, const platform::Bitmap& image) override;
  int PageWidth() const override { return 2000; }
  int PageHeight() const override { return 2870; }
  std::vector<std::string> FontNames() const override;
  std::vector<std::string> FixedPitchFontNames() const override;

  const std::vector<Job>& jobs() const { return jobs_; }
  // The next BeginDoc fails with this text (empty: succeeds).
  void FailNextJob(std::string message) { failure_ = std::move(message); }

 private:
  Page& CurrentPage();

  std::vector<Job> jobs_;
  PrinterFont font_;
  std::string failure_;
};

}  // namespace ui

#endif  // VODRIX_UI_PRINTER_H_
