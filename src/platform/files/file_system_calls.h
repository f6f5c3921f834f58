// The small system-call helpers that the parts of the local file system
// (file_system*.cc) share: failures as German texts, stamps from stat(2),
// the availability test and plain reads of open files.
#ifndef VODRIX_PLATFORM_FILES_FILE_SYSTEM_CALLS_H_
#define VODRIX_PLATFORM_FILES_FILE_SYSTEM_CALLS_H_

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/files/file_errors.h"
#include "platform/files/file_system.h"
#include "platform/result.h"

namespace platform::internal {

// The failure of `step` on `name` with errno `err`.
Status IoError(FileStep step, const std::string& name, int err);
// The refusal of something that is no regular file.
Status NotRegular(const std::string& name);

FileStamp StampOf(const struct stat& st);

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kAnyRead = S_IRUSR | S_IRGRP | S_IROTH;

// The availability of entry `name` of `folder` (AT_FDCWD: a path) for
// `flags`: the file must be regular (a link counts as one only with
// `follow_links`), carry one of the `permissions` bits (also for a process
// that could ignore them), open without blocking (a pipe would wait for
// its writer) and take a shared lock (a file held exclusively counts as in
// use).
FileAccess AccessAt(int folder, const char* name, int flags, mode_t permissions, bool follow_links);
FileAccess AccessOf(const std::filesystem::path& path, int flags, mode_t permissions,
                    bool follow_links);

// The calls below act on `name` below `root` as spelled and, only when
// nothing is found so (ENOENT, ENOTDIR), once more on its spelling found
// without regard to case (OtherSpelling). A name is nearly always spelled
// as on disk, and a look-up before every call cost a system call more: a
// round trip each on a network share.
//
// stat(2) of the file: 0, or the errno.
int StatSpelling(const std::filesystem::path& root, const std::string& name, struct stat& st);
// open(2) of the file with `flags` (O_CLOEXEC added): the descriptor, or
// -1 with errno set.
int OpenSpelling(const std::filesystem::path& root, const std::string& name, int flags);
// AccessOf the file.
FileAccess AccessSpelling(const std::filesystem::path& root, const std::string& name, int flags,
                          mode_t permissions, bool follow_links);

// Opens the regular file `name` below `root` for reading (OpenSpelling),
// without waiting: sets `fd` and `st`, or returns why not.
Status OpenRegularToRead(const std::filesystem::path& root, const std::string& name, int& fd,
                         struct stat& st);

// Whether the entry still leads to the open file `fd`: a lock taken on a
// file removed meanwhile guards nothing, and a write into a file replaced
// meanwhile reaches nobody.
bool StillNamed(int fd, const FolderEntry& entry);

// Reads up to `size` bytes of `fd` from `offset` on into `out`, which
// keeps what was read (less at the end of the file); 0 or the errno of a
// failed read.
int ReadAt(int fd, std::uint64_t offset, std::size_t size, std::string& out);

}  // namespace platform::internal

#endif  // VODRIX_PLATFORM_FILES_FILE_SYSTEM_CALLS_H_
