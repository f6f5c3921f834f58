// The temporary files of atomic rewrites: their names, which no one can
// guess ahead, yet which tell the process and the computer that made them,
// and the removal of those whose process no longer runs (a program killed
// in the middle of a rewrite leaves its temporary behind): at start, at
// the release of the data and at the next rewrite of the same file.
#ifndef VODRIX_PLATFORM_FILES_TEMPORARY_FILES_H_
#define VODRIX_PLATFORM_FILES_TEMPORARY_FILES_H_

#include <optional>
#include <string>
#include <vector>

namespace platform {

class FileSystem;

// target + ".~" + process id + "~" + computer name + "~" + 16 random hex
// digits + ".tmp", for the file name `target` (without folder). The
// computer name keeps only letters, digits and "-" (others become "-").
std::string TemporaryName(const std::string& target);

struct TemporaryOwner {
  std::string target;  // the file the temporary was to replace
  long pid = 0;
  std::string host;  // empty for the older form target + "." + pid + ".tmp"
};

// The owner of a name made by TemporaryName (or of the older form without
// computer and random part); nothing for any other name.
std::optional<TemporaryOwner> ParseTemporaryName(const std::string& name);

// The computer name as TemporaryName writes it.
std::string ThisHost();

// True when the owner ran on this computer (the older form counts as this
// computer) and no process of its id runs any more. A temporary of
// another computer of a shared folder is never judged.
bool OwnerIsGone(const TemporaryOwner& owner);

// The names, in the open folder `folder`, of the temporaries of the file
// `target` of that folder (compared without regard to case) whose owner is
// gone (OwnerIsGone): what rewrites of it that were killed before their
// rename left. One listing of the folder.
std::vector<std::string> LeftoverTemporariesOf(int folder, const std::string& target);

// Removes the temporaries in `folders` ("" = data directory; missing
// folders are skipped) whose owner is gone, those of the older form only
// when the file they were to replace lies beside them; returns their
// names, relative to the data directory. A removal that fails leaves the
// file; `failures`, when given, receives its failure (naming the file and
// the cause).
std::vector<std::string> RemoveLeftoverTemporaries(FileSystem& fs,
                                                   const std::vector<std::string>& folders,
                                                   std::vector<std::string>* failures = nullptr);

}  // namespace platform

#endif  // VODRIX_PLATFORM_FILES_TEMPORARY_FILES_H_
