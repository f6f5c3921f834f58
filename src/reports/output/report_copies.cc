#include "reports/output/report_copies.h"

#include <algorithm>
#include <cstdint>
#include <functional>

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

// What an HTML copy writes for a byte it does not keep; empty for one it
// keeps.
std::string_view HtmlEntity(char c, bool expand_form_feeds) {
  switch (c) {
    case ' ':
      return "&nbsp;";
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '\f':
      return expand_form_feeds ? "\f<br><br><br>\f" : std::string_view();
    case '\r':
      return "\r<BR>";
    default:
      return {};
  }
}

// Appends the HTML form of `text`; runs of kept bytes go in whole, since
// a report is mostly letters, digits and blanks.
void AppendHtml(std::string_view text, bool expand_form_feeds, std::string& out) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view entity = HtmlEntity(text[i], expand_form_feeds);
    if (entity.empty()) continue;
    out.append(text.data() + kept, i - kept);
    out += entity;
    kept = i + 1;
  }
  out.append(text.data() + kept, text.size() - kept);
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

// Writes the copy piece by piece, so that its size never sits in memory:
// the plain copy straight from the report, the others converted through
// one buffer of about a piece. `advanced` learns how many bytes of the
// report are done.
platform::Status StreamCopy(platform::FileSystem& fs, const std::string& name,
                            std::string_view report, ReportPath path, std::size_t piece_bytes,
                            const std::function<void(std::size_t)>& advanced = {}) {
  const CopyKind kind = KindOfCopy(name);
  const bool payroll = path == ReportPath::kPayroll;
  auto writer = fs.OpenWriter(name, platform::WriteMode::kRewrite);
  std::string out;
  if (kind == CopyKind::kHtml) out = payroll ? kPayrollHtmlHeader : kDataModuleHtmlHeader;
  const std::size_t piece = std::max<std::size_t>(piece_bytes, 1);
  for (std::size_t pos = 0; pos < report.size();) {
    const std::string_view rest = report.substr(pos);
    const std::string_view text = rest.substr(0, piece);
    std::size_t used = text.size();
    if (kind == CopyKind::kText) {
      if (!writer->Write(text)) break;
    } else if (kind == CopyKind::kHtml) {
      AppendHtml(text, payroll, out);
    } else {
      used = AppendCsvCells(text, text.size() == rest.size(), out);
      if (used == 0) {  // a cell longer than a piece goes at once
        const std::size_t end = rest.find_first_of(kCellEnds);
        used = end == std::string_view::npos ? AppendCsvCells(rest, true, out)
                                             : AppendCsvCells(rest.substr(0, end + 1), false, out);
      }
    }
    if (!out.empty() && !writer->Write(out)) break;
    out.clear();
    pos += used;
    if (advanced) advanced(pos);
  }
  if (!out.empty()) writer->Write(out);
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

std::vector<std::string> ListItems(std::string_view report, ReportPath path) {
  std::vector<std::string> items;
  std::string line;
  int lines = 0;
  for (const char c : report) {
    if (c == '\r') {
      if (path == ReportPath::kPayroll && lines == kMaxListLines) {
        items.emplace_back(kListLimitItem);
        break;
      }
      items.push_back(platform::FromCp1252(line));
      line.clear();
      ++lines;
    } else if (c == '\f') {
      items.insert(items.end(), 3, " ");
    } else if (c != '\n') {
      line += c;
    }
  }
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
                                                 ReportPath path, ui::WaitProgress* progress) {
  std::vector<std::string> copies = {kTextCopyName, kHtmlCopyName};
  if (excel_mode && path == ReportPath::kPayroll) copies.push_back(kCsvCopyName);
  for (const auto& name : copies) {
    if (fs.Exists(name) && !fs.CanOpen(name)) {
      return CopyFailure(fs, name,
                         platform::Status::Error(platform::FileAccessText(name, fs.Access(name))));
    }
  }
  ReportContent report;
  report.exists = fs.Exists(kReportFileName);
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
  for (std::size_t i = 0; i < copies.size(); ++i) {
    const auto advanced = [&](std::size_t done) {
      if (progress) progress->Set(i * size + done, copies.size() * size);
    };
    if (auto written = StreamCopy(fs, copies[i], report.bytes(), path, kCopyPieceBytes, advanced);
        !written) {
      return CopyFailure(fs, copies[i], written);
    }
  }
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
