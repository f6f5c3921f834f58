/*
 * Names temporary files "target.~pid~host~random.tmp", parses that form and the older
 * "target.pid.tmp", and counts a file as left over when its process no longer runs on this host.
 * LeftoverTemporariesOf applies this to one target in an open folder, and
 * RemoveLeftoverTemporaries sweeps whole folders through a FileSystem and removes what it finds.
 */
#include "platform/files/temporary_files.h"

#include <dirent.h>
#include <signal.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <random>
#include <string_view>

#include "platform/files/file_names.h"
#include "platform/files/file_system.h"
#include "platform/files/folder_walk.h"

namespace platform {
namespace {

constexpr char kSuffix[] = ".tmp";
constexpr std::size_t kRandomDigits = 16;

bool AllDigits(const std::string& text) {
  // At most nine digits, so std::stol below cannot overflow.
  if (text.empty() || text.size() > 9) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

bool AllHex(const std::string& text) {
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::uint64_t RandomBits() {
  std::uint64_t bits = 0;
  if (::getrandom(&bits, sizeof bits, 0) == static_cast<ssize_t>(sizeof bits)) return bits;
  std::random_device device;
  // When getrandom does not fill all eight bytes, two random_device draws are combined instead.
  return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

std::string Hex(std::uint64_t bits) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out(kRandomDigits, '0');
  // Digits are filled from the right, lowest nibble last, so 0x1f gives "000000000000001f".
  for (std::size_t i = kRandomDigits; i-- > 0; bits >>= 4) out[i] = kDigits[bits & 0xF];
  return out;
}

// "target.~pid~host~random" without ".tmp".
std::optional<TemporaryOwner> ParseNewForm(const std::string& stem) {
  const std::size_t last = stem.rfind('~');
  if (last == std::string::npos || stem.size() - last - 1 != kRandomDigits ||
      !AllHex(stem.substr(last + 1))) {
    return std::nullopt;
  }
  // Example: in "a.txt.~123~box~0123456789abcdef" the last "~" precedes the hex digits, the one
  // before it precedes "box", and ".~" precedes "123", giving target "a.txt", pid 123 and host
  // "box".
  const std::size_t host_start = stem.rfind('~', last - 1);
  if (host_start == std::string::npos || host_start == 0) return std::nullopt;
  const std::size_t pid_start = stem.rfind(".~", host_start - 1);
  if (pid_start == std::string::npos || pid_start == 0) return std::nullopt;
  const std::string pid = stem.substr(pid_start + 2, host_start - pid_start - 2);
  if (!AllDigits(pid)) return std::nullopt;
  return TemporaryOwner{stem.substr(0, pid_start), std::stol(pid),
                        stem.substr(host_start + 1, last - host_start - 1)};
}

// "target.pid" without ".tmp".
std::optional<TemporaryOwner> ParseOldForm(const std::string& stem) {
  const std::size_t dot = stem.rfind('.');
  if (dot == std::string::npos || dot == 0 || !AllDigits(stem.substr(dot + 1))) {
    return std::nullopt;
  }
  // Example: "a.txt.123" gives target "a.txt" and pid 123 with no host; "a.txt" fails because
  // "txt" is not a number.
  return TemporaryOwner{stem.substr(0, dot), std::stol(stem.substr(dot + 1)), ""};
}

}  // namespace

std::string ThisHost() {
  char name[256] = {};
  // The buffer is zeroed and one byte less than its size is passed, so the name ends in a NUL.
  if (::gethostname(name, sizeof name - 1) != 0) return "-";
  std::string host;
  for (const char* c = name; *c != '\0' && host.size() < 64; ++c) {
    const bool kept =
        (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
    // Only letters and digits are kept, so "my.host" becomes "my-host" and a host can never hold
    // the "~" the parse splits on.
    host += kept ? *c : '-';
  }
  return host.empty() ? "-" : host;
}

std::string TemporaryName(const std::string& target) {
  return target + ".~" + std::to_string(::getpid()) + "~" + ThisHost() + "~" + Hex(RandomBits()) +
         kSuffix;
}

std::optional<TemporaryOwner> ParseTemporaryName(const std::string& name) {
  const std::size_t suffix = sizeof kSuffix - 1;
  if (name.size() <= suffix || name.compare(name.size() - suffix, suffix, kSuffix) != 0) {
    return std::nullopt;
  }
  const std::string stem = name.substr(0, name.size() - suffix);
  if (auto owner = ParseNewForm(stem)) return owner;
  return ParseOldForm(stem);
}

bool OwnerIsGone(const TemporaryOwner& owner) {
  // A process on another host cannot be probed here, so its files are kept.
  if (!owner.host.empty() && owner.host != ThisHost()) return false;
  // kill with 0 or a negative pid targets process groups, so such a pid never counts as gone.
  if (owner.pid <= 0) return false;
  // Signal 0 only checks: ESRCH means no such process, while EPERM means the process runs under
  // another user, so its file stays.
  return ::kill(static_cast<pid_t>(owner.pid), 0) != 0 && errno == ESRCH;
}

std::vector<std::string> LeftoverTemporariesOf(int folder, const std::string& target) {
  std::vector<std::string> left;
  const std::string folded = FoldCase(target);
  EachEntryOf(folder, [&](const dirent& entry) {
    const std::string_view name = entry.d_name;
    // Most names are told apart by these bytes alone, without a parse.
    if (name.size() <= target.size() + sizeof kSuffix || !name.ends_with(kSuffix) ||
        name[target.size()] != '.' || entry.d_type == DT_DIR) {
      return true;
    }
    const auto owner = ParseTemporaryName(std::string(name));
    if (owner && FoldCase(owner->target) == folded && OwnerIsGone(*owner)) {
      left.emplace_back(name);
    }
    return true;
  });
  return left;
}

std::vector<std::string> RemoveLeftoverTemporaries(FileSystem& fs,
                                                   const std::vector<std::string>& folders,
                                                   std::vector<std::string>* failures) {
  std::vector<std::string> removed;
  for (const std::string& folder : folders) {
    // An empty folder name lists the top folder without an existence check.
    if (!folder.empty() && !fs.DirectoryExists(folder)) continue;
    for (const std::string& file : fs.List(folder)) {
      const auto owner = ParseTemporaryName(file);
      if (!owner || !OwnerIsGone(*owner)) continue;
      const auto in_folder = [&folder](const std::string& f) {
        return folder.empty() ? f : folder + "/" + f;
      };
      // The older form could be a name of the user's own; it counts only
      // beside the file it was to replace.
      if (owner->host.empty() && !fs.Exists(in_folder(owner->target))) continue;
      const std::string name = in_folder(file);
      // A failed removal's message goes to failures when given, and the sweep goes on.
      if (Status gone = fs.Remove(name); gone) {
        removed.push_back(name);
      } else if (failures != nullptr) {
        failures->push_back(gone.message());
      }
    }
  }
  return removed;
}

}  // namespace platform
