#include "platform/files/file_names.h"

#include <dirent.h>

#include <iterator>
#include <string_view>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

// FoldCase into `out`, whose storage a caller folding many names reuses.
void FoldCaseInto(std::string_view name, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = name[i];
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < name.size()) {
      // Ä Ö Ü (U+00C4, U+00D6, U+00DC) to ä ö ü.
      unsigned char d = name[i + 1];
      if (d == 0x84 || d == 0x96 || d == 0x9C) d += 0x20;
      out += static_cast<char>(c);
      out += static_cast<char>(d);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
}

// The entry of `folder` whose name folds to `folded` (never "." or ".."),
// or an empty path. Every lookup of a file that is not there lists its
// folder, and a shared data folder can hold thousands of files: names of
// another length are passed over unfolded (folding keeps the length), the
// others folded into one buffer.
fs::path EntryFolding(const fs::path& folder, const std::string& folded) {
  fs::path found;
  DIR* listing = ::opendir(folder.c_str());
  if (listing == nullptr) return found;
  std::string entry_folded;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view entry_name(entry->d_name);
    if (entry_name.size() != folded.size()) continue;
    FoldCaseInto(entry_name, entry_folded);
    if (entry_folded == folded) {
      found = folder / entry_name;
      break;
    }
  }
  ::closedir(listing);
  return found;
}

}  // namespace

std::string FoldCase(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  FoldCaseInto(name, out);
  return out;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  const std::string n = FoldCase(name);
  const std::string p = FoldCase(pattern);
  std::size_t ni = 0, pi = 0, star = std::string::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
      ++ni;
      ++pi;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

namespace {

// ExistingSpelling, with `last_missing` OtherSpelling; `found` tells
// whether the last part was found.
fs::path Spelling(const fs::path& root, const std::string& name, bool last_missing, bool& found) {
  fs::path current = root;
  const fs::path rel(name);
  found = true;
  for (auto it = rel.begin(); it != rel.end(); ++it) {
    const std::string part = it->string();
    if (part.empty() || part == ".") continue;
    fs::path exact = current / part;
    std::error_code ec;
    const bool last = std::next(it) == rel.end();
    if (part == ".." || (!(last && last_missing) && fs::exists(exact, ec))) {
      current = exact;
      found = true;
      continue;
    }
    const fs::path folded = EntryFolding(current, FoldCase(part));
    found = !folded.empty();
    current = found ? folded : exact;
  }
  return current;
}

}  // namespace

fs::path ExistingSpelling(const fs::path& root, const std::string& name) {
  bool found = false;
  return Spelling(root, name, false, found);
}

std::optional<fs::path> OtherSpelling(const fs::path& root, const std::string& name) {
  bool found = false;
  fs::path spelling = Spelling(root, name, true, found);
  if (!found) return std::nullopt;
  return spelling;
}

}  // namespace platform
