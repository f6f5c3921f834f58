// Control characters (line breaks, tabs and the like) in texts that go
// into fixed-width records, single-line fields and report lines, where
// each would break the layout: they are shown and written as blanks.
#ifndef VODRIX_PLATFORM_TEXT_CONTROL_CHARACTERS_H_
#define VODRIX_PLATFORM_TEXT_CONTROL_CHARACTERS_H_

#include <string>
#include <string_view>

namespace platform {

// U+0000 to U+001F, U+007F and U+0080 to U+009F.
constexpr bool IsControlCharacter(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// Whether UTF-8 text holds a control character.
bool HasControlCharacters(std::string_view utf8);

// UTF-8 text with every control character replaced by one blank, so the
// text keeps its number of characters; everything else is left as it is
// (also bytes that are no valid UTF-8).
std::string BlankControlCharacters(std::string_view utf8);

// Windows-1252 bytes of a text file whose lines end in CR LF and whose
// pages start with a form feed: every other control byte (a CR or LF
// alone, a tab, the five bytes Windows-1252 leaves unassigned) becomes a
// blank. The size stays the same.
std::string BlankStrayControlBytes(std::string_view cp1252);
// Whether BlankStrayControlBytes would change anything.
bool HasStrayControlBytes(std::string_view cp1252);

}  // namespace platform

#endif  // VODRIX_PLATFORM_TEXT_CONTROL_CHARACTERS_H_
