/*
 * Names the employer's levy options file, flattens the sixty window texts into its one
 * semicolon-joined line, and maps a month's report-option fields onto window field numbers.
 */
#include "shell/employer/dga_daten_files.h"

#include "store/record_files/filters.h"

namespace shell {

std::string DgaOptionsFileName(const std::string& base) { return base + "DGAOpt.dat"; }

std::string FormatDgaOptions(const reports::LevyTexts& texts) {
  constexpr std::size_t kContributionColumn = 2;
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ';';
    // Indices 24 to 35 form the contribution column: i = 26 gives 26 / 12 = 2, so its text keeps
    // amount characters.
    out += i / 12 == kContributionColumn ? store::KeepAmountChars(texts[i])
                                         : store::KeepDigits(texts[i]);
  }
  return out;
}

std::array<int, 5> MonthLevyFieldNumbers(int month) {
  // Month 3 gives {15, 39, 51, 27, 3}: one field each in columns 1, 3, 4, 2 and 0.
  return {12 + month, 36 + month, 48 + month, 24 + month, month};
}

}  // namespace shell
