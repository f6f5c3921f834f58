// A report as a PDF file: pages cut at form feeds and after at most 50 lines
// (fewer where large type would run into the footer), the first line of the
// document and of every page after a form feed as the page title, round
// brackets as square ones, the footer on every page. No logo.
#ifndef VODRIX_REPORTS_OUTPUT_PDF_EXPORT_H_
#define VODRIX_REPORTS_OUTPUT_PDF_EXPORT_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/pdf_writer.h"
#include "platform/result.h"
#include "reports/output/report_copies.h"

namespace reports {

inline constexpr char kPdfDocumentTitle[] = "tarvello Software";
inline constexpr int kPdfMaxLines = 50;

struct PdfPage {
  std::optional<std::string> title;  // UTF-8; set on title pages
  std::vector<std::string> lines;    // UTF-8
};

// Body lines of size `size` that fit between (30, 80) and the footer.
int PdfBodyRows(int size);

// Cuts the report (Windows-1252 bytes) into pages. `line_feeds` (when set)
// is told the running count of line feeds read. A page with nothing but
// blanks is left out; a last page holding only its title is kept.
std::vector<PdfPage> PaginatePdf(std::string_view report, int size,
                                 const std::function<void(int)>& line_feeds = {});

// Draws the pages on an open document: title at (30, 60) in size 2 x size,
// body from (30, 80) in `size`, footer at (30, 750) in size 5. No pages
// give one page with the footer only.
void RenderPdf(const std::vector<PdfPage>& pages, int size,
               const std::optional<std::string>& footer, platform::PdfWriter& pdf);

// Why `name` cannot name the PDF file: empty, a path, ":" or control
// characters, or a reserved device name. Nothing when it can.
std::optional<std::string> RefusePdfName(const std::string& name);
// The file name for a name the user typed: its part up to the first "."
// and ".PDF".
std::string PdfFileName(const std::string& name);

// Writes the report as the PDF file `file_name` (through a temporary file).
// kPdfDocumentTitle names the document: as its title on the payroll path,
// as its author on the data modules' path.
platform::Status ExportPdf(platform::FileSystem& fs, std::string_view report, int size,
                           const std::optional<std::string>& footer, const std::string& file_name,
                           const std::function<void(int)>& line_feeds = {},
                           ReportPath path = ReportPath::kPayroll);

}  // namespace reports

#endif  // VODRIX_REPORTS_OUTPUT_PDF_EXPORT_H_
