/*
 * Builds the levy options file name from a base name, joins levy texts with semicolons, and maps a
 * month to five field numbers.
 */
#include "shell/dga_daten_files.h"

namespace shell {

std::string DgaOptionsFileName(const std::string& base) { return base + "DGAOpt.dat"; }

std::string FormatDgaOptions(const reports::LevyTexts& texts) {
  std::string out;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out += ';';
    out += texts[i];
  }
  return out;
}

std::array<int, 5> MonthLevyFieldNumbers(int month) {
  // Each number is the month plus a fixed offset, in this order; month 3 gives {15, 39, 51, 27,
  // 3}.
  return {12 + month, 36 + month, 48 + month, 24 + month, month};
}

}  // namespace shell
