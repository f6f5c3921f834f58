/*
 * Strips every byte up to the blank from both ends of a text and leaves inner blanks alone.
 */
#include "platform/text/trim.h"

namespace platform {

std::string Trim(std::string_view text) {
  // The unsigned cast keeps bytes above 127, such as those of "ä", from counting as blanks.
  const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

}  // namespace platform
