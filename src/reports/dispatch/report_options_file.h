// The two option files of the report options window: base + "DruOpt.dat"
// (14 texts of the window, one line joined by ";", no line end) and the
// Vienna-levy inputs of one report month, base + year + month +
// "DGADruOpt.dat" (five texts). Files are Windows-1252.
#ifndef VODRIX_REPORTS_DISPATCH_REPORT_OPTIONS_FILE_H_
#define VODRIX_REPORTS_DISPATCH_REPORT_OPTIONS_FILE_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "platform/result.h"

namespace reports {

// The fields of an option file's text, each up to the next ";" (dropped)
// or the end, read while text is left and at most `max` of them: ""
// gives none, "a;" one.
std::vector<std::string> ReadFieldsUntilEnd(std::string_view text, std::size_t max);

// The stored texts, in file order; field 2 is always "4,5" and not kept.
struct StoredReportOptions {
  std::string municipal_rate;         // 1 KommunalstEdit
  std::string dz_rate;                // 3 DZedit
  std::string employees_vienna;       // 4 DGAAnzMitarbCBox
  std::string weeks;                  // 5 Wochen
  std::string weeks_deducted;         // 6 DGAabzugEdit
  std::string levy_per_week;          // 7 DGABeitrag
  std::string malus_workers;          // 8 AnzMalusArbEdit
  std::string malus_workers_amount;   // 9 MalusArbEdit
  std::string malus_salaried;         // 10 AnzMalusAngEdit
  std::string malus_salaried_amount;  // 11 MalusAngEdit
  std::string unpaid_leave_base;      // 12 unbezUrlEdit
  std::string address_lines;          // 13 ZeilenEdit
  // 14 befreitDGA; a file of 13 fields has none.
  std::optional<std::string> levy_exempt;

  bool operator==(const StoredReportOptions&) const = default;
};

// base + "DruOpt.dat".
std::string ReportOptionsFileName(const std::string& base);

// The file's bytes: the 14 fields joined by ";" (field 14 "" when absent).
std::string FormatReportOptions(const StoredReportOptions& options);

// Reads the fields from decoded file text: each up to the next ";" or the
// end of the text, 13 in turn (fields beyond the end are empty); field 14
// only when text follows the ";" after field 13. An empty text gives
// nothing.
std::optional<StoredReportOptions> ParseReportOptions(std::string_view text);

// Reads the file; nothing when it is missing or empty. Fails with the file
// system's message when it cannot be read.
platform::Result<std::optional<StoredReportOptions>> LoadReportOptionsFile(
    const platform::FileSystem& fs, const std::string& base);

// Rewrites the file whole, unless it already holds exactly these bytes.
// Fails with the file system's message.
platform::Status SaveReportOptionsFile(platform::FileSystem& fs, const std::string& base,
                                       const StoredReportOptions& options);

// The Vienna-levy inputs of one report month, in file order.
struct MonthLevyOptions {
  std::string employees;       // DGAAnzMitarbCBox: liable employments
  std::string weeks;           // Wochen
  std::string weeks_deducted;  // DGAabzugEdit
  std::string levy_per_week;   // DGABeitrag
  std::string exempt;          // befreitDGA
};
inline constexpr int kMonthLevyFieldCount = 5;

// base + year + month + "DGADruOpt.dat". The month text (digits) loses
// its leading zeros, so that what is stored for "03" is found again under
// "3", as the levy window looks for it.
std::string DgaReportOptionsFileName(const std::string& base, const std::string& year_text,
                                     std::string_view month_text);

// The five fields joined by ";", no line end.
std::string FormatMonthLevyOptions(const MonthLevyOptions& options);

}  // namespace reports

#endif  // VODRIX_REPORTS_DISPATCH_REPORT_OPTIONS_FILE_H_
