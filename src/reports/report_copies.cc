#include "reports/report_copies.h"

#include "platform/control_characters.h"
#include "platform/cp1252.h"
#include "reports/report_text_writer.h"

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

bool IsCellEnd(char c) { return c == ';' || c == '\r' || c == '\n' || c == '\f'; }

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

std::string HtmlText(std::string_view header, std::string_view report, bool expand_form_feeds) {
  std::string out(header);
  for (const char c : report) {
    switch (c) {
      case ' ':
        out += "&nbsp;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '\f':
        out += expand_form_feeds ? "\f<br><br><br>\f" : "\f";
        break;
      case '\r':
        out += "\r<BR>";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string HtmlCopy(std::string_view report) {
  return HtmlText("<FONT FACE=\"Courier New\"><FONT SIZE=1>", report, true);
}

std::string DataModuleHtmlCopy(std::string_view report) {
  return HtmlText("<FONT FACE=\"Courier New\"><FONT SIZE=-1>", report, false);
}

std::string CsvCopy(std::string_view report) {
  std::string out;
  out.reserve(report.size());
  std::size_t start = 0;
  for (std::size_t i = 0; i <= report.size(); ++i) {
    if (i < report.size() && !IsCellEnd(report[i])) continue;
    AppendCell(report.substr(start, i - start), out);
    if (i < report.size()) out += report[i];
    start = i + 1;
  }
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
                                                 ReportPath path) {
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
    auto bytes = fs.Read(kReportFileName);
    if (!bytes) return CopyFailure(fs, kReportFileName, bytes.status());
    report.bytes = std::move(*bytes);
    // A report file written elsewhere or by an older version may hold a
    // line break or tab inside a line, which would split it differently in
    // each copy and in the viewer's list.
    if (platform::HasStrayControlBytes(report.bytes)) {
      report.bytes = platform::BlankStrayControlBytes(report.bytes);
    }
  }
  for (const auto& name : copies) {
    if (auto written = RewriteForOpening(fs, name, report.bytes, path); !written) {
      return CopyFailure(fs, name, written);
    }
  }
  return report;
}

platform::Status RewriteForOpening(platform::FileSystem& fs, const std::string& name,
                                   std::string_view report, ReportPath path) {
  std::string blanked;
  if (platform::HasStrayControlBytes(report)) {
    blanked = platform::BlankStrayControlBytes(report);
    report = blanked;
  }
  const std::string folded = platform::FoldCase(name);
  if (folded == platform::FoldCase(kHtmlCopyName)) {
    return fs.Write(name,
                    path == ReportPath::kPayroll ? HtmlCopy(report) : DataModuleHtmlCopy(report));
  }
  if (folded == platform::FoldCase(kCsvCopyName)) return fs.Write(name, CsvCopy(report));
  return fs.Write(name, std::string(report));
}

}  // namespace reports
