#include "reports/report_text_writer.h"

#include <charconv>
#include <cmath>

#include "platform/cp1252.h"
#include "platform/decimal.h"

namespace reports {

ReportTextWriter& ReportTextWriter::Text(std::string_view text) {
  text_ += text;
  return *this;
}

ReportTextWriter& ReportTextWriter::Cell(std::string_view text, int width) {
  const auto length = static_cast<int>(platform::CharCount(text));
  if (length < width) text_.append(width - length, ' ');
  return Text(text);
}

ReportTextWriter& ReportTextWriter::Padded(std::string_view text, int width) {
  const auto length = static_cast<int>(platform::CharCount(text));
  Text(text);
  if (length < width) text_.append(width - length, ' ');
  return *this;
}

namespace {

// The two-decimal text of a value whose hundredfold lies clearly off a
// half: rounding it to 15 significant digits first (as FormatFixed does)
// moves a value under 1e9 by less than 5e-5 cents, so the nearest cent is
// the same whichever way a tie would go. Empty for every other value.
std::string CentsText(long double value) {
  if (!(std::fabs(value) < 1e9L)) return {};
  const long double scaled = value * 100;
  const long double cents = std::round(scaled);
  if (!(std::fabs(scaled - cents) < 0.4999L)) return {};
  const auto n = static_cast<long long>(cents);
  const unsigned long long magnitude = n < 0 ? -n : n;
  char buf[32];
  char* end = buf;
  if (n < 0) *end++ = '-';
  end = std::to_chars(end, buf + sizeof buf, magnitude / 100).ptr;
  *end++ = '.';
  *end++ = static_cast<char>('0' + magnitude % 100 / 10);
  *end++ = static_cast<char>('0' + magnitude % 10);
  return std::string(buf, end);
}

}  // namespace

// Report sheets write millions of amount cells, so the common case skips
// the general decimal formatter.
ReportTextWriter& ReportTextWriter::Number(long double value, int width, int decimals) {
  if (decimals == 2) {
    if (std::string cents = CentsText(value); !cents.empty()) return Cell(cents, width);
  }
  return Cell(platform::FormatFixed(value, decimals, '.'), width);
}

ReportTextWriter& ReportTextWriter::Integer(long long value, int width) {
  return Cell(std::to_string(value), width);
}

ReportTextWriter& ReportTextWriter::EndLine() { return Text("\r\n"); }

ReportTextWriter& ReportTextWriter::Line(std::string_view text) { return Text(text).EndLine(); }

ReportTextWriter& ReportTextWriter::NewPage() {
  if (!text_.empty()) text_ += '\f';
  return *this;
}

std::string ReportTextWriter::Bytes() const { return platform::ToCp1252(text_); }

platform::Status SaveReport(platform::FileSystem& fs, const ReportTextWriter& report) {
  return fs.Write(kReportFileName, report.Bytes());
}

}  // namespace reports
