// Writing the local file system's files piece by piece, in place or
// through a temporary that replaces the target, and copies streamed
// through such a writer.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "platform/files/file_system.h"
#include "platform/files/file_system_calls.h"
#include "platform/files/temporary_files.h"

namespace platform {
namespace fs = std::filesystem;
using internal::IoError;
using internal::OpenRegularToRead;
using internal::StampOf;

// One file written piece by piece: the target itself (kRewrite, CreateNew)
// or the temporary that replaces it at Finish (kAtomic).
class LocalFileSystem::LocalFileWriter : public FileWriter {
 public:
  // A writer whose opening failed.
  LocalFileWriter(LocalFileSystem& fs, std::string name, Status failure)
      : fs_(fs), name_(std::move(name)), failure_(std::move(failure)) {}
  // Writes to the open `fd` of the entry, or, when `temp` is not empty,
  // of the temporary `temp` beside it that replaces the entry at Finish.
  LocalFileWriter(LocalFileSystem& fs, std::string name, int fd, FolderEntry entry,
                  std::string temp, bool remove_on_failure)
      : fs_(fs),
        name_(std::move(name)),
        fd_(fd),
        entry_(std::move(entry)),
        temp_(std::move(temp)),
        remove_on_failure_(remove_on_failure || !temp_.empty()) {}
  ~LocalFileWriter() override {
    if (!finished_) (void)End(false);
  }

  bool Write(std::string_view bytes) override {
    if (!failure_.ok()) return false;
    if (!fs_.WriteFully(fd_, bytes)) {
      failure_ = IoError(FileStep::kWrite, name_, errno);
      return false;
    }
    written_ += bytes.size();
    HandToDisk();
    return true;
  }

  // Writes the `size` bytes of the open `from` (`from_name` in messages)
  // after those written before, without a buffer of this program where
  // the system can copy between the files itself; false once failed.
  bool CopyFrom(int from, const std::string& from_name, std::uint64_t size) {
    if (!failure_.ok()) return false;
    std::unique_ptr<char[]> block;  // only when the system cannot copy
    for (std::uint64_t done = 0; done < size;) {
      const std::size_t step = static_cast<std::size_t>(std::min(size - done, kWriteBackStep));
      std::ptrdiff_t n = block ? -1 : fs_.CopyStep(from, done, fd_, step);
      if (n < 0 && !block && CopiesOnlyByBlocks(errno)) {
        block = std::make_unique_for_overwrite<char[]>(kCopyBlock);
        continue;
      }
      if (block) n = CopyBlock(from, from_name, done, std::min(step, kCopyBlock), block.get());
      if (n < 0) {
        if (failure_.ok()) failure_ = IoError(FileStep::kWrite, name_, errno);
        return false;
      }
      if (n == 0) break;  // the file was cut meanwhile
      done += static_cast<std::uint64_t>(n);
      written_ += static_cast<std::uint64_t>(n);
      HandToDisk();
    }
    return true;
  }

  bool Patch(std::uint64_t offset, std::string_view bytes) override {
    if (!failure_.ok()) return false;
    if (offset > written_ || bytes.size() > written_ - offset) {
      failure_ = IoError(FileStep::kWrite, name_, EINVAL);
      return false;
    }
    // Through the same write step as Write, back to the end afterwards.
    if (::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) < 0 || !fs_.WriteFully(fd_, bytes) ||
        ::lseek(fd_, static_cast<off_t>(written_), SEEK_SET) < 0) {
      failure_ = IoError(FileStep::kWrite, name_, errno);
      return false;
    }
    return true;
  }

  Status Finish() override { return End(true); }

 private:
  // Steps of 1 MB and 256 KB left the flush at the end as long (the disk,
  // not the bytes left, sets its pace) and cost the writing thread more
  // time in the calls.
  static constexpr std::uint64_t kWriteBackStep = std::uint64_t{8} << 20;
  static constexpr std::size_t kCopyBlock = std::size_t{1} << 20;

  // A flushed file's bytes go to the disk while later ones are still
  // being made, so the flush at the end finds little left to write.
  void HandToDisk() {
    if (!temp_.empty() && written_ - handed_ >= kWriteBackStep) {
      (void)::sync_file_range(fd_, static_cast<off_t>(handed_),
                              static_cast<off_t>(written_ - handed_), SYNC_FILE_RANGE_WRITE);
      handed_ = written_;
    }
  }

  // Whether copy_file_range's failure only says that it cannot copy
  // between these two files (another file system, an old kernel).
  static bool CopiesOnlyByBlocks(int err) {
    return err == EXDEV || err == ENOSYS || err == EINVAL || err == EOPNOTSUPP;
  }

  // Copies up to `size` bytes of `from` at `at` through `block`; the bytes
  // copied, 0 at the end, -1 after a failure (kept).
  std::ptrdiff_t CopyBlock(int from, const std::string& from_name, std::uint64_t at,
                           std::size_t size, char* block) {
    const ssize_t n = ::pread(from, block, size, static_cast<off_t>(at));
    if (n < 0) {
      failure_ = IoError(FileStep::kRead, from_name, errno);
      return -1;
    }
    if (n > 0 && !fs_.WriteFully(fd_, {block, static_cast<std::size_t>(n)})) return -1;
    return n;
  }

  Status End(bool complete) {
    finished_ = true;
    if (fd_ < 0) return failure_;
    bool ok = complete && failure_.ok();
    int err = 0;
    // The file written in place keeps its old bytes behind the new ones
    // until it is cut, after a failure too, so that only the new text's
    // start is left then.
    if (temp_.empty() && ::ftruncate(fd_, static_cast<off_t>(written_)) != 0 && ok) {
      ok = false;
      err = errno;
    }
    if (ok) (void)fs_.MarkChangedNow(fd_);
    if (ok && !temp_.empty() && fs_.FlushStep(fd_) != 0) {
      ok = false;
      err = errno;
    }
    if (::close(fd_) != 0 && ok) {
      ok = false;
      err = errno;
    }
    fd_ = -1;
    const int folder = entry_->folder();
    const std::string& target = entry_->leaf();
    if (ok && !temp_.empty()) {
      if (Status hook = fs_.BeforeReplace(entry_->PathOf(temp_), entry_->PathOf(target)); !hook) {
        (void)fs_.RemoveStep(folder, temp_);
        return hook;
      }
      if (fs_.RenameStep(folder, temp_, folder, target) != 0) {
        ok = false;
        err = errno;
      }
    }
    if (ok) {
      if (!temp_.empty()) (void)::fsync(folder);
      return Status::Ok();
    }
    if (remove_on_failure_) (void)fs_.RemoveStep(folder, temp_.empty() ? target : temp_);
    if (failure_.ok() && err != 0) failure_ = IoError(FileStep::kWrite, name_, err);
    if (failure_.ok() && !complete) failure_ = IoError(FileStep::kWrite, name_, ECANCELED);
    return failure_;
  }

  LocalFileSystem& fs_;
  std::string name_;
  int fd_ = -1;
  std::optional<FolderEntry> entry_;
  std::string temp_;  // empty: written in place
  bool remove_on_failure_ = false;
  Status failure_ = Status::Ok();
  std::uint64_t written_ = 0;
  std::uint64_t handed_ = 0;  // bytes whose write-back was started
  bool finished_ = false;
};

std::unique_ptr<LocalFileSystem::LocalFileWriter> LocalFileSystem::OpenWhole(
    const std::string& name, FolderEntry entry, int flags, bool remove_on_failure) {
  int fd = -1;
  if (Status opened = OpenToWrite(name, entry, flags, fd); !opened) {
    return std::make_unique<LocalFileWriter>(*this, name, std::move(opened));
  }
  // Written over from its start and cut at the end, not emptied first:
  // the file's pages in the cache are reused instead of freed and taken
  // anew, and a file system that writes an emptied file out at once when
  // it is closed (to guard the old content) has no cause to.
  return std::make_unique<LocalFileWriter>(*this, name, fd, std::move(entry), std::string(),
                                           remove_on_failure);
}

Status LocalFileSystem::Write(const std::string& name, const std::string& bytes) {
  return WritePieces(name, {&bytes, 1});
}

Status LocalFileSystem::WritePieces(const std::string& name, std::span<const std::string> pieces) {
  std::unique_ptr<FileWriter> writer = OpenWriter(name, WriteMode::kRewrite);
  for (const std::string& piece : pieces) {
    if (!writer->Write(piece)) break;
  }
  return writer->Finish();
}

Status LocalFileSystem::WriteAtomic(const std::string& name, const std::string& bytes) {
  std::unique_ptr<FileWriter> writer = OpenWriter(name, WriteMode::kAtomic);
  (void)writer->Write(bytes);
  return writer->Finish();
}

std::unique_ptr<FileWriter> LocalFileSystem::OpenWriter(const std::string& name, WriteMode mode) {
  auto entry = EntryOf(name, FileStep::kWrite);
  if (!entry) return std::make_unique<LocalFileWriter>(*this, name, entry.status());
  if (Status st = CheckReplaceable(name, *entry); !st) {
    return std::make_unique<LocalFileWriter>(*this, name, std::move(st));
  }
  if (mode == WriteMode::kRewrite) {
    return OpenWhole(name, std::move(*entry), O_WRONLY | O_CREAT, false);
  }
  // What rewrites of this file killed before their rename left goes now,
  // with the space it takes, which a full disk may need for this one.
  for (const std::string& left : LeftoverTemporariesOf(entry->folder(), entry->leaf())) {
    (void)RemoveStep(entry->folder(), left);
  }
  // A new name of its own, created exclusively: nobody can prepare a file
  // or a link under it, and two programs never share a temporary.
  std::string temp = TemporaryName(entry->leaf());
  const int fd = ::openat(entry->folder(), temp.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0)
    return std::make_unique<LocalFileWriter>(*this, name, IoError(FileStep::kWrite, name, errno));
  // The new file keeps the rights of the one it replaces.
  struct stat old {};
  if (::fstatat(entry->folder(), entry->leaf().c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
    (void)::fchmod(fd, old.st_mode & 0777);
  }
  return std::make_unique<LocalFileWriter>(*this, name, fd, std::move(*entry), std::move(temp),
                                           true);
}

Status LocalFileSystem::BeforeReplace(const fs::path& /*temp*/, const fs::path& /*target*/) {
  return Status::Ok();
}

Status LocalFileSystem::CreateNew(const std::string& name, const std::string& bytes) {
  auto entry = EntryOf(name, FileStep::kCreate);
  if (!entry) return entry.status();
  // The entry holds the spelling on disk already: no second look-up.
  struct stat st {};
  if (::fstatat(entry->folder(), entry->leaf().c_str(), &st, 0) == 0 && S_ISREG(st.st_mode)) {
    return IoError(FileStep::kCreate, name, EEXIST);
  }
  std::unique_ptr<LocalFileWriter> writer =
      OpenWhole(name, std::move(*entry), O_WRONLY | O_CREAT | O_EXCL, true);
  (void)writer->Write(bytes);
  return writer->Finish();
}

// Through the atomic rewrite: a copy is complete or absent.
Status LocalFileSystem::Copy(const std::string& from, const std::string& to) {
  auto bytes = Read(from);
  if (!bytes) return bytes.status();
  return WriteAtomic(to, *bytes);
}

Result<std::unique_ptr<FileWriter>> LocalFileSystem::OpenCopy(const std::string& from,
                                                              const std::string& to,
                                                              FileStamp* from_opened,
                                                              std::uint64_t up_to) {
  std::unique_ptr<FileWriter> writer = OpenWriter(to, WriteMode::kAtomic);
  auto* local = dynamic_cast<LocalFileWriter*>(writer.get());
  if (local == nullptr) return IoError(FileStep::kWrite, to, EINVAL);
  int fd = -1;
  struct stat st {};
  if (Status opened = OpenRegularToRead(root_, from, fd, st); !opened) return opened;
  if (from_opened) *from_opened = AsKept(StampOf(st));
  const bool copied =
      local->CopyFrom(fd, from, std::min(static_cast<std::uint64_t>(st.st_size), up_to));
  ::close(fd);
  if (!copied) return writer->Finish();
  return writer;
}

}  // namespace platform
