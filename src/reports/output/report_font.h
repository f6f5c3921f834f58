// The report viewer's font settings: the font name kept in
// "BerichtFont.dat" (shared with the companion programs) and the sizes the
// size box accepts.
#ifndef VODRIX_REPORTS_OUTPUT_REPORT_FONT_H_
#define VODRIX_REPORTS_OUTPUT_REPORT_FONT_H_

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace reports {

inline constexpr char kReportFontFile[] = "BerichtFont.dat";
inline constexpr char kDefaultReportFont[] = "Lucida Console";
inline constexpr int kMinReportFontSize = 6;
inline constexpr int kMaxReportFontSize = 18;

// The font name of the file's bytes: the file is read in pieces ending at
// ";" or at its end, and the last piece counts ("Courier New;" gives
// "Courier New", "A;B" gives "B", an empty file an empty name). A line end
// at the end is not part of the name.
std::string ParseReportFont(std::string_view bytes);

// The stored font name; nothing when the file does not exist. Fails with
// the read error (a failed look too), which is no missing file: the
// viewer would save its default over the stored font.
platform::Result<std::optional<std::string>> LoadReportFont(const platform::FileSystem& fs);

// Rewrites the file with the bare name (no separator, no line end),
// atomically.
platform::Status SaveReportFont(platform::FileSystem& fs, const std::string& name);

// A whole number from 6 to 18 (blanks around it allowed); nothing for any
// other text.
std::optional<int> ParseReportFontSize(std::string_view text);

}  // namespace reports

#endif  // VODRIX_REPORTS_OUTPUT_REPORT_FONT_H_
