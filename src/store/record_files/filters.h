// Filters that clean what a user typed into a number field. They look at
// single characters and never check their order: "1,2,3" passes, and the
// caller's conversion decides.
#ifndef VODRIX_STORE_RECORD_FILES_FILTERS_H_
#define VODRIX_STORE_RECORD_FILES_FILTERS_H_

#include <string>
#include <string_view>

namespace store {

// Digits only; "0" when nothing is left.
std::string KeepDigits(std::string_view text);
// Digits only; may be empty.
std::string KeepDigitsMayBeEmpty(std::string_view text);
// Digits, ",", "-" and "."; "0" when nothing is left.
std::string KeepAmountChars(std::string_view text);
// As KeepAmountChars, and a lone ".", "," or "-" becomes "0".
std::string KeepAmountCharsNoLoneSign(std::string_view text);

}  // namespace store

#endif  // VODRIX_STORE_RECORD_FILES_FILTERS_H_
