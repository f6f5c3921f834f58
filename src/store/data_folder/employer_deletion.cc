#include "store/data_folder/employer_deletion.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/text/cp1252.h"
#include "store/data_folder/employer_base_name.h"
#include "store/record_files/record_file.h"

namespace store {
namespace {

// Markers are named within 13 characters, so a long base name loses (part
// of) their suffix.
constexpr const char* kCutSuffixes[] = {".SAB", ".SAD", ".SPE", ".SST", ".SKO", ".SDP", ".SKI"};
// Erased, not moved.
constexpr const char* kDataExtensions[] = {".PER", ".ABR", ".ADR", ".STO"};

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whether `rest` is `head`, digits, `tail`.
bool DigitsBetween(std::string_view rest, std::string_view head, std::string_view tail) {
  if (rest.size() <= head.size() + tail.size()) return false;
  if (!rest.starts_with(head) || !rest.ends_with(tail)) return false;
  return AllDigits(rest.substr(head.size(), rest.size() - head.size() - tail.size()));
}

// What follows the base name in the name of one of its files (all in
// folded case).
bool OwnFileRest(std::string_view rest) {
  if (rest.size() > 1 && rest.front() == '.' && rest.find('.', 1) == std::string_view::npos) {
    return true;
  }
  return rest == "druopt.dat" || rest == "dgaopt.dat" || rest == "urlersatztage.dat" ||
         rest == "_vodrix_notizen.txt" || rest == "_ohnefreibkommst.opt" ||
         DigitsBetween(rest, "", "dgadruopt.dat") || DigitsBetween(rest, "_eldavm_", ".dat") ||
         DigitsBetween(rest, "_persnr_", "_notizen.txt") ||
         DigitsBetween(rest, "_", "_vorschuss.txt") || DigitsBetween(rest, "_", "_spesen.txt");
}

bool SameName(std::string_view a, std::string_view b) {
  return platform::FoldCase(std::string(a)) == platform::FoldCase(std::string(b));
}

// The other employers of the data directory: the stems of the payroll and
// employee files.
std::vector<std::string> OtherEmployers(const platform::FileSystem& fs, const std::string& base) {
  std::vector<std::string> others;
  for (const std::string& file : fs.List("")) {
    if (!platform::MatchesPattern(file, "*.ABR") && !platform::MatchesPattern(file, "*.PER")) {
      continue;
    }
    const auto other = BaseNameOfListedFile(file);
    if (other && !SameName(*other, base)) others.push_back(*other);
  }
  return others;
}

// What moves: the names that carry `base` and no other employer's name.
template <typename Carries>
std::vector<std::string> OwnEntries(const std::vector<std::string>& names, const std::string& base,
                                    const std::vector<std::string>& others, Carries carries) {
  std::vector<std::string> own;
  for (const std::string& name : names) {
    if (!carries(name, base)) continue;
    const bool data_file = std::any_of(std::begin(kDataExtensions), std::end(kDataExtensions),
                                       [&](const char* ext) { return SameName(name, base + ext); });
    if (data_file) continue;
    const bool ambiguous = std::any_of(others.begin(), others.end(),
                                       [&](const std::string& o) { return carries(name, o); });
    if (!ambiguous) own.push_back(name);
  }
  return own;
}

std::string TwoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

// A folder name not in use yet; a look that fails is told, not taken for
// a free name into which the files would move over others.
platform::Result<std::string> NewDeletedEmployerFolder(const platform::FileSystem& fs,
                                                       const std::string& base,
                                                       const platform::DateTime& now) {
  for (int copy = 1;; ++copy) {
    const std::string folder = DeletedEmployerFolderName(base, now, copy);
    // One look for anything of the name, folder or file, so that a look
    // that fails once is never taken for a free name.
    const platform::FileAccess access = fs.Access(folder);
    if (access.kind == platform::Availability::kMissing) return folder;
    if (access.kind == platform::Availability::kFailed) {
      return platform::Status::Error(UnavailableText(access, folder));
    }
  }
}

}  // namespace

bool FileCarriesBaseName(std::string_view name, std::string_view base) {
  if (base.empty()) return false;
  for (const char* suffix : kCutSuffixes) {
    if (SameName(name, platform::CharPrefix(std::string(base) + suffix, kBaseNameCapacity))) {
      return true;
    }
  }
  const std::string folded = platform::FoldCase(std::string(name));
  const std::string folded_base = platform::FoldCase(std::string(base));
  if (!std::string_view(folded).starts_with(folded_base)) return false;
  return OwnFileRest(std::string_view(folded).substr(folded_base.size()));
}

bool FolderCarriesBaseName(std::string_view name, std::string_view base) {
  if (base.empty()) return false;
  const std::string folded = platform::FoldCase(std::string(name));
  const std::string folded_base = platform::FoldCase(std::string(base));
  if (folded == "vodrix-dokumente_" + folded_base || folded == "meinordner_vodrix_" + folded_base) {
    return true;
  }
  return std::string_view(folded).starts_with(folded_base) &&
         DigitsBetween(std::string_view(folded).substr(folded_base.size()), "_persnr_", "");
}

std::string DeletedEmployerFolderName(const std::string& base, const platform::DateTime& now,
                                      int copy) {
  return std::string(kDeletedEmployersFolder) + "/" + base + "_" + std::to_string(now.year) +
         TwoDigits(now.month) + TwoDigits(now.day) + "-" + TwoDigits(now.hour) +
         TwoDigits(now.minute) + TwoDigits(now.second) +
         (copy > 1 ? "_" + std::to_string(copy) : "");
}

platform::Result<EmployerDeletion> DeleteEmployer(platform::FileSystem& fs, const std::string& base,
                                                  const platform::DateTime& now) {
  const std::vector<std::string> others = OtherEmployers(fs, base);
  std::vector<std::string> entries = OwnEntries(fs.List(""), base, others, FileCarriesBaseName);
  for (std::string& folder : OwnEntries(fs.ListFolders(""), base, others, FolderCarriesBaseName)) {
    entries.push_back(std::move(folder));
  }
  EmployerDeletion out;
  if (!entries.empty()) {
    auto folder = NewDeletedEmployerFolder(fs, base, now);
    if (!folder) return folder.status();
    out.folder = std::move(*folder);
    if (auto made = fs.MakeDirectories(out.folder); !made) return made;
    std::vector<std::pair<std::string, std::string>> moved;
    for (const std::string& entry : entries) {
      const std::string target = out.folder + "/" + entry;
      if (auto renamed = fs.Rename(entry, target); !renamed) {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
          (void)fs.Rename(it->second, it->first);
        }
        return renamed;
      }
      moved.emplace_back(entry, target);
    }
  }
  // A look that fails is no missing file: the file would stay behind the
  // deletion, for a new employer of the name to take over.
  for (const char* extension : {".PER", ".ABR", ".ADR"}) {
    const std::string file = base + extension;
    auto there = fs.LookForFile(file);
    if (!there) return there.status();
    if (!*there) continue;
    if (auto removed = fs.Remove(file); !removed) return removed;
  }
  if (auto there = fs.LookForFile(base + ".STO"); !there || *there) {
    (void)fs.Remove(base + ".STO");
  }
  return out;
}

}  // namespace store
