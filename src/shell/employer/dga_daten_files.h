// The files behind the Vienna levy data window: the employer's sixty
// inputs, base + "DGAOpt.dat" (one line joined by ";", no line end, five
// columns of twelve months: exempt employments, liable employments,
// contribution per employment and week, weeks per month, weeks deducted),
// and where the five fields of a month's report-option file go.
#ifndef VODRIX_SHELL_EMPLOYER_DGA_DATEN_FILES_H_
#define VODRIX_SHELL_EMPLOYER_DGA_DATEN_FILES_H_

#include <array>
#include <string>

#include "reports/dispatch/report_dispatch_routines.h"

namespace shell {

// base + "DGAOpt.dat".
std::string DgaOptionsFileName(const std::string& base);

// The sixty texts joined by ";", each cleaned by the filter of its column
// (the amounts of the contribution column keep digits, ",", "-" and ".",
// the counts and weeks their digits), so that no typed ";" shifts the
// later values when the file is read again.
std::string FormatDgaOptions(const reports::LevyTexts& texts);

// The field numbers (1 to 60) that the five fields of the report-option
// file of `month` (1 to 12) fill, in file order: liable employments, weeks
// per month, weeks deducted, contribution, exempt employments.
std::array<int, 5> MonthLevyFieldNumbers(int month);

}  // namespace shell

#endif  // VODRIX_SHELL_EMPLOYER_DGA_DATEN_FILES_H_
