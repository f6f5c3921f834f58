/*
 * Lays a report out as draw calls on a ui::Printer. ReportLines turns the Windows-1252 bytes into
 * UTF-8 lines, and one PrintRun walks them once, keeping the current row, the page, the header
 * block and the form-feed flags as shared state. For each line, Run first lets CollectHeaderBlock
 * look at it, then BreakPage may start a page, BeginPage decorates the top of a new page, and
 * PrintLine draws the line. ComputePrintGeometry fixes the row limit and all coordinates from the
 * font size and the logo option before any line is drawn.
 */
#include "reports/output/print_engine.h"

#include "platform/text/cp1252.h"

namespace reports {
namespace {

// rfind at position 0 matches only when the line begins with five underscores; longer rules and
// text after the rule still count.
bool StartsBlockRule(const std::string& line) { return line.rfind("_____", 0) == 0; }

// One print job: the state of the pagination while the lines go out.
class PrintRun {
 public:
  // The normal font's height is the geometry's line height, 3 × size, so size 10 gives 30.
  PrintRun(const PrintOptions& options, ui::Printer& printer)
      : options_(options),
        printer_(printer),
        geometry_(ComputePrintGeometry(options.size, options.logo_option)),
        normal_{options.font_face, geometry_.line_height, false} {}

  platform::Status Run(const std::vector<std::string>& lines);

 private:
  void CollectHeaderBlock(const std::string& line);
  platform::Status BreakPage(std::string& line);
  void BeginPage();
  void PrintLine(const std::string& line);
  // `gap`: tenths of a millimetre below the current row where the footer
  // follows the text.
  void Footer(int gap);
  platform::Status NewPage();
  void Progress() {
    if (options_.progress) options_.progress("sende Seite " + std::to_string(page_));
  }

  const PrintOptions& options_;
  ui::Printer& printer_;
  const PrintGeometry geometry_;
  const ui::PrinterFont normal_;
  int row_ = 0;  // d
  int page_ = 1;
  // The header rows found on page 1, drawn again from row 1 of every page that the row limit cuts.
  std::vector<std::string> block_;
  bool block_found_ = false;
  bool form_feed_seen_ = false;  // no page numbers from then on
  // When a page began at a form feed, its row 1 is bold and no header block is repeated on it.
  bool page_by_form_feed_ = false;
};

platform::Status PrintRun::Run(const std::vector<std::string>& lines) {
  // Every failure returns early, so EndDoc runs only after all lines went out.
  if (auto begun = printer_.BeginDoc(kPrintJobTitle, options_.copies); !begun) return begun;
  // Page 1 is reported here before any line and again by BeginPage, so the callback hears "sende
  // Seite 1" twice.
  Progress();
  printer_.SetFont(normal_);
  // The line is taken by value because BreakPage rewrites a form-feed line.
  for (std::string line : lines) {
    ++row_;
    // The block is collected from the raw line before any page break, so a line that starts with a
    // form feed is seen with its '\f'.
    CollectHeaderBlock(line);
    if (auto broken = BreakPage(line); !broken) return broken;
    // BeginPage may move row_ past the repeated header rows, so PrintLine draws the first line
    // below them.
    if (row_ == 1) BeginPage();
    PrintLine(line);
  }
  Footer(35);
  return printer_.EndDoc();
}

// The column header of the first page: from a line starting with five "_"
// to the next such line, at most four lines; an unclosed block gets an
// empty fifth row.
void PrintRun::CollectHeaderBlock(const std::string& line) {
  // Collecting stops for good once page 2 begins; a block still unfinished by then is never
  // repeated.
  if (block_found_ || page_ != 1) return;
  if (block_.empty()) {
    if (StartsBlockRule(line)) block_.push_back(line);
    return;
  }
  block_.push_back(line);
  if (StartsBlockRule(line)) {
    block_found_ = true;
  } else if (block_.size() == 4) {
    block_.emplace_back();
    block_found_ = true;
  }
}

platform::Status PrintRun::BreakPage(std::string& line) {
  // Only a form feed as the first byte of a line starts a page, because ReportLines does not split
  // at form feeds.
  if (!line.empty() && line[0] == '\f') {
    Footer(5);
    if (auto paged = NewPage(); !paged) return paged;
    // "\fB" becomes "B ": the form feed gives way to a blank.
    line = line.substr(1) + " ";
    row_ = 1;
    page_by_form_feed_ = true;
    form_feed_seen_ = true;
  } else if (row_ >= geometry_.row_limit) {
    if (auto paged = NewPage(); !paged) return paged;
    row_ = 1;
    page_by_form_feed_ = false;
  }
  return platform::Status::Ok();
}

void PrintRun::BeginPage() {
  if (options_.logo_option && options_.logo) {
    printer_.Draw(kPrintLeft, 100, *options_.logo);
  }
  // Any form feed ends page numbering for every later page, including those cut by the row limit.
  if (page_ > 1 && !form_feed_seen_) {
    printer_.TextOut(kPrintLeft, geometry_.PageNumberY(), "Seite: " + std::to_string(page_));
  }
  if (!page_by_form_feed_ && block_found_) {
    // row_++ pushes the first line down. At size 10, three header rows land at 133, 166 and 199,
    // and the line at 232.
    for (const auto& header : block_) printer_.TextOut(kPrintLeft, geometry_.RowY(row_++), header);
  }
  Progress();
}

void PrintRun::PrintLine(const std::string& line) {
  // Continuation pages cut by the row limit keep row 1 in the normal font.
  if (row_ == 1 && (page_ == 1 || page_by_form_feed_)) {
    printer_.SetFont({normal_.face, 2 * normal_.height, true});
    // At size 10 without logo, BoldRowY(1) is 100 + (30 − 35) = 95.
    printer_.TextOut(kPrintLeft, geometry_.BoldRowY(row_), line);
    printer_.SetFont(normal_);
  } else {
    printer_.TextOut(kPrintLeft, geometry_.RowY(row_), line);
  }
}

void PrintRun::Footer(int gap) {
  if (!options_.footer) return;
  // Integer halving: a height of 30 gives 15.
  printer_.SetFont({normal_.face, normal_.height / 2, false});
  // Without below-text placement, the footer stands at the fixed y of 2750 whatever the last row
  // was.
  const int y = options_.footer_below_text ? geometry_.RowY(row_) + gap : kPrintFooterY;
  printer_.TextOut(kPrintLeft, y, *options_.footer);
  printer_.SetFont(normal_);
}

platform::Status PrintRun::NewPage() {
  ++page_;
  // page_ is counted before the printer call, and the normal font is set again whatever the call
  // returned.
  auto paged = printer_.NewPage();
  printer_.SetFont(normal_);
  return paged;
}

}  // namespace

PrintGeometry ComputePrintGeometry(int size, bool with_logo) {
  PrintGeometry g;
  g.logo_offset = with_logo ? 200 : 0;
  g.line_height = 3 * size;
  // Integer division: 10 / size is 1 up to size 10 and 0 above. Size 10 gives 65 − 1 + 10 = 74
  // without logo and 60 − 1 + 9 = 68 with it; size 18 gives 36 + 10 = 46.
  g.row_limit = with_logo ? 600 / size - 10 / size + 9 : 650 / size - 10 / size + 10;
  return g;
}

std::vector<std::string> ReportLines(std::string_view report) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < report.size(); ++i) {
    const char c = report[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(platform::FromCp1252(line));
      line.clear();
      // CR LF ends one line, while a lone CR or LF each ends one, so "\r\r" yields an empty line.
      if (c == '\r' && i + 1 < report.size() && report[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // A report ending in a line end adds no empty last line, and "" gives no lines at all.
  if (!line.empty()) lines.push_back(platform::FromCp1252(line));
  return lines;
}

platform::Status PrintReport(std::string_view report, const PrintOptions& options,
                             ui::Printer& printer) {
  // The PrintRun refers to options and printer and lives only for this call.
  return PrintRun(options, printer).Run(ReportLines(report));
}

}  // namespace reports
