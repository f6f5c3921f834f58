// Files held under a lock by the program that made them (the rollback
// journal), so that another program tells a holder at work from one gone.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files/file_system.h"
#include "platform/files/file_system_calls.h"

namespace platform {
using internal::IoError;
using internal::ReadAt;
using internal::StillNamed;

// A file held under flock(2), which the system ends with the process that
// holds it, however that ends.
class LocalFileSystem::LocalLockedFile : public LockedFile {
 public:
  LocalLockedFile(LocalFileSystem& fs, std::string name, int fd, FolderEntry entry)
      : fs_(fs), name_(std::move(name)), fd_(fd), entry_(std::move(entry)) {}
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
    if (fs_.RemoveStep(entry_.folder(), entry_.leaf()) != 0) {
      return IoError(FileStep::kRemove, name_, errno);
    }
    (void)::fsync(entry_.folder());
    ::close(fd_);
    fd_ = -1;
    return Status::Ok();
  }

 private:
  LocalFileSystem& fs_;
  std::string name_;
  int fd_;
  FolderEntry entry_;
};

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
    int locked;
    while ((locked = ::flock(fd, LOCK_EX)) != 0 && errno == EINTR) {
    }
    if (locked == 0 && StillNamed(fd, *entry)) {
      return std::unique_ptr<LockedFile>(
          std::make_unique<LocalLockedFile>(*this, name, fd, std::move(*entry)));
    }
    const int err = errno;
    ::close(fd);
    if (locked != 0) return IoError(FileStep::kCreate, name, err);
  }
  return IoError(FileStep::kCreate, name, EAGAIN);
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
  if (!StillNamed(fd, *entry)) {
    ::close(fd);
    return IoError(FileStep::kRead, name, ENOENT);
  }
  return std::unique_ptr<LockedFile>(
      std::make_unique<LocalLockedFile>(*this, name, fd, std::move(*entry)));
}

}  // namespace platform
