#include "reports/output/report_copies.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>

#include "platform/ordered_chunks.h"
#include "platform/text/control_characters.h"
#include "platform/text/cp1252.h"
#include "reports/output/report_text_writer.h"

namespace reports {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsNumberChar(char c) { return IsDigit(c) || c == '.'; }

// A run of digits and points is a number with a decimal point when it
// holds exactly one point with digits on both sides; dates ("01.03.2015",
// "1.10.") hold more points.
void AppendNumberRun(std::string_view run, std::string& out) {
  const std::size_t point = run.find('.');
  const bool decimal = point != std::string_view::npos && point > 0 && point + 1 < run.size() &&
                       run.find('.', point + 1) == std::string_view::npos;
  for (const char c : run) out += decimal && c == '.' ? ',' : c;
}

constexpr std::string_view kCellEnds(";\r\n\f", 4);
bool IsCellEnd(char c) { return kCellEnds.find(c) != std::string_view::npos; }

// A cell after its conversion: a sign, digits with points and commas
// between them, and a percent sign, with blanks around.
bool IsNumberCell(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  std::size_t i = first;
  if (cell[i] == '+' || cell[i] == '-') ++i;
  const std::size_t digits = i;
  while (i < cell.size() && (IsDigit(cell[i]) || ((cell[i] == '.' || cell[i] == ',') &&
                                                  i > digits && i + 1 < cell.size() &&
                                                  IsDigit(cell[i - 1]) && IsDigit(cell[i + 1])))) {
    ++i;
  }
  if (i == digits) return false;
  while (i < cell.size() && cell[i] == ' ') ++i;
  if (i < cell.size() && cell[i] == '%') ++i;
  while (i < cell.size() && cell[i] == ' ') ++i;
  return i == cell.size();
}

// A spreadsheet program runs a cell that begins with "=", "+", "-" or "@"
// as a formula; a text cell that would begin so gets an apostrophe in
// front, which keeps it text. Numbers keep their sign.
void AppendCell(std::string_view cell, std::string& out) {
  std::string converted;
  for (std::size_t i = 0; i < cell.size();) {
    if (IsNumberChar(cell[i])) {
      std::size_t end = i;
      while (end < cell.size() && IsNumberChar(cell[end])) ++end;
      AppendNumberRun(cell.substr(i, end - i), converted);
      i = end;
    } else {
      if (cell[i] != '_' && cell[i] != '=') converted += cell[i];
      ++i;
    }
  }
  const std::size_t first = converted.find_first_not_of(' ');
  if (first != std::string::npos &&
      std::string_view("=+-@").find(converted[first]) != std::string_view::npos &&
      !IsNumberCell(converted)) {
    converted.insert(first, 1, '\'');
  }
  out += converted;
}

constexpr char kPayrollHtmlHeader[] = "<FONT FACE=\"Courier New\"><FONT SIZE=1>";
constexpr char kDataModuleHtmlHeader[] = "<FONT FACE=\"Courier New\"><FONT SIZE=-1>";

// What an HTML copy writes for each byte, 16 bytes per byte so that a
// byte's form is copied without a branch (a report is mostly blanks,
// each of which becomes six bytes).
struct HtmlForms {
  char form[256][16] = {};
  std::uint8_t length[256] = {};
};

constexpr HtmlForms MakeHtmlForms(bool expand_form_feeds) {
  HtmlForms forms;
  for (int b = 0; b < 256; ++b) {
    std::string_view form;
    switch (b) {
      case ' ':
        form = "&nbsp;";
        break;
      case '&':
        form = "&amp;";
        break;
      case '<':
        form = "&lt;";
        break;
      case '>':
        form = "&gt;";
        break;
      case '\f':
        if (expand_form_feeds) form = "\f<br><br><br>\f";
        break;
      case '\r':
        form = "\r<BR>";
        break;
      default:
        break;
    }
    if (form.empty()) {
      forms.form[b][0] = static_cast<char>(b);
      forms.length[b] = 1;
    } else {
      for (std::size_t i = 0; i < form.size(); ++i) forms.form[b][i] = form[i];
      forms.length[b] = static_cast<std::uint8_t>(form.size());
    }
  }
  return forms;
}

constexpr HtmlForms kPayrollHtmlForms = MakeHtmlForms(true);
constexpr HtmlForms kDataModuleHtmlForms = MakeHtmlForms(false);

const HtmlForms& HtmlFormsOf(bool expand_form_feeds) {
  return expand_form_feeds ? kPayrollHtmlForms : kDataModuleHtmlForms;
}

// The size of the HTML form of `text`.
std::size_t HtmlSize(std::string_view text, const HtmlForms& forms) {
  std::size_t size = 0;
  for (const char c : text) size += forms.length[static_cast<std::uint8_t>(c)];
  return size;
}

// Room after the HTML form for the last byte's whole slot.
constexpr std::size_t kHtmlSlack = sizeof HtmlForms::form[0];

// Writes the HTML form of `text` to `to`, which has room for its size and
// kHtmlSlack: every byte's form is copied whole into place.
void WriteHtml(std::string_view text, const HtmlForms& forms, char* to) {
  for (const char c : text) {
    const auto b = static_cast<std::uint8_t>(c);
    std::memcpy(to, forms.form[b], sizeof forms.form[b]);
    to += forms.length[b];
  }
}

void AppendHtml(std::string_view text, bool expand_form_feeds, std::string& out) {
  const HtmlForms& forms = HtmlFormsOf(expand_form_feeds);
  const std::size_t size = HtmlSize(text, forms);
  const std::size_t at = out.size();
  out.resize(at + size + kHtmlSlack);
  WriteHtml(text, forms, out.data() + at);
  out.resize(at + size);
}

// Appends the spreadsheet form of the whole cells of `text` with their
// ends; the last cell too when `final`, else it is left for the next
// piece. Returns how many bytes were converted.
std::size_t AppendCsvCells(std::string_view text, bool final, std::string& out) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsCellEnd(text[i])) continue;
    AppendCell(text.substr(start, i - start), out);
    out += text[i];
    start = i + 1;
  }
  if (!final) return start;
  AppendCell(text.substr(start), out);
  return text.size();
}

enum class CopyKind { kText, kHtml, kCsv };

CopyKind KindOfCopy(const std::string& name) {
  const std::string folded = platform::FoldCase(name);
  if (folded == platform::FoldCase(kHtmlCopyName)) return CopyKind::kHtml;
  if (folded == platform::FoldCase(kCsvCopyName)) return CopyKind::kCsv;
  return CopyKind::kText;
}

// Where the pieces of a copy end in the report: every `piece` bytes; for
// the spreadsheet copy just past the next cell's end, since a cell is
// converted whole.
std::vector<std::size_t> PieceEnds(std::string_view report, CopyKind kind, std::size_t piece) {
  std::vector<std::size_t> ends;
  for (std::size_t pos = 0; pos < report.size();) {
    std::size_t end = report.size() - pos > piece ? pos + piece : report.size();
    if (kind == CopyKind::kCsv && end < report.size()) {
      const std::size_t cell_end = report.find_first_of(kCellEnds, end - 1);
      end = cell_end == std::string_view::npos ? report.size() : cell_end + 1;
    }
    ends.push_back(end);
    pos = end;
  }
  return ends;
}

// One piece of a converted copy and where it ends in the report. The
// HTML form goes into a buffer that is not cleared first.
struct ConvertedPiece {
  std::unique_ptr<char[]> html;
  std::size_t html_size = 0;
  std::string csv;
  std::size_t end = 0;
  std::string_view bytes() const {
    return html ? std::string_view(html.get(), html_size) : std::string_view(csv);
  }
};

// Writes the copy piece by piece, so that its size never sits in memory:
// the plain copy straight from the report, the others converted by
// several threads a few pieces ahead of the writing, which stays on the
// calling thread in the file's order. `advanced` learns how many bytes of
// the report are done.
platform::Status StreamCopy(platform::FileSystem& fs, const std::string& name,
                            std::string_view report, ReportPath path, std::size_t piece_bytes,
                            const std::function<void(std::size_t)>& advanced = {}) {
  const CopyKind kind = KindOfCopy(name);
  const bool payroll = path == ReportPath::kPayroll;
  auto writer = fs.OpenWriter(name, platform::WriteMode::kRewrite);
  const std::vector<std::size_t> ends =
      PieceEnds(report, kind, std::max<std::size_t>(piece_bytes, 1));
  if (kind == CopyKind::kText) {
    std::size_t pos = 0;
    for (const std::size_t end : ends) {
      if (!writer->Write(report.substr(pos, end - pos))) break;
      pos = end;
      if (advanced) advanced(pos);
    }
    return writer->Finish();
  }
  if (kind == CopyKind::kHtml) {
    (void)writer->Write(payroll ? kPayrollHtmlHeader : kDataModuleHtmlHeader);
  }
  if (ends.empty()) return writer->Finish();
  platform::StreamInOrderedChunks<ConvertedPiece>(
      ends.size(), /*min_items=*/1, /*chunk_items=*/1,
      [&](std::size_t first, std::size_t last) {
        ConvertedPiece converted;
        const std::size_t begin = first == 0 ? 0 : ends[first - 1];
        const std::string_view text = report.substr(begin, ends[last - 1] - begin);
        if (kind == CopyKind::kHtml) {
          const HtmlForms& forms = HtmlFormsOf(payroll);
          converted.html_size = HtmlSize(text, forms);
          converted.html = std::make_unique_for_overwrite<char[]>(converted.html_size + kHtmlSlack);
          WriteHtml(text, forms, converted.html.get());
        } else {
          converted.csv.reserve(text.size());
          AppendCsvCells(text, /*final=*/true, converted.csv);
        }
        converted.end = ends[last - 1];
        return converted;
      },
      [&](ConvertedPiece&& converted) {
        if (!writer->Write(converted.bytes())) return false;
        if (advanced) advanced(converted.end);
        return true;
      });
  return writer->Finish();
}

}  // namespace

std::string HtmlCopy(std::string_view report) {
  std::string out = kPayrollHtmlHeader;
  AppendHtml(report, true, out);
  return out;
}

std::string DataModuleHtmlCopy(std::string_view report) {
  std::string out = kDataModuleHtmlHeader;
  AppendHtml(report, false, out);
  return out;
}

std::string CsvCopy(std::string_view report) {
  std::string out;
  out.reserve(report.size());
  AppendCsvCells(report, true, out);
  return out;
}

namespace {

// How often `c` stands in `text`.
std::size_t CountOf(std::string_view text, char c) {
  std::size_t n = 0;
  for (const char *at = text.data(), *end = at + text.size();
       (at = static_cast<const char*>(std::memchr(at, c, end - at))) != nullptr; ++at) {
    ++n;
  }
  return n;
}

// Appends the list items of `report` (see ListItems), at most `max_lines`
// lines (then the limit item) when it is not negative.
void AppendListItems(std::string_view report, int max_lines, ui::TextLines& items) {
  if (report.empty()) return;  // an empty view may have no bytes at all for memchr
  // A limited list counts only the part it lists, not a report of a
  // hundred megabytes behind it.
  if (max_lines >= 0) {
    std::size_t at = 0;
    for (int line_ends = 0; line_ends <= max_lines && at < report.size(); ++line_ends) {
      at = std::min(report.find('\r', at), report.size() - 1) + 1;
    }
    report = report.substr(0, at);
  }
  // Room for every line at once (a few more bytes where letters beyond
  // ASCII take two): a data module's list of a large file has hundreds of
  // thousands, and moving them while the list grows cost more than making
  // them.
  items.Reserve(CountOf(report, '\r') + 3 * CountOf(report, '\f'),
                report.size() + report.size() / 16);
  std::string line;
  int lines = 0;
  // A line is the text up to its CR; it is taken whole where it holds no
  // LF and no form feed, which is nearly always (its LF ends the line
  // before it).
  for (std::size_t pos = 0; pos < report.size();) {
    const std::size_t cr = std::min(report.find('\r', pos), report.size());
    std::string_view text = report.substr(pos, cr - pos);
    line.clear();
    while (!text.empty()) {
      const std::size_t lf = std::min(text.find('\n'), text.size());
      const std::size_t ff = std::min(text.find('\f'), text.size());
      const std::size_t stop = std::min(lf, ff);
      line.append(text.substr(0, stop));
      if (stop == text.size()) break;
      if (stop == ff) {
        for (int blank = 0; blank < 3; ++blank) items.Add(" ");
      }
      text.remove_prefix(stop + 1);
    }
    if (cr == report.size()) break;  // text after the last CR is not listed
    if (lines == max_lines) {
      items.Add(kListLimitItem);
      return;
    }
    items.AddFromCp1252(line);
    ++lines;
    pos = cr + 1;
  }
}

// A data module's list holds every line: a long report is listed in parts
// on several threads, cut after a CR, and the parts taken over in order.
constexpr std::size_t kMinListPartBytes = std::size_t{256} << 10;

}  // namespace

ui::TextLines ListItems(std::string_view report, ReportPath path) {
  ui::TextLines items;
  if (path == ReportPath::kPayroll) {
    AppendListItems(report, kMaxListLines, items);
    return items;
  }
  std::vector<std::size_t> ends;
  const std::size_t parts = platform::ChunkCount(report.size(), kMinListPartBytes);
  for (std::size_t k = 1; k < parts; ++k) {
    const std::size_t from = std::max(report.size() * k / parts, ends.empty() ? 0 : ends.back());
    const std::size_t cr = report.find('\r', from);
    if (cr == std::string_view::npos) break;
    ends.push_back(cr + 1);
  }
  ends.push_back(report.size());
  auto listed = platform::RunInOrderedChunks<ui::TextLines>(
      ends.size(), 1, [&](std::size_t first, std::size_t last) {
        ui::TextLines part;
        for (std::size_t k = first; k < last; ++k) {
          const std::size_t begin = k == 0 ? 0 : ends[k - 1];
          AppendListItems(report.substr(begin, ends[k] - begin), -1, part);
        }
        return part;
      });
  for (auto& part : listed) items.Append(std::move(part));
  return items;
}

namespace {

// The message of a copy that failed: the one of the report viewer when
// another program holds it, else what really happened.
platform::Status CopyFailure(const platform::FileSystem& fs, const std::string& name,
                             const platform::Status& failure) {
  if (fs.Access(name).kind == platform::Availability::kHeld) {
    return platform::Status::Error(kCopiesInUseMessage);
  }
  return failure;
}

}  // namespace

platform::Result<ReportContent> MakeReportCopies(platform::FileSystem& fs, bool excel_mode,
                                                 ReportPath path, ui::WaitProgress* progress,
                                                 ui::TextLines* items) {
  std::vector<std::string> copies = {kTextCopyName, kHtmlCopyName};
  if (excel_mode && path == ReportPath::kPayroll) copies.push_back(kCsvCopyName);
  for (const auto& name : copies) {
    if (fs.Exists(name) && !fs.CanOpen(name)) {
      return CopyFailure(fs, name,
                         platform::Status::Error(platform::FileAccessText(name, fs.Access(name))));
    }
  }
  ReportContent report;
  // A look that fails is no missing report: its copies would be made
  // empty over the last ones.
  const auto there = fs.LookForFile(kReportFileName);
  if (!there) return CopyFailure(fs, kReportFileName, there.status());
  report.exists = *there;
  if (report.exists) {
    auto read = fs.ReadStamped(kReportFileName);
    if (!read) return CopyFailure(fs, kReportFileName, read.status());
    report.file = std::move(*read);
    // A report file written elsewhere or by an older version may hold a
    // line break or tab inside a line, which would split it differently in
    // each copy and in the viewer's list. The blanks keep the size.
    if (platform::HasStrayControlBytes(report.bytes())) {
      const std::string blanked = platform::BlankStrayControlBytes(report.bytes());
      std::copy(blanked.begin(), blanked.end(), report.file.data.get());
    }
  }
  const std::uint64_t size = report.file.size;
  platform::Status failure = platform::Status::Ok();
  platform::RunSideBySide(
      [&] {
        for (std::size_t i = 0; i < copies.size(); ++i) {
          const auto advanced = [&](std::size_t done) {
            if (progress) progress->Set(i * size + done, copies.size() * size);
          };
          if (auto written =
                  StreamCopy(fs, copies[i], report.bytes(), path, kCopyPieceBytes, advanced);
              !written) {
            failure = CopyFailure(fs, copies[i], written);
            return;
          }
        }
      },
      [&] {
        if (items) *items = ListItems(report.bytes(), path);
      });
  if (!failure.ok()) return failure;
  return report;
}

platform::Status RewriteForOpening(platform::FileSystem& fs, const std::string& name,
                                   std::string_view report, ReportPath path,
                                   std::size_t piece_bytes) {
  std::string blanked;
  if (platform::HasStrayControlBytes(report)) {
    blanked = platform::BlankStrayControlBytes(report);
    report = blanked;
  }
  return StreamCopy(fs, name, report, path, piece_bytes);
}

}  // namespace reports
