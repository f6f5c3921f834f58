// The folders of a name below the data directory, opened one by one from
// the data directory's own descriptor without following a link: a link
// planted in place of a folder ("ELDA" pointing elsewhere) can then never
// receive what is written or moved there, not even when it is planted
// between the test and the use. The file system's writing calls act on
// the folder found this way (the *at system calls).
#ifndef VODRIX_PLATFORM_FILES_FOLDER_WALK_H_
#define VODRIX_PLATFORM_FILES_FOLDER_WALK_H_

#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/file_errors.h"
#include "platform/result.h"

struct dirent;

namespace platform {

// An open folder and the name of an entry in it, as spelled on disk. Owns
// the descriptor.
class FolderEntry {
 public:
  FolderEntry(int folder, std::filesystem::path folder_path, std::string leaf);
  FolderEntry(FolderEntry&& other) noexcept;
  FolderEntry& operator=(FolderEntry&&) = delete;
  FolderEntry(const FolderEntry&) = delete;
  ~FolderEntry();

  // The folder's descriptor, for the *at calls.
  int folder() const { return folder_; }
  const std::string& leaf() const { return leaf_; }
  // The full path of `entry` in the folder (for hooks and tests, not for
  // opening: the path may lead through a link the descriptor does not).
  std::filesystem::path PathOf(const std::string& entry) const { return folder_path_ / entry; }

 private:
  int folder_;
  std::filesystem::path folder_path_;
  std::string leaf_;
};

// Calls `each` with every entry of the open folder `folder` (without
// taking the descriptor) until it returns false; nothing when the folder
// cannot be listed.
void EachEntryOf(int folder, const std::function<bool(const dirent&)>& each);

// Whether `name` leaves the data directory (absolute, or up with ".."):
// a place the user named, such as a backup drive, which the operating
// system resolves as it does any path.
bool LeavesDataDirectory(const std::string& name);

// The folder holding `name` (relative to `root`, "/" separated) and the
// name's last part. Each folder is found without regard to case when the
// given spelling does not exist; with `make`, a missing one is created.
// Fails with FolderLinkText naming the first link met in a folder's place,
// else with FileErrorText(step, name, errno) (a missing folder, a file in
// a folder's place). `name` must not leave the data directory.
Result<FolderEntry> OpenFolderOf(const std::filesystem::path& root, const std::string& name,
                                 FileStep step, bool make = false);

// Creates every missing folder of `name` (all of its parts) as
// OpenFolderOf does; Ok when they all stand as folders.
Status MakeFoldersBelow(const std::filesystem::path& root, const std::string& name);

}  // namespace platform

#endif  // VODRIX_PLATFORM_FILES_FOLDER_WALK_H_
