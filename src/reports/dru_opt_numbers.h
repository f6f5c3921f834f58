// Numbers from the texts of the report options window as the platform
// converts them (decimal ","), with the conversion error that stops a step
// when a text is no number.
#ifndef VODRIX_REPORTS_DRU_OPT_NUMBERS_H_
#define VODRIX_REPORTS_DRU_OPT_NUMBERS_H_

#include <string_view>

#include "platform/result.h"

namespace reports {

// The value of a text; "'<text>' ist kein gültiger Gleitkommawert" for
// anything else, the empty text included.
platform::Result<long double> OptionFloat(std::string_view text);
// The same, rounded to the stored 6-byte number a routine receives; too
// large a value fails with the overflow error.
platform::Result<long double> OptionReal6(std::string_view text);
// A 32-bit integer; "'<text>' ist kein gültiger Integerwert" otherwise.
platform::Result<int> OptionInt(std::string_view text);
// An integer field that may be empty: empty gives 0.
platform::Result<int> OptionIntOrZero(std::string_view text);

}  // namespace reports

#endif  // VODRIX_REPORTS_DRU_OPT_NUMBERS_H_
