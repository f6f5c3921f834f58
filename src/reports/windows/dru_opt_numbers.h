// Numbers from the texts of the report options window beyond the
// platform's conversion: stored 6-byte numbers and integers that may be
// left empty.
#ifndef VODRIX_REPORTS_WINDOWS_DRU_OPT_NUMBERS_H_
#define VODRIX_REPORTS_WINDOWS_DRU_OPT_NUMBERS_H_

#include <string_view>

#include "platform/result.h"

namespace reports {

// The value of a text, rounded to the stored 6-byte number a routine
// receives; the platform's conversion error for a text that is no number,
// the overflow error for too large a value.
platform::Result<long double> OptionReal6(std::string_view text);
// An integer field that may be empty: empty gives 0, anything else as the
// platform's integer conversion reads it.
platform::Result<int> OptionIntOrZero(std::string_view text);

}  // namespace reports

#endif  // VODRIX_REPORTS_WINDOWS_DRU_OPT_NUMBERS_H_
