// Typed keys as the toolkit passes them to key handlers: one code point
// each, Enter as '\r', Escape as 27, Backspace as 8.
#ifndef VODRIX_UI_CONTROLS_KEYS_H_
#define VODRIX_UI_CONTROLS_KEYS_H_

#include <string>
#include <string_view>

namespace ui {

inline constexpr char32_t kKeyBack = 8;
inline constexpr char32_t kKeyEnter = U'\r';
inline constexpr char32_t kKeyEscape = 27;

// UTF-8 text of one code point.
std::string Utf8Of(char32_t key);
// The code points of UTF-8 text; a byte that is no valid UTF-8 counts as
// the code point of the same value.
std::u32string CodePointsOf(std::string_view utf8);

}  // namespace ui

#endif  // VODRIX_UI_CONTROLS_KEYS_H_
