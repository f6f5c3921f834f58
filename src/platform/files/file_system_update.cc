// Changing a file of the local file system in place through one opening,
// so that what was checked of it is what is written.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/files/file_system.h"
#include "platform/files/file_system_calls.h"

namespace platform {
using internal::AccessAt;
using internal::IoError;
using internal::kAnyWrite;
using internal::ReadAt;

// Every operation goes through the one read-write descriptor opened in OpenForUpdate, so checks,
// reads, writes and cuts reach the same file even after its name is removed or replaced.
class LocalFileSystem::LocalUpdateFile : public UpdateFile {
 public:
  LocalUpdateFile(LocalFileSystem& fs, std::string name, int fd, FolderEntry entry)
      : fs_(fs), name_(std::move(name)), fd_(fd), entry_(std::move(entry)) {}
  // The object owns the descriptor and closes it when destroyed.
  ~LocalUpdateFile() override { ::close(fd_); }

  Result<FileStamp> Stamp() override {
    FileStamp stamp;
    if (!fs_.StampFd(fd_, &stamp)) return IoError(FileStep::kRead, name_, errno);
    return stamp;
  }

  Result<std::string> ReadRange(std::uint64_t offset, std::size_t size) override {
    std::string out;
    // ReadAt reports failure as an error number, 0 on success; a range past the end comes back
    // shorter, so reading 4 bytes at 10 of a 12-byte file gives 2 bytes and at 12 gives none.
    if (const int err = ReadAt(fd_, offset, size, out); err != 0) {
      return IoError(FileStep::kRead, name_, err);
    }
    return out;
  }

  Status WriteAt(std::uint64_t offset, std::string_view bytes, ChangeStamps* stamps) override {
    // The steps short-circuit in order (stamp before when asked, seek, write), so the failing
    // step's errno is the one reported below.
    bool written = (!stamps || fs_.StampFd(fd_, &stamps->before)) &&
                   ::lseek(fd_, static_cast<off_t>(offset), SEEK_SET) >= 0 &&
                   fs_.WriteFully(fd_, bytes);
    // A failure to mark the change time does not fail the write; it only leaves `precise` unset.
    if (written && fs_.MarkChangedNow(fd_) && stamps) stamps->precise = true;
    written = written && fs_.FlushStep(fd_) == 0 && (!stamps || fs_.StampFd(fd_, &stamps->after));
    if (written) return Status::Ok();
    return IoError(FileStep::kWrite, name_, errno);
  }

  Status CutTo(std::uint64_t size) override {
    FileStamp stamp;
    if (!fs_.StampFd(fd_, &stamp)) return IoError(FileStep::kWrite, name_, errno);
    // A cut never lengthens: a 12-byte file asked to cut to 20 is left as it is, while cutting to
    // 6 truncates and flushes.
    if (stamp.size <= size) return Status::Ok();
    if (fs_.TruncateStep(fd_, size) != 0 || fs_.FlushStep(fd_) != 0) {
      return IoError(FileStep::kWrite, name_, errno);
    }
    return Status::Ok();
  }

  // Compares the open file with what the name leads to now, through the entry kept from opening.
  Result<bool> StillNamed() override { return fs_.NamesOpenFile(fd_, entry_, name_); }

 private:
  LocalFileSystem& fs_;
  std::string name_;
  int fd_;
  FolderEntry entry_;
};

Result<std::unique_ptr<UpdateFile>> LocalFileSystem::OpenForUpdate(const std::string& name) {
  auto entry = EntryOf(name, FileStep::kWrite);
  if (!entry) return entry.status();
  // Access is checked on the entry itself, not on what a link there points to.
  const FileAccess access = AccessAt(entry->folder(), entry->leaf().c_str(), O_RDWR, kAnyWrite,
                                     /*follow_links=*/false);
  if (!access.available()) return Status::Error(FileAccessText(name, access));
  int fd = -1;
  if (Status opened = OpenToWrite(name, *entry, O_RDWR, fd); !opened) return opened;
  return std::unique_ptr<UpdateFile>(
      std::make_unique<LocalUpdateFile>(*this, name, fd, std::move(*entry)));
}

Status LocalFileSystem::WriteAt(const std::string& name, std::uint64_t offset,
                                const std::string& bytes, ChangeStamps* stamps) {
  // The update file is destroyed on return, so the descriptor is closed after the single write.
  auto file = OpenForUpdate(name);
  if (!file) return file.status();
  return (*file)->WriteAt(offset, bytes, stamps);
}

}  // namespace platform
