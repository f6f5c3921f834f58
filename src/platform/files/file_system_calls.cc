/*
 * Wraps the POSIX calls that the local file system shares: it turns errno values into Status
 * texts, turns stat results into stamps, tests whether a name can be opened for given flags, and
 * reads open descriptors. AccessAt does the availability test, and AccessOf and AccessSpelling
 * only pass paths to it. The *Spelling calls try the name as given and, only when it is missing,
 * the case-insensitive spelling from OtherSpelling. OpenRegularToRead builds on OpenSpelling.
 * Nothing is shared between calls, and every descriptor opened here is closed again unless it is
 * handed back to the caller.
 */
#include "platform/files/file_system_calls.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/file_names.h"

namespace platform::internal {

Status IoError(FileStep step, const std::string& name, int err) {
  return Status::Error(FileErrorText(step, name, err));
}

Status NotRegular(const std::string& name) {
  return Status::Error(FileAccessText(name, {Availability::kNotRegular}));
}

FileStamp StampOf(const struct stat& st) {
  FileStamp stamp;
  stamp.device = static_cast<std::uint64_t>(st.st_dev);
  stamp.inode = static_cast<std::uint64_t>(st.st_ino);
  // A negative st_size becomes 0, so the unsigned size never wraps.
  stamp.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  // The seconds are widened to 64 bits before multiplying; tv_sec 2 with tv_nsec 5 gives
  // 2'000'000'005.
  stamp.modified_ns =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp.changed_ns =
      static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return stamp;
}

namespace {

// An opening refused by the rights: the file is read-only when it can be
// opened to be read, else the access to it is refused (no right to read
// it, a folder that may not be passed).
FileAccess RefusedAccess(int folder, const char* name, int flags, bool follow_links, int err) {
  // A refused read-only opening has no weaker mode to try, so its errno stands as the failure.
  if ((flags & O_ACCMODE) != O_RDONLY) {
    const int fd =
        ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW));
    if (fd >= 0) {
      ::close(fd);
      return {Availability::kReadOnly};
    }
  }
  return {Availability::kFailed, err};
}

}  // namespace

FileAccess AccessAt(int folder, const char* name, int flags, mode_t permissions,
                    bool follow_links) {
  struct stat st {};
  // Looking before opening sorts out missing and non-regular names without opening them.
  if (::fstatat(folder, name, &st, follow_links ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {Availability::kMissing};
    return {Availability::kFailed, errno};
  }
  if (!S_ISREG(st.st_mode)) return {Availability::kNotRegular};
  // The test uses only the mode bits: with kAnyWrite, mode 0444 gives 0, so the file counts as
  // read-only even for a process that could open it anyway.
  if ((st.st_mode & permissions) == 0) return {Availability::kReadOnly};
  const int fd =
      ::openat(folder, name, flags | O_NONBLOCK | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    const int err = errno;
    if (err == EACCES || err == EPERM) return RefusedAccess(folder, name, flags, follow_links, err);
    if (err == EROFS) return {Availability::kReadOnly};
    // ELOOP is what O_NOFOLLOW gives on a link; ENXIO is what a non-blocking write opening of a
    // FIFO with no reader gives.
    if (err == ELOOP || err == ENXIO) return {Availability::kNotRegular};
    if (err == ENOENT) return {Availability::kMissing};
    return {Availability::kFailed, err};
  }
  FileAccess access{Availability::kAvailable};
  // The type is checked again on the descriptor because the name may have been replaced between
  // fstatat and openat.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    access = {Availability::kNotRegular};
  } else if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    access = {Availability::kHeld};
  }
  ::close(fd);
  return access;
}

FileAccess AccessOf(const std::filesystem::path& path, int flags, mode_t permissions,
                    bool follow_links) {
  return AccessAt(AT_FDCWD, path.c_str(), flags, permissions, follow_links);
}

namespace {

bool Missing(int err) { return err == ENOENT || err == ENOTDIR; }

// `call(path)` on the name as spelled and, when its result is `missing`,
// once more on the name's spelling found without regard to case, if any.
template <typename Call, typename IsMissing>
auto OnSpelling(const std::filesystem::path& root, const std::string& name, Call call,
                IsMissing missing) {
  auto result = call(root / name);
  if (!missing(result)) return result;
  const auto other = OtherSpelling(root, name);
  // With no other spelling found, the first result is kept.
  return other ? call(*other) : result;
}

}  // namespace

int StatSpelling(const std::filesystem::path& root, const std::string& name, struct stat& st) {
  return OnSpelling(
      root, name,
      [&st](const std::filesystem::path& path) {
        return ::stat(path.c_str(), &st) == 0 ? 0 : errno;
      },
      Missing);
}

int OpenSpelling(const std::filesystem::path& root, const std::string& name, int flags) {
  struct Opened {
    int fd;
    int err;
  };
  const Opened opened = OnSpelling(
      root, name,
      [flags](const std::filesystem::path& path) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
        return Opened{fd, fd < 0 ? errno : 0};
      },
      [](const Opened& o) { return Missing(o.err); });
  // errno is set from the kept result, since calls made after a failed open may have changed it.
  errno = opened.err;
  return opened.fd;
}

FileAccess AccessSpelling(const std::filesystem::path& root, const std::string& name, int flags,
                          mode_t permissions, bool follow_links) {
  return OnSpelling(
      root, name,
      [&](const std::filesystem::path& path) {
        return AccessOf(path, flags, permissions, follow_links);
      },
      [](const FileAccess& access) { return access.kind == Availability::kMissing; });
}

Status OpenRegularToRead(const std::filesystem::path& root, const std::string& name, int& fd,
                         struct stat& st) {
  // O_NONBLOCK keeps a FIFO from waiting for its writer before fstat rejects it.
  fd = OpenSpelling(root, name, O_RDONLY | O_NONBLOCK);
  if (fd < 0) return IoError(FileStep::kRead, name, errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // The caller gets -1, never a closed descriptor.
    fd = -1;
    return NotRegular(name);
  }
  return Status::Ok();
}

bool StillNamed(int fd, const FolderEntry& entry) {
  struct stat open_st {};
  struct stat named_st {};
  // A link count of 0 means the open file was unlinked; matching device and inode means the name
  // still leads to it.
  return ::fstat(fd, &open_st) == 0 && open_st.st_nlink > 0 &&
         ::fstatat(entry.folder(), entry.leaf().c_str(), &named_st, AT_SYMLINK_NOFOLLOW) == 0 &&
         named_st.st_dev == open_st.st_dev && named_st.st_ino == open_st.st_ino;
}

int ReadAt(int fd, std::uint64_t offset, std::size_t size, std::string& out) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        ::pread(fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A read of 0 means the end of the file, so the result is short.
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  // For example, asking for 100 bytes when only 40 remain past the offset leaves 40 bytes in out.
  out.resize(done);
  return 0;
}

}  // namespace platform::internal
