// Files held under a lock by the program that made them (the rollback
// journal, the lock markers), so that another program tells a holder at
// work from one gone.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string>

#include "platform/files/file_system.h"
#include "platform/files/file_system_calls.h"
#include "platform/files/temporary_files.h"

namespace platform {
using internal::IoError;
using internal::ReadAt;
using internal::StampOf;
using internal::StillNamed;

// A file held under flock(2), which the system ends with the process that
// holds it, however that ends.
class LocalFileSystem::LocalLockedFile : public LockedFile {
 public:
  // `temp`: a temporary name the file still has beside its own ("" for
  // none), removed with it.
  LocalLockedFile(LocalFileSystem& fs, std::string name, int fd, FolderEntry entry,
                  std::string temp = {})
      : fs_(fs),
        name_(std::move(name)),
        fd_(fd),
        entry_(std::move(entry)),
        temp_(std::move(temp)) {}
  ~LocalLockedFile() override {
    if (fd_ >= 0) ::close(fd_);
  }

  Result<std::string> Read() override {
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return IoError(FileStep::kRead, name_, errno);
    std::string out;
    if (const int err = ReadAt(fd_, 0, static_cast<std::size_t>(st.st_size), out); err != 0) {
      return IoError(FileStep::kRead, name_, err);
    }
    return out;
  }

  Status Append(std::string_view bytes) override {
    if (::lseek(fd_, 0, SEEK_END) < 0 || !fs_.WriteFully(fd_, bytes) || fs_.FlushStep(fd_) != 0) {
      return IoError(FileStep::kWrite, name_, errno);
    }
    (void)::fsync(entry_.folder());
    return Status::Ok();
  }

  Status Remove() override {
    if (Status removed = Discard(); !removed) return removed;
    (void)::fsync(entry_.folder());
    return Status::Ok();
  }

  Status Write(std::string_view bytes) override {
    if (::lseek(fd_, 0, SEEK_END) < 0 || !fs_.WriteFully(fd_, bytes)) {
      return IoError(FileStep::kWrite, name_, errno);
    }
    return Status::Ok();
  }

  Status Discard() override {
    if (fs_.RemoveStep(entry_.folder(), entry_.leaf()) != 0) {
      return IoError(FileStep::kRemove, name_, errno);
    }
    if (!temp_.empty()) (void)fs_.RemoveStep(entry_.folder(), temp_);
    ::close(fd_);
    fd_ = -1;
    return Status::Ok();
  }

 private:
  LocalFileSystem& fs_;
  std::string name_;
  int fd_;
  FolderEntry entry_;
  std::string temp_;
};

namespace {

// Takes the exclusive lock of a file nobody else can have open yet: 0 or
// the errno.
int LockNew(int fd) {
  int locked;
  while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  return locked == 0 ? 0 : errno;
}

// Whether an unnamed file's opening failed because the file system makes
// none (EISDIR: a kernel that knows no O_TMPFILE).
bool MakesNoUnnamedFiles(int err) {
  return err == EOPNOTSUPP || err == EISDIR || err == EINVAL || err == ENOSYS;
}

// Whether a link failed because the file system makes none; for an
// unnamed file also ENOENT: no /proc to reach it by.
bool MakesNoLinks(int err, bool unnamed) {
  return err == EPERM || err == EOPNOTSUPP || err == ENOSYS || (unnamed && err == ENOENT);
}

}  // namespace

// Between the creation and the lock another program may find the file
// unheld and empty, take it for one left by a holder that is gone, and
// remove it: then it is created again.
Result<std::unique_ptr<LockedFile>> LocalFileSystem::CreateLocked(const std::string& name) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    auto entry = EntryOf(name, FileStep::kCreate);
    if (!entry) return entry.status();
    const int fd = OpenStep(entry->folder(), entry->leaf(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return IoError(FileStep::kCreate, name, errno);
    const int err = LockNew(fd);
    if (err != 0) {
      ::close(fd);
      return IoError(FileStep::kCreate, name, err);
    }
    // A look that fails cannot tell ours from another program's file: the
    // file made stays, empty and unheld, as one whose holder has ended.
    const Result<bool> named = NamesOpenFile(fd, *entry, name);
    if (named && *named) {
      return std::unique_ptr<LockedFile>(
          std::make_unique<LocalLockedFile>(*this, name, fd, std::move(*entry)));
    }
    ::close(fd);
    if (!named) return named.status();
  }
  return IoError(FileStep::kCreate, name, EAGAIN);
}

LocalFileSystem::WayOutcome LocalFileSystem::LinkLocked(LockedWay way, const std::string& name,
                                                        const FolderEntry& entry,
                                                        std::string_view bytes, int& fd,
                                                        std::string& temp, Status& failure) {
  const bool unnamed = way == LockedWay::kUnnamed;
  const int folder = entry.folder();
  temp = unnamed ? std::string() : TemporaryName(entry.leaf());
  fd = unnamed ? OpenStep(folder, entry.leaf(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0644)
               : OpenStep(folder, temp, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int err = errno;
    if (unnamed && MakesNoUnnamedFiles(err)) return WayOutcome::kNotHere;
    failure = IoError(FileStep::kCreate, name, err);
    return WayOutcome::kFailed;
  }
  FileStep step = FileStep::kCreate;
  int err = LockNew(fd);
  if (err == 0 && !WriteFully(fd, bytes)) {
    step = FileStep::kWrite;
    err = errno;
  }
  bool linked = false;
  if (err == 0) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    linked = (unnamed ? LinkStep(AT_FDCWD, self, folder, entry.leaf(), AT_SYMLINK_FOLLOW)
                      : LinkStep(folder, temp, folder, entry.leaf(), 0)) == 0;
    if (!linked) err = errno;
  }
  if (linked) {
    // A temporary name that cannot be removed now goes with the file.
    if (!unnamed && RemoveStep(folder, temp) == 0) temp.clear();
    return WayOutcome::kDone;
  }
  ::close(fd);
  fd = -1;
  if (!unnamed) (void)RemoveStep(folder, temp);
  if (step == FileStep::kCreate && MakesNoLinks(err, unnamed)) return WayOutcome::kNotHere;
  failure = IoError(step, name, err);
  return WayOutcome::kFailed;
}

Result<std::unique_ptr<LockedFile>> LocalFileSystem::CreateLockedWith(const std::string& name,
                                                                      std::string_view bytes) {
  auto entry = EntryOf(name, FileStep::kCreate);
  if (!entry) return entry.status();
  LockedWay way = locked_way_.load(std::memory_order_relaxed);
  while (way != LockedWay::kOneAfterOther) {
    int fd = -1;
    std::string temp;
    Status failure = Status::Ok();
    switch (LinkLocked(way, name, *entry, bytes, fd, temp, failure)) {
      case WayOutcome::kDone:
        return std::unique_ptr<LockedFile>(
            std::make_unique<LocalLockedFile>(*this, name, fd, std::move(*entry), std::move(temp)));
      case WayOutcome::kFailed:
        return failure;
      case WayOutcome::kNotHere:
        way = way == LockedWay::kUnnamed ? LockedWay::kTemporaryName : LockedWay::kOneAfterOther;
        locked_way_.store(way, std::memory_order_relaxed);
        break;
    }
  }
  auto made = CreateLocked(name);
  if (!made) return made;
  if (Status written = (*made)->Write(bytes); !written) {
    (void)(*made)->Discard();
    return written;
  }
  return made;
}

Result<std::unique_ptr<LockedFile>> LocalFileSystem::TryLock(const std::string& name) {
  auto entry = EntryOf(name, FileStep::kRead);
  if (!entry) return entry.status();
  const int fd = ::openat(entry->folder(), entry->leaf().c_str(),
                          O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return IoError(FileStep::kRead, name, errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return std::unique_ptr<LockedFile>();
    return IoError(FileStep::kRead, name, err);
  }
  const Result<bool> named = NamesOpenFile(fd, *entry, name);
  if (!named || !*named) {
    ::close(fd);
    return named ? IoError(FileStep::kRead, name, ENOENT) : named.status();
  }
  return std::unique_ptr<LockedFile>(
      std::make_unique<LocalLockedFile>(*this, name, fd, std::move(*entry)));
}

namespace {

LockFileState StateOfEntry(const struct stat& st) {
  if (S_ISLNK(st.st_mode)) return LockFileState::kLink;
  if (S_ISDIR(st.st_mode)) return LockFileState::kFolder;
  if (!S_ISREG(st.st_mode)) return LockFileState::kOther;
  return LockFileState::kLeft;
}

// Opens the regular file `leaf` of `folder` to learn whether it is held;
// -1 with errno set when it cannot be opened.
int OpenToLook(int folder, const std::string& leaf) {
  return ::openat(folder, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

// A shared lock, without waiting: false only while a holder holds the file
// exclusively. A file system that cannot lock has no holders either.
bool LockShared(int fd) {
  int locked;
  while ((locked = ::flock(fd, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
  }
  return locked == 0 || errno != EWOULDBLOCK;
}

LockFileLook LookOf(LockFileState state, const struct stat& st) {
  const FileStamp stamp = StampOf(st);
  return {state, 0, stamp.size, stamp.device, stamp.inode, stamp.changed_ns};
}

}  // namespace

LockFileLook LocalFileSystem::LookAtLockFile(const std::string& name) const {
  auto entry = EntryOf(name, FileStep::kRead);
  if (!entry) return {};
  struct stat st {};
  if (::fstatat(entry->folder(), entry->leaf().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    // A look that fails is no missing file: a caller would make one anew.
    if (errno == ENOENT || errno == ENOTDIR) return {};
    return {LockFileState::kFailed, errno};
  }
  const LockFileState state = StateOfEntry(st);
  if (state != LockFileState::kLeft) return {state};
  const int fd = OpenToLook(entry->folder(), entry->leaf());
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return LookOf(LockFileState::kLeft, st);
  }
  const bool free = LockShared(fd);
  // A file found free may be one its holder removed and let go just after
  // it was opened here: then it is no longer there.
  const bool gone = free && !StillNamed(fd, *entry);
  if (::fstat(fd, &st) != 0) st.st_size = 0;
  ::close(fd);
  if (gone) return {};
  return LookOf(free ? LockFileState::kLeft : LockFileState::kHeld, st);
}

// Looked at again when the name led elsewhere by the time the file was
// locked: another program removed it, or made it anew, just then.
Result<LockFileState> LocalFileSystem::RemoveLeftLockFile(const std::string& name) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    auto entry = EntryOf(name, FileStep::kRemove);
    if (!entry) return entry.status();
    struct stat st {};
    if (::fstatat(entry->folder(), entry->leaf().c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return LockFileState::kMissing;
      return IoError(FileStep::kRemove, name, errno);
    }
    const LockFileState state = StateOfEntry(st);
    if (state == LockFileState::kFolder || state == LockFileState::kOther) return state;
    const int fd = state == LockFileState::kLeft ? OpenToLook(entry->folder(), entry->leaf()) : -1;
    if (fd >= 0 && !LockShared(fd)) {
      ::close(fd);
      return LockFileState::kHeld;
    }
    // Unlocked: a link, or a file that cannot be opened here, is removed
    // as it stands; a file locked here only while it still has the name.
    if (fd >= 0 && !StillNamed(fd, *entry)) {
      ::close(fd);
      continue;
    }
    const int removed = RemoveStep(entry->folder(), entry->leaf());
    const int err = errno;
    if (fd >= 0) ::close(fd);
    if (removed != 0) {
      if (err == ENOENT) return LockFileState::kMissing;
      return IoError(FileStep::kRemove, name, err);
    }
    return state;
  }
  return IoError(FileStep::kRemove, name, EAGAIN);
}

}  // namespace platform
