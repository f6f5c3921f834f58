/*
 * Converts between single code points and UTF-8 text, decoding byte by byte and keeping each byte
 * that does not decode as a code point of its own.
 */
#include "ui/controls/keys.h"

#include "platform/text/cp1252.h"

namespace ui {

std::string Utf8Of(char32_t key) {
  std::string out;
  platform::AppendUtf8(out, key);
  return out;
}

std::u32string CodePointsOf(std::string_view utf8) {
  std::u32string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const std::size_t at = i;
    char32_t cp = 0;
    // When decoding fails, the byte at `at` stands for itself, so the byte 0xE4 on its own becomes
    // U+00E4.
    out += platform::NextCodePoint(utf8, i, cp)
               ? cp
               : static_cast<char32_t>(static_cast<unsigned char>(utf8[at]));
  }
  return out;
}

}  // namespace ui
