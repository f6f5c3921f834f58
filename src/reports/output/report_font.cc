/*
 * Reads and writes the report viewer's font name file and checks the text of the font size box.
 * Loading goes through ReadIfThere, so a missing file gives no name while a failed read is passed
 * on. The name is parsed from the file's last ";"-ended field and converted from Windows-1252.
 * Saving writes the bare name in Windows-1252.
 */
#include "reports/output/report_font.h"

#include <limits>
#include <vector>

#include "platform/text/cp1252.h"
#include "platform/text/decimal.h"
#include "reports/dispatch/report_options_file.h"

namespace reports {

std::string ParseReportFont(std::string_view bytes) {
  // Trailing CR and LF bytes are cut before the split so that they never end up in the last field:
  // "Courier New\r\n" gives "Courier New".
  while (!bytes.empty() && (bytes.back() == '\n' || bytes.back() == '\r')) {
    bytes.remove_suffix(1);
  }
  const std::vector<std::string> pieces =
      ReadFieldsUntilEnd(bytes, std::numeric_limits<std::size_t>::max());
  // No fields means an empty name; otherwise the last field counts, decoded from Windows-1252.
  return pieces.empty() ? std::string() : platform::FromCp1252(pieces.back());
}

platform::Result<std::optional<std::string>> LoadReportFont(const platform::FileSystem& fs) {
  auto bytes = platform::ReadIfThere(fs, kReportFontFile);  // missing: no font chosen
  if (!bytes) return bytes.status();
  // A missing file gives an empty optional, unlike a failed read, which has already returned its
  // status.
  if (!*bytes) return std::optional<std::string>();
  return std::optional<std::string>(ParseReportFont(**bytes));
}

platform::Status SaveReportFont(platform::FileSystem& fs, const std::string& name) {
  return fs.WriteAtomic(kReportFontFile, platform::ToCp1252(name));
}

std::optional<int> ParseReportFontSize(std::string_view text) {
  const auto size = platform::ParseInt(text);
  // Both bounds are inclusive: 6 and 18 pass, while 5, 19 and unparsable text give nothing.
  if (!size || *size < kMinReportFontSize || *size > kMaxReportFontSize) return std::nullopt;
  return size;
}

}  // namespace reports
