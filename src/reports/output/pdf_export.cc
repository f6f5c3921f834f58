/*
 * Turns a report text into PDF pages and writes them. PaginatePdf splits the report bytes into
 * pages at form feeds or when a page reaches its line limit. It takes the first line of the first
 * page and of each page after a form feed as that page's title. RenderPdf draws titles at twice
 * the size, then the body lines and an optional footer. ExportPdf drives both through a PdfWriter
 * and saves the result. RefusePdfName and PdfFileName check the output name and derive it from the
 * part before the first dot.
 */
#include "reports/output/pdf_export.h"

#include <algorithm>

#include "platform/files/file_system.h"
#include "reports/output/print_engine.h"

namespace reports {
namespace {

constexpr char kEmptyNameMessage[] =
    "Geben Sie einen Dateinamen in das Eingabefeld \"Dateiname\" ein!";
constexpr char kBadNameMessage[] =
    "Der Dateiname darf keine Pfadangabe, keinen Doppelpunkt und keine "
    "Steuerzeichen enthalten und kein Gerätename (z.B. CON, PRN, LPT1) sein!";

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The page being filled while the report is read.
struct PageBuffer {
  // Set for the first page and for pages opened by a form feed; a page opened because the previous
  // one was full has no title.
  bool title_page = true;
  std::string title;  // bytes before the first line feed of a title page
  std::string body;   // bytes of the body lines

  // Both buffers are cleared here so the next page starts empty; title_page is left for the caller
  // to set.
  PdfPage Take() {
    PdfPage page;
    if (title_page) {
      const auto lines = ReportLines(title);
      // Only the first line of the title bytes is kept. Empty title bytes give an empty title
      // string, not no title, so RenderPdf still draws a title line for it.
      page.title = lines.empty() ? std::string() : lines[0];
    }
    page.lines = ReportLines(body);
    title.clear();
    body.clear();
    return page;
  }
};

// Empty lines and lines of only spaces count as blank, so a page made only of them is dropped.
bool HasText(const PdfPage& page) {
  return (page.title && !Blank(*page.title)) ||
         std::any_of(page.lines.begin(), page.lines.end(),
                     [](const std::string& line) { return !Blank(line); });
}

}  // namespace

// Example: size 10 gives (6650 - 20) / 120 + 1 = 56 rows, k from 0 to 55. Row 55 sits at 740 and
// its descent reaches 742; row 56 would sit at 752.
int PdfBodyRows(int size) {
  // Baseline of body row k: 80 + 1.2 k size; with its descent (0.2 size)
  // it must stay above the top of the footer at 745. In tenths of a point.
  return (6650 - 2 * size) / (12 * size) + 1;
}

std::vector<PdfPage> PaginatePdf(std::string_view report, int size,
                                 const std::function<void(int)>& line_feeds) {
  const int body_rows = PdfBodyRows(size);
  std::vector<PdfPage> pages;
  PageBuffer buffer;
  int page_feeds = 0;
  int total_feeds = 0;
  auto output = [&] {
    PdfPage page = buffer.Take();
    if (HasText(page)) pages.push_back(std::move(page));
  };
  for (const char raw : report) {
    if (raw == '\n') {
      ++page_feeds;
      // The callback gets the running count of line feeds over the whole report, not per page.
      if (line_feeds) line_feeds(++total_feeds);
    }
    // A title page allows one more line feed because its first line goes to the title;
    // kPdfMaxLines caps the limit for small sizes.
    const int limit = std::min(kPdfMaxLines, body_rows + (buffer.title_page ? 1 : 0));
    // A form feed or the line feed that reaches the limit ends the page, and that character itself
    // is not stored.
    if (page_feeds < limit && raw != '\f') {
      // Parentheses are stored as square brackets.
      const char c = raw == '(' ? '[' : raw == ')' ? ']' : raw;
      if (buffer.title_page && page_feeds == 0) {
        buffer.title += c;
      } else if (!(buffer.title_page && c == '\n' && page_feeds == 1)) {
        buffer.body += c;
      }
    } else {
      output();
      // A page broken by a form feed starts as a title page; one broken by the line limit does
      // not.
      buffer.title_page = raw == '\f';
      page_feeds = 0;
    }
  }
  // Flushes the last page, which has no closing form feed.
  output();
  return pages;
}

void RenderPdf(const std::vector<PdfPage>& pages, int size,
               const std::optional<std::string>& footer, platform::PdfWriter& pdf) {
  // With no pages, a single blank page is drawn, so the document still has one page and the
  // footer, if any.
  const std::vector<PdfPage> footer_only(1);
  const auto& shown = pages.empty() ? footer_only : pages;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0) pdf.NewPage();
    if (shown[i].title) {
      pdf.SetFontSize(2 * size);
      pdf.TextOut(30, 60, *shown[i].title);
    }
    pdf.SetFontSize(size);
    pdf.WriteLines(30, 80, shown[i].lines);
    if (footer) {
      pdf.SetFontSize(5);
      pdf.TextOut(30, 750, *footer);
    }
  }
}

std::optional<std::string> RefusePdfName(const std::string& name) {
  for (const char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // Path separators, colons and control characters are refused anywhere in the name, even after
    // the first dot.
    if (c == '/' || c == '\\' || c == ':' || u < 32 || u == 127) {
      return std::string(kBadNameMessage);
    }
  }
  // The file is named by the part before the first ".".
  if (name.empty() || name[0] == '.') return std::string(kEmptyNameMessage);
  std::string device = platform::FoldCase(name.substr(0, name.find('.')));
  // Trailing blanks are cut, so "con .txt" still counts as a device name; an all-blank part
  // becomes empty.
  device.erase(device.find_last_not_of(' ') + 1);
  static const char* const kDevices[] = {"con", "prn", "aux", "nul"};
  // Example: "LPT1.doc" folds to "lpt1", four characters with a digit after "lpt", and is refused;
  // "lpt10" has five characters and passes.
  const bool numbered = device.size() == 4 &&
                        (device.rfind("com", 0) == 0 || device.rfind("lpt", 0) == 0) &&
                        device[3] >= '0' && device[3] <= '9';
  if (numbered ||
      std::find(std::begin(kDevices), std::end(kDevices), device) != std::end(kDevices)) {
    return std::string(kBadNameMessage);
  }
  return std::nullopt;
}

// Everything from the first dot on is replaced: "Liste.txt" and "Liste" both give "Liste.PDF".
std::string PdfFileName(const std::string& name) { return name.substr(0, name.find('.')) + ".PDF"; }

platform::Status ExportPdf(platform::FileSystem& fs, std::string_view report, int size,
                           const std::optional<std::string>& footer, const std::string& file_name,
                           const std::function<void(int)>& line_feeds, ReportPath path) {
  platform::PdfWriter pdf;
  // Payroll reports set the document title, other reports the author, each with the same text.
  if (path == ReportPath::kPayroll) {
    pdf.SetTitle(kPdfDocumentTitle);
  } else {
    pdf.SetAuthor(kPdfDocumentTitle);
  }
  pdf.SetPageSize(612, 792);
  pdf.SetFileName(file_name);
  pdf.BeginDoc();
  RenderPdf(PaginatePdf(report, size, line_feeds), size, footer, pdf);
  return pdf.EndDoc(fs);
}

}  // namespace reports
