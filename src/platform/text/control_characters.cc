#include "platform/text/control_characters.h"

#include <cstdint>

namespace platform {
namespace {

// C1 controls are the two bytes 0xC2 0x80..0x9F in UTF-8.
bool ControlAt(std::string_view utf8, std::size_t i, std::size_t& length) {
  const auto c = static_cast<std::uint8_t>(utf8[i]);
  length = 1;
  if (c < 0x20 || c == 0x7F) return true;
  if (c == 0xC2 && i + 1 < utf8.size()) {
    const auto next = static_cast<std::uint8_t>(utf8[i + 1]);
    if (next >= 0x80 && next <= 0x9F) {
      length = 2;
      return true;
    }
  }
  return false;
}

bool IsUnassignedCp1252(std::uint8_t b) {
  return b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
}

// Control bytes other than those of a CR LF pair and form feeds.
bool StrayControlByteAt(std::string_view bytes, std::size_t i) {
  const auto b = static_cast<std::uint8_t>(bytes[i]);
  if (b == '\f') return false;
  if (b == '\r') return i + 1 == bytes.size() || bytes[i + 1] != '\n';
  if (b == '\n') return i == 0 || bytes[i - 1] != '\r';
  return b < 0x20 || b == 0x7F || IsUnassignedCp1252(b);
}

}  // namespace

bool HasControlCharacters(std::string_view utf8) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if (ControlAt(utf8, i, length)) return true;
  }
  return false;
}

std::string BlankControlCharacters(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t length = 0;
  for (std::size_t i = 0; i < utf8.size(); i += length) {
    if (ControlAt(utf8, i, length)) {
      out += ' ';
    } else {
      out.append(utf8, i, length);
    }
  }
  return out;
}

std::string BlankStrayControlBytes(std::string_view cp1252) {
  std::string out(cp1252);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (StrayControlByteAt(cp1252, i)) out[i] = ' ';
  }
  return out;
}

bool HasStrayControlBytes(std::string_view cp1252) {
  for (std::size_t i = 0; i < cp1252.size(); ++i) {
    if (StrayControlByteAt(cp1252, i)) return true;
  }
  return false;
}

}  // namespace platform
