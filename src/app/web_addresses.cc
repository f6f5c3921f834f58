/*
 * Reads the host and mail settings from the environment and accepts each only after a character
 * check, else a fixed default. Environment turns an unset variable into an empty string, so the
 * validators reject it like any malformed value. HostOf and MakerMailAddress share this path, and
 * HttpsAddress builds on HostOf.
 */
#include "app/web_addresses.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace app {
namespace {

constexpr char kDefaultMakerMail[] = "office@tarvello.at";

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

bool HostChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '-';
}

// Rejects a leading "." or "-" only; a trailing dot or "a..b" still passes, since HostChar allows
// both characters anywhere.
bool IsHostName(const std::string& text) {
  return !text.empty() && text.front() != '.' && text.front() != '-' &&
         std::all_of(text.begin(), text.end(), HostChar);
}

// A host name, optionally followed by ":" and a port number.
bool IsHost(const std::string& text) {
  // Splits at the first colon, so a second colon lands in the port and fails the digit check;
  // "host:" fails on the empty port.
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return IsHostName(text);
  const std::string port = text.substr(colon + 1);
  return IsHostName(text.substr(0, colon)) && !port.empty() && port.size() <= 5 &&
         std::all_of(port.begin(), port.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

// Only the first "@" splits; a later one ends up in the domain part, where IsHostName rejects it,
// and "@x" fails because the local part would be empty.
bool IsMailAddress(const std::string& text) {
  const std::size_t at = text.find('@');
  if (at == std::string::npos || at == 0) return false;
  const std::string local = text.substr(0, at);
  return IsHostName(text.substr(at + 1)) && std::all_of(local.begin(), local.end(), [](char c) {
           return HostChar(c) || c == '_' || c == '+';
         });
}

}  // namespace

std::string HostOf(const WebHost& host) {
  const std::string value = Environment(host.setting);
  return IsHost(value) ? value : host.fallback;
}

std::string HttpsAddress(const WebHost& host, const std::string& path) {
  return "https://" + HostOf(host) + path;
}

std::string MakerMailAddress() {
  const std::string value = Environment("VODRIX_MAKER_MAIL");
  return IsMailAddress(value) ? value : kDefaultMakerMail;
}

}  // namespace app
