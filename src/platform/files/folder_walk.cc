/*
 * Resolves a relative name below a root by opening each folder from its parent's descriptor with
 * O_NOFOLLOW, so the descriptor it ends with never passes through a symbolic link. PartsOf splits
 * the name, and WalkFolders opens the folders, falling back to a case-insensitive spelling through
 * SpellingIn and creating missing folders on request. OpenFolderOf hands the last descriptor and
 * the leaf's on-disk spelling to a FolderEntry that closes it; MakeFoldersBelow walks every part.
 */
#include "platform/files/folder_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/files/file_system.h"

namespace platform {
namespace fs = std::filesystem;

FolderEntry::FolderEntry(int folder, fs::path folder_path, std::string leaf)
    : folder_(folder), folder_path_(std::move(folder_path)), leaf_(std::move(leaf)) {}

// The moved-from entry keeps -1, so only one destructor closes the descriptor.
FolderEntry::FolderEntry(FolderEntry&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      folder_path_(std::move(other.folder_path_)),
      leaf_(std::move(other.leaf_)) {}

FolderEntry::~FolderEntry() {
  if (folder_ >= 0) ::close(folder_);
}

void EachEntryOf(int folder, const std::function<bool(const dirent&)>& each) {
  // The listing's own descriptor: closedir closes it, not `folder`.
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (dir == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(dir)) {
    if (!each(*entry)) break;
  }
  ::closedir(dir);
}

bool LeavesDataDirectory(const std::string& name) {
  const fs::path normal = fs::path(name).lexically_normal();
  // "a/../../x" normalizes to "../x" and leaves; "a/../b" normalizes to "b" and does not.
  return normal.is_absolute() || (!normal.empty() && *normal.begin() == "..");
}

namespace {

std::vector<std::string> PartsOf(const std::string& name) {
  std::vector<std::string> parts;
  // A trailing separator gives an empty element and a bare "." stays ".", both skipped below, so
  // "a//./b/" gives "a" and "b".
  for (const fs::path& part : fs::path(name).lexically_normal()) {
    const std::string text = part.string();
    if (!text.empty() && text != ".") parts.push_back(text);
  }
  return parts;
}

// The entry of `folder` spelled `part`, or else one spelled alike but for
// case; `part` itself when there is neither.
std::string SpellingIn(int folder, const std::string& part) {
  struct stat st {};
  // A link under the exact name is kept as it is and then refused by the walk's O_NOFOLLOW open.
  // The folder is listed only when the exact spelling is absent, and the first case variant
  // readdir yields wins.
  if (::fstatat(folder, part.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return part;
  const std::string folded = FoldCase(part);
  std::string found = part;
  EachEntryOf(folder, [&](const dirent& entry) {
    if (FoldCase(entry.d_name) != folded) return true;
    found = entry.d_name;
    return false;
  });
  return found;
}

bool IsLink(int folder, const std::string& entry) {
  struct stat st {};
  return ::fstatat(folder, entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
}

// Opens the folders `parts[0, count)` below `root` one by one; `path`
// follows them as spelled on disk.
Result<int> WalkFolders(const fs::path& root, const std::vector<std::string>& parts,
                        std::size_t count, const std::string& name, FileStep step, bool make,
                        fs::path& path) {
  // Example: for "a/b/c.txt" OpenFolderOf passes count 2, so root, "a" and "b" are opened and
  // "c.txt" is left to the caller.
  int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Status::Error(FileErrorText(step, name, errno));
  path = root;
  std::string walked;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string part = SpellingIn(folder, parts[i]);
    walked += (walked.empty() ? "" : "/") + part;
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
    // O_NOFOLLOW refuses a link in a folder's place; O_DIRECTORY refuses a file.
    int next = ::openat(folder, part.c_str(), kFlags);
    if (next < 0 && errno == ENOENT && make &&
        (::mkdirat(folder, part.c_str(), 0777) == 0 || errno == EEXIST)) {
      // EEXIST means the folder appeared after the failed open, so opening it again is still
      // right.
      next = ::openat(folder, part.c_str(), kFlags);
    }
    // Saved before IsLink and close can overwrite errno.
    const int err = errno;
    const bool link = next < 0 && (err == ELOOP || err == ENOTDIR) && IsLink(folder, part);
    ::close(folder);
    if (link) return Status::Error(FolderLinkText(walked));
    if (next < 0) return Status::Error(FileErrorText(step, name, err));
    // Only one descriptor is held at a time, because the parent is closed once the child's open
    // has been tried.
    folder = next;
    path /= part;
  }
  return folder;
}

}  // namespace

Result<FolderEntry> OpenFolderOf(const fs::path& root, const std::string& name, FileStep step,
                                 bool make) {
  const std::vector<std::string> parts = PartsOf(name);
  // A name with no parts, such as "" or ".", names no entry.
  if (parts.empty()) return Status::Error(FileErrorText(step, name, ENOENT));
  fs::path path;
  auto folder = WalkFolders(root, parts, parts.size() - 1, name, step, make, path);
  if (!folder) return folder.status();
  return FolderEntry(*folder, std::move(path), SpellingIn(*folder, parts.back()));
}

Status MakeFoldersBelow(const fs::path& root, const std::string& name) {
  const std::vector<std::string> parts = PartsOf(name);
  fs::path path;
  // With no parts only root is opened, so an empty name is Ok when root is a folder.
  auto folder = WalkFolders(root, parts, parts.size(), name, FileStep::kMakeFolder, true, path);
  if (!folder) return folder.status();
  ::close(*folder);
  return Status::Ok();
}

}  // namespace platform
