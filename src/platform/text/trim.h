// Trimming a text as the platform's string functions do it.
#ifndef VODRIX_PLATFORM_TEXT_TRIM_H_
#define VODRIX_PLATFORM_TEXT_TRIM_H_

#include <string>
#include <string_view>

namespace platform {

// The text without leading and trailing blanks and control characters
// (every character up to " "), as the platform's trim removes them.
std::string Trim(std::string_view text);

}  // namespace platform

#endif  // VODRIX_PLATFORM_TEXT_TRIM_H_
