#include "shell/employer/employer_name.h"

#include "platform/text/cp1252.h"

namespace shell {
namespace {

// Whether the UTF-8 character starting at byte `at` may stand in a new
// name; `*length` receives its byte length.
bool EmployerNameChar(std::string_view name, std::size_t at, std::size_t* length) {
  const unsigned char c = name[at];
  *length = 1;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
      c == '-') {
    return true;
  }
  if (c != 0xC3 || at + 1 >= name.size()) return false;
  // Ä Ö Ü ß ä ö ü as UTF-8 (0xC3 followed by these).
  static constexpr std::string_view kUmlautTails = "\x84\x96\x9C\x9F\xA4\xB6\xBC";
  *length = 2;
  return kUmlautTails.find(name[at + 1]) != std::string_view::npos;
}

}  // namespace

std::optional<std::string> NewEmployerNameRefusal(std::string_view name) {
  if (name.empty()) return kEmployerNameMissingText;
  if (platform::CharCount(name) > kMaxNewEmployerNameChars) return kEmployerNameLengthText;
  for (std::size_t at = 0, length = 0; at < name.size(); at += length) {
    if (!EmployerNameChar(name, at, &length)) return kEmployerNameCharactersText;
  }
  if (name.front() == '-') return kEmployerNameLeadingMinusText;
  return std::nullopt;
}

}  // namespace shell
