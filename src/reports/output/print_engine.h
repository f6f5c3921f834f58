// Printing a report on paper: the pages of the report text cut at form
// feeds and at a row limit that depends on the font size and the logo,
// with the column-header block repeated, page numbers, a bold first line
// and the footer. Produces draw calls on a ui::Printer; knows no window.
#ifndef VODRIX_REPORTS_OUTPUT_PRINT_ENGINE_H_
#define VODRIX_REPORTS_OUTPUT_PRINT_ENGINE_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bmp_image.h"
#include "platform/result.h"
#include "ui/printer.h"

namespace reports {

inline constexpr char kPrintJobTitle[] = "tarvello Vodrix";

// The page geometry in tenths of a millimetre for font size s.
struct PrintGeometry {
  int logo_offset = 0;  // L: 200 with logo, 0 without
  int line_height = 0;  // H = 3 s
  int row_limit = 0;    // N: a page holds N - 1 rows

  int RowY(int row) const { return 100 + logo_offset + row * (line_height + 3); }
  int BoldRowY(int row) const { return 100 + logo_offset + row * (line_height - 35); }
  int PageNumberY() const { return 100 + logo_offset - 15; }
};

inline constexpr int kPrintLeft = 100;
inline constexpr int kPrintFooterY = 2750;

PrintGeometry ComputePrintGeometry(int size, bool with_logo);

struct PrintOptions {
  int size = 8;                          // the viewer's font size, 6 to 18
  std::string font_face;                 // the viewer list's font
  bool logo_option = false;              // "Logo drucken": keeps the logo offset
  std::optional<platform::Bitmap> logo;  // drawn when present and the option is on
  std::optional<std::string> footer;     // none: no footer line
  // Where the footer goes: at the foot of every page, or (the data
  // modules) only below the last line before a form feed and at the end.
  bool footer_below_text = false;
  int copies = 1;
  // Told "sende Seite " + number as each page begins.
  std::function<void(const std::string&)> progress;
};

// The lines of a Windows-1252 report as UTF-8, each ended by CR LF, CR or
// LF; text after the last line end is a line of its own.
std::vector<std::string> ReportLines(std::string_view report);

// Prints the report (Windows-1252 bytes of the plain-text copy) as one job
// "tarvello Vodrix". Fails with the printer's message; a failed job may be
// left unfinished.
platform::Status PrintReport(std::string_view report, const PrintOptions& options,
                             ui::Printer& printer);

}  // namespace reports

#endif  // VODRIX_REPORTS_OUTPUT_PRINT_ENGINE_H_
