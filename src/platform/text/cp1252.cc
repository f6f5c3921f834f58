/*
 * Converts between UTF-8 text in memory and Windows-1252 bytes, and counts and cuts UTF-8 by code
 * point. Encoding copies ASCII runs, decodes every other sequence with NextCodePoint and maps it
 * through EncodeOne, writing '?' on failure. Decoding maps each byte to a code point, through
 * kHigh for 0x80..0x9F, and writes it with AppendUtf8.
 */
#include "platform/text/cp1252.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

// Code points of bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Returns the byte, or -1. Code points below 0x80 and from 0xA0 to 0xFF are their own byte, e.g.
// U+00E4 gives 0xE4; any other must appear in kHigh, whose index k gives byte 0x80 + k.
int EncodeOne(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t k = 0; k < kHigh.size(); ++k) {
    if (kHigh[k] == cp) return static_cast<int>(0x80 + k);
  }
  return -1;
}

}  // namespace

// A lead byte carries the top bits and each continuation byte six more: U+00E4 gives
// 0xC0|(0xE4>>6) = 0xC3, then 0x80|(0xE4&0x3F) = 0xA4.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The lead byte sets how many continuation bytes follow. On a bad lead byte, a text end inside the
// sequence, or a byte that is not 10xxxxxx, only one byte is skipped, so decoding resumes at the
// next byte; i must be below text.size().
bool NextCodePoint(std::string_view text, std::size_t& i, char32_t& cp) {
  const auto b0 = static_cast<std::uint8_t>(text[i]);
  int extra = 0;
  if (b0 < 0x80) {
    cp = b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    cp = b0 & 0x1F;
    extra = 1;
  } else if ((b0 & 0xF0) == 0xE0) {
    cp = b0 & 0x0F;
    extra = 2;
  } else if ((b0 & 0xF8) == 0xF0) {
    cp = b0 & 0x07;
    extra = 3;
  } else {
    ++i;
    return false;
  }
  for (int k = 1; k <= extra; ++k) {
    if (i + k >= text.size()) {
      ++i;
      return false;
    }
    const auto b = static_cast<std::uint8_t>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return false;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += extra + 1;
  return true;
}

std::string ToCp1252(std::string_view utf8, bool* lossy) {
  std::string out;
  out.reserve(utf8.size());
  bool lost = false;
  std::size_t i = 0;
  while (i < utf8.size()) {
    // Runs of ASCII are the same bytes in both encodings.
    std::size_t end = i;
    while (end < utf8.size() && static_cast<std::uint8_t>(utf8[end]) < 0x80) ++end;
    out.append(utf8, i, end - i);
    i = end;
    if (i == utf8.size()) break;
    char32_t cp = 0;
    // A failed decode moved i by one byte, so each invalid byte, like each code point without a
    // Windows-1252 form, becomes exactly one '?'.
    int byte = NextCodePoint(utf8, i, cp) ? EncodeOne(cp) : -1;
    if (byte < 0) {
      lost = true;
      byte = '?';
    }
    out += static_cast<char>(byte);
  }
  if (lossy != nullptr) *lossy = lost;
  return out;
}

void AppendFromCp1252(std::string_view bytes, std::string& out) {
  // Most stored texts are ASCII, the same bytes in both encodings.
  std::size_t i = 0;
  while (i < bytes.size() && static_cast<std::uint8_t>(bytes[i]) < 0x80) ++i;
  out.append(bytes.substr(0, i));
  if (i == bytes.size()) return;
  out.reserve(out.size() + (bytes.size() - i) * 9 / 8);
  for (; i < bytes.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(bytes[i]);
    const char32_t cp = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
    AppendUtf8(out, cp);
  }
}

std::string FromCp1252(std::string_view bytes) {
  std::string out;
  AppendFromCp1252(bytes, out);
  return out;
}

std::string Cp1252Safe(std::string_view utf8) { return FromCp1252(ToCp1252(utf8)); }

// Counts each byte that is not 10xxxxxx: "Größe" has 7 bytes and two continuations, giving 5.
std::size_t CharCount(std::string_view utf8) {
  std::size_t n = 0;
  for (char c : utf8) {
    if ((static_cast<std::uint8_t>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// begin is set at the start-th lead byte, end at the lead byte n characters later; "Jänner", 1, 3
// gives begin 1 and end 5, so "änn". Both default to the size, so a start past the text gives an
// empty result.
std::string CharSubstr(std::string_view utf8, std::size_t start, std::size_t n) {
  std::size_t chars = 0;
  std::size_t begin = utf8.size();
  std::size_t end = utf8.size();
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<std::uint8_t>(utf8[i]) & 0xC0) == 0x80) continue;
    if (chars == start) begin = i;
    if (chars >= start && chars - start == n) {
      end = i;
      break;
    }
    ++chars;
  }
  if (begin >= end) return {};
  return std::string(utf8.substr(begin, end - begin));
}

std::string CharPrefix(std::string_view utf8, std::size_t n) { return CharSubstr(utf8, 0, n); }

}  // namespace platform
