// The one boundary between text in memory (UTF-8) and text in files
// (Windows-1252). Field widths and capacities count characters, so the
// helpers here also measure and cut UTF-8 text by characters.
#ifndef VODRIX_PLATFORM_TEXT_CP1252_H_
#define VODRIX_PLATFORM_TEXT_CP1252_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Encodes UTF-8 text as Windows-1252 bytes. A character without a
// Windows-1252 form, and any byte that is not valid UTF-8, becomes '?';
// *lossy (when given) is set to whether that happened.
std::string ToCp1252(std::string_view utf8, bool* lossy = nullptr);

// UTF-8 text as a Windows-1252 file will hold it: every character without
// a Windows-1252 form, and every byte that is not valid UTF-8, becomes '?'.
// Inputs show text in this form, so the user sees at once what is stored.
std::string Cp1252Safe(std::string_view utf8);

// Decodes Windows-1252 bytes. All 256 values map to a character: the five
// values Windows leaves unassigned map to the C1 controls of the same value.
std::string FromCp1252(std::string_view bytes);
// The same, appended to `out`.
void AppendFromCp1252(std::string_view bytes, std::string& out);

// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t cp);

// Decodes the code point at text[i] and moves i behind it. For a byte that
// starts no valid sequence it returns false and moves i by one byte.
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& cp);

// Number of characters (code points) of UTF-8 text.
std::size_t CharCount(std::string_view utf8);

// The first n characters of UTF-8 text (all of it when shorter).
std::string CharPrefix(std::string_view utf8, std::size_t n);

// Characters [start, start + n) of UTF-8 text, clipped to the text.
std::string CharSubstr(std::string_view utf8, std::size_t start, std::size_t n);

}  // namespace platform

#endif  // VODRIX_PLATFORM_TEXT_CP1252_H_
