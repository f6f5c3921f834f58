/*
 * Reads and writes the report font name, which is kept in its own file as CP1252 bytes, and checks
 * font sizes against a fixed range. LoadReportFont gives no value when the file is missing or
 * cannot be read. Otherwise ParseReportFont keeps the last semicolon-separated field.
 */
#include "reports/report_font.h"

#include "platform/cp1252.h"
#include "platform/decimal.h"

namespace reports {

std::string ParseReportFont(std::string_view bytes) {
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) {
    bytes.remove_suffix(1);
  }
  // "Arial;Courier" gives "Courier". "Arial;" gives "Arial", because the loop stops before the
  // empty field after a trailing semicolon. Empty bytes give an empty name.
  std::string_view last;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t end = bytes.find(';', pos);
    if (end == std::string_view::npos) {
      last = bytes.substr(pos);
      break;
    }
    last = bytes.substr(pos, end - pos);
    pos = end + 1;
  }
  return platform::FromCp1252(last);
}

std::optional<std::string> LoadReportFont(const platform::FileSystem& fs) {
  if (!fs.Exists(kReportFontFile)) return std::nullopt;
  auto bytes = fs.Read(kReportFontFile);
  if (!bytes) return std::nullopt;
  return ParseReportFont(*bytes);
}

platform::Status SaveReportFont(platform::FileSystem& fs, const std::string& name) {
  return fs.Write(kReportFontFile, platform::ToCp1252(name));
}

// Text that ParseInt rejects, and any size outside kMinReportFontSize to kMaxReportFontSize, gives
// no value.
std::optional<int> ParseReportFontSize(std::string_view text) {
  const auto size = platform::ParseInt(text);
  if (!size || *size < kMinReportFontSize || *size > kMaxReportFontSize) return std::nullopt;
  return size;
}

}  // namespace reports
