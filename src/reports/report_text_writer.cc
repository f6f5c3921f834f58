#include "reports/report_text_writer.h"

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

ReportTextWriter& ReportTextWriter::Number(long double value, int width, int decimals) {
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
