// The conversion every window applies to a number text (decimal ","), with
// the error it raises for a text that is no number. One place for the
// error texts, so that every window and report shows the same words.
#ifndef VODRIX_PLATFORM_TEXT_NUMBER_CONVERSION_H_
#define VODRIX_PLATFORM_TEXT_NUMBER_CONVERSION_H_

#include <string>
#include <string_view>

#include "platform/result.h"

namespace platform {

// "'<text>' ist kein gültiger Gleitkommawert".
std::string NotAFloatText(std::string_view text);
// "'<text>' ist kein gültiger Integerwert".
std::string NotAnIntegerText(std::string_view text);

// The value of `text` as ParseDecimal reads it with ","; NotAFloatText for
// anything else, the empty text included.
Result<long double> FloatFromText(std::string_view text);
// The 32-bit value of `text` as ParseInt reads it; NotAnIntegerText for
// anything else, the empty text and values out of range included.
Result<int> IntFromText(std::string_view text);

}  // namespace platform

#endif  // VODRIX_PLATFORM_TEXT_NUMBER_CONVERSION_H_
