/*
 * Carries out the file operations on the local disk through POSIX calls. Each step that changes a
 * file goes through a small virtual wrapper (WriteStep, FlushStep, RenameStep, RemoveStep and the
 * rest), so the larger operations keep their undo paths while a test makes one step fail. A change
 * first turns its name into an open folder and a leaf with EntryOf and then acts relative to that
 * folder's descriptor. Reads and looks go through the spelling found on disk (ExistingSpelling).
 * The availability test's last refusal is shared state, kept under a mutex for LastRefusal.
 */
#include "platform/files/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/files/file_names.h"
#include "platform/files/file_system_calls.h"

namespace platform {
namespace fs = std::filesystem;
using internal::AccessAt;
using internal::AccessSpelling;
using internal::IoError;
using internal::kAnyRead;
using internal::kAnyWrite;
using internal::NotRegular;
using internal::StampOf;
using internal::StatSpelling;

std::ptrdiff_t LocalFileSystem::WriteStep(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

int LocalFileSystem::FlushStep(int fd) { return ::fdatasync(fd); }

int LocalFileSystem::RenameStep(int from_folder, const std::string& from, int to_folder,
                                const std::string& to) {
  return ::renameat(from_folder, from.c_str(), to_folder, to.c_str());
}

int LocalFileSystem::RemoveStep(int folder, const std::string& name) {
  return ::unlinkat(folder, name.c_str(), 0);
}

int LocalFileSystem::RemoveFolderStep(int folder, const std::string& name) {
  return ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
}

int LocalFileSystem::TruncateStep(int fd, std::uint64_t size) {
  return ::ftruncate(fd, static_cast<off_t>(size));
}

int LocalFileSystem::OpenStep(int folder, const std::string& name, int flags, unsigned mode) {
  // The whole O_TMPFILE mask is compared because it contains the O_DIRECTORY bit, so plain
  // O_DIRECTORY is not taken for it. An unnamed file is made by opening the folder itself ("."),
  // and `name` is not used then.
  const bool unnamed = (flags & O_TMPFILE) == O_TMPFILE;
  return ::openat(folder, unnamed ? "." : name.c_str(), flags, static_cast<mode_t>(mode));
}

int LocalFileSystem::LinkStep(int from_folder, const std::string& from, int to_folder,
                              const std::string& to, int flags) {
  return ::linkat(from_folder, from.c_str(), to_folder, to.c_str(), flags);
}

std::ptrdiff_t LocalFileSystem::CopyStep(int from_fd, std::uint64_t from_offset, int to_fd,
                                         std::size_t size) {
  // With an explicit offset, copy_file_range reads from `at` and leaves from_fd's own position
  // alone; the null pointer makes it write at to_fd's position and move that on.
  auto at = static_cast<off_t>(from_offset);
  return ::copy_file_range(from_fd, &at, to_fd, nullptr, size, 0);
}

int LocalFileSystem::LookStep(int folder, const std::string& name, struct ::stat& st) const {
  // A link in the entry's place is looked at itself, so its inode differs from the open file's and
  // NamesOpenFile reports false.
  return ::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW);
}

Result<bool> LocalFileSystem::NamesOpenFile(int fd, const FolderEntry& entry,
                                            const std::string& name) const {
  struct stat open_st {};
  if (::fstat(fd, &open_st) != 0) return IoError(FileStep::kRead, name, errno);
  // A link count of 0 means the open file was removed, so no name leads to it any longer.
  if (open_st.st_nlink == 0) return false;
  struct stat named_st {};
  if (LookStep(entry.folder(), entry.leaf(), named_st) != 0) {
    // The name gone, or a part of its path no longer a folder, is an answer (false), not a
    // failure.
    if (errno == ENOENT || errno == ENOTDIR) return false;
    return IoError(FileStep::kRead, name, errno);
  }
  return named_st.st_dev == open_st.st_dev && named_st.st_ino == open_st.st_ino;
}

FileStamp LocalFileSystem::AsKept(FileStamp stamp) const {
  // Both times pass TimeAsKept, so stamps read here compare with the times MarkChangedNow sets.
  stamp.modified_ns = TimeAsKept(stamp.modified_ns);
  stamp.changed_ns = TimeAsKept(stamp.changed_ns);
  return stamp;
}

bool LocalFileSystem::StampFd(int fd, FileStamp* stamp) const {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  *stamp = AsKept(StampOf(st));
  return true;
}

// The file system sets a change's time from a clock that moves in ticks of
// some milliseconds; two changes within one tick would carry the same time.
// The precise clock makes every change of ours tell itself apart, but only
// where the time sticks: setting it needs the file's owner (on a shared
// file the coarse time stays), and a file system that keeps whole seconds
// rounds it. So the time is read back, and only one that reads as set
// counts.
bool LocalFileSystem::MarkChangedNow(int fd) const {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  const std::int64_t wanted = static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
  const std::int64_t kept = TimeAsKept(wanted);
  struct timespec times[2];
  // UTIME_OMIT leaves the access time as it is; only times[1], the modification time, is set.
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(kept / 1'000'000'000);
  times[1].tv_nsec = static_cast<long>(kept % 1'000'000'000);
  FileStamp stamp;
  // The read-back time is compared with `wanted`, not `kept`. So a time that a rounding file
  // system cut short never counts: wanted 5.123456789 s, kept and read back as 5 s, gives false.
  return ::futimens(fd, times) == 0 && StampFd(fd, &stamp) && stamp.modified_ns == wanted;
}

bool LocalFileSystem::WriteFully(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::ptrdiff_t n = WriteStep(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      // An interrupted write is retried; a short write goes on from the first byte not yet
      // written.
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

Result<FolderEntry> LocalFileSystem::EntryOf(const std::string& name, FileStep step) const {
  // Names inside the data directory are reached by the folder walk from root_. A name that leaves
  // it is resolved to its existing spelling, and its parent is opened with a plain open, which
  // follows links.
  if (!LeavesDataDirectory(name)) return OpenFolderOf(root_, name, step);
  const fs::path path = Resolve(name);
  const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return IoError(step, name, errno);
  return FolderEntry(folder, path.parent_path(), path.filename().string());
}

Status LocalFileSystem::CheckReplaceable(const std::string& name, const FolderEntry& entry) const {
  // The same test Access makes, at the entry already opened. A missing file passes because the
  // writer goes on to create it.
  const FileAccess access = AccessAt(entry.folder(), entry.leaf().c_str(), O_RDWR, kAnyWrite,
                                     /*follow_links=*/false);
  if (access.available() || access.kind == Availability::kMissing) return Status::Ok();
  return Status::Error(FileAccessText(name, access));
}

Status LocalFileSystem::OpenToWrite(const std::string& name, const FolderEntry& entry, int flags,
                                    int& fd) {
  // O_NOFOLLOW makes a link fail with ELOOP. O_NONBLOCK keeps a pipe without a reader from
  // blocking the open; it fails with ENXIO instead. A new file's 0644 is still reduced by the
  // umask.
  fd = OpenStep(entry.folder(), entry.leaf(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENXIO) return NotRegular(name);
    return IoError(FileStep::kWrite, name, errno);
  }
  struct stat st {};
  // A device or a pipe with a reader opens fine, so the kind is checked on the open descriptor. fd
  // is set to -1 after closing, so the caller never closes it a second time.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return NotRegular(name);
  }
  return Status::Ok();
}

// A file-size limit (ulimit -f) would end the program with SIGXFSZ in the
// middle of a write; ignored, the write fails with EFBIG, which the file
// operations undo and report like a full disk.
LocalFileSystem::LocalFileSystem(fs::path root)
    : root_(fs::absolute(std::move(root)).lexically_normal()) {
  std::signal(SIGXFSZ, SIG_IGN);
}

fs::path LocalFileSystem::Resolve(const std::string& name) const {
  return ExistingSpelling(root_, name);
}

bool LocalFileSystem::Exists(const std::string& name) const {
  // Not the overridable look: a file system that fails looks fails them
  // where they are asked for.
  const Result<bool> there = LocalFileSystem::LookForFile(name);
  // A look that fails reads as a missing file here.
  return there.ok() && *there;
}

Result<bool> LocalFileSystem::LookForFile(const std::string& name) const {
  // An empty name is missing without any look.
  if (name.empty()) return false;
  struct stat st {};
  const int err = StatSpelling(root_, name, st);
  // ENOTDIR arises where a part of the path is a file ("TARV.DOC/X"), and it counts as missing.
  if (err == ENOENT || err == ENOTDIR) return false;
  if (err != 0) return IoError(FileStep::kRead, name, err);
  // A folder or another entry under the name exists but is no file, so false.
  return S_ISREG(st.st_mode);
}

bool LocalFileSystem::DirectoryExists(const std::string& name) const {
  std::error_code ec;
  // Any failure reads as no folder; a link to a folder counts as one.
  return fs::is_directory(Resolve(name), ec);
}

std::optional<std::string> LocalFileSystem::Find(const std::string& name) const {
  if (!Exists(name)) return std::nullopt;
  // Only a regular file is found. With root /d, "csvberichte/PROT.CSV" resolves to
  // /d/CSVBerichte/Prot.csv and yields "CSVBerichte/Prot.csv"; a name outside the data directory
  // yields ".." parts.
  return Resolve(name).lexically_relative(root_).generic_string();
}

FileAccess LocalFileSystem::Access(const std::string& name) const {
  if (name.empty()) return {Availability::kMissing};
  const FileAccess access = AccessSpelling(root_, name, O_RDWR, kAnyWrite, /*follow_links=*/false);
  if (!access.available()) KeepRefusal(name, access);
  return access;
}

// A file system that answers Access itself has its refusals kept here.
bool LocalFileSystem::CanOpen(const std::string& name) const {
  const FileAccess access = Access(name);
  // For this class's own Access the same refusal is simply stored a second time.
  if (!access.available()) KeepRefusal(name, access);
  return access.available();
}

void LocalFileSystem::KeepRefusal(const std::string& name, const FileAccess& access) const {
  std::lock_guard<std::mutex> lock(refusal_mutex_);
  // Only one refusal is kept: a refusal of another name replaces it.
  refused_name_ = name;
  refusal_ = access;
}

FileAccess LocalFileSystem::LastRefusal(const std::string& name) const {
  std::lock_guard<std::mutex> lock(refusal_mutex_);
  // Another name gets kAvailable, meaning no reason is kept for it, not that the file was tested.
  if (name != refused_name_) return {Availability::kAvailable};
  return refusal_;
}

// Read-only users of a file (programs, notes beside the data) may reach it
// through a link.
bool LocalFileSystem::CanRead(const std::string& name) const {
  // Unlike Access, this test opens for reading only and follows a link.
  return !name.empty() &&
         AccessSpelling(root_, name, O_RDONLY, kAnyRead, /*follow_links=*/true).available();
}

Result<std::uint64_t> LocalFileSystem::Size(const std::string& name) const {
  struct stat st {};
  int err = StatSpelling(root_, name, st);
  // A folder gives EISDIR and any other entry that is no file gives ENOTSUP, both reported as read
  // errors.
  if (err == 0 && !S_ISREG(st.st_mode)) err = S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
  if (err != 0) return IoError(FileStep::kRead, name, err);
  return static_cast<std::uint64_t>(st.st_size);
}

Result<FileStamp> LocalFileSystem::Stamp(const std::string& name) const {
  struct stat st {};
  if (const int err = StatSpelling(root_, name, st); err != 0) {
    return IoError(FileStep::kRead, name, err);
  }
  // Its times go through AsKept, as every stamp does, so it compares with stamps from changes.
  if (!S_ISREG(st.st_mode)) return NotRegular(name);
  return AsKept(StampOf(st));
}

// A failed write or flush may have put part of the bytes at the end: the
// file is cut back to its length before, so that a record file never
// keeps a torn record.
Status LocalFileSystem::Append(const std::string& name, const std::string& bytes,
                               ChangeStamps* stamps) {
  auto entry = EntryOf(name, FileStep::kWrite);
  if (!entry) return entry.status();
  if (Status st = CheckReplaceable(name, *entry); !st) return st;
  struct stat st {};
  // Looked at before the O_CREAT open, so the failure path knows whether this append created the
  // file and must remove it.
  const bool existed =
      ::fstatat(entry->folder(), entry->leaf().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  int fd = -1;
  if (Status opened = OpenToWrite(name, *entry, O_WRONLY | O_CREAT | O_APPEND, fd); !opened) {
    return opened;
  }
  // `st` is filled again from the open file; its size is the length the file is cut back to on
  // failure.
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return IoError(FileStep::kWrite, name, err);
  }
  if (stamps) stamps->before = AsKept(StampOf(st));
  bool written = WriteFully(fd, bytes);
  // `precise` is set only when the bytes went out and the time reads back exactly as set.
  if (written && MarkChangedNow(fd) && stamps) stamps->precise = true;
  written = written && FlushStep(fd) == 0 && (!stamps || StampFd(fd, &stamps->after));
  // errno is taken right after the failing step, before ftruncate, fsync or close can overwrite
  // it.
  int err = errno;
  if (!written && ::ftruncate(fd, st.st_size) == 0) (void)::fsync(fd);
  const bool closed = ::close(fd) == 0;
  if (written && closed) {
    // A new file's name must last as well as its bytes (a journal that
    // vanished in a crash could not roll anything back).
    if (!existed) (void)::fsync(entry->folder());
    return Status::Ok();
  }
  // Only the close failed, so its errno is the reason.
  if (written) err = errno;
  if (!existed) (void)RemoveStep(entry->folder(), entry->leaf());
  return IoError(FileStep::kWrite, name, err);
}

Status LocalFileSystem::Remove(const std::string& name) {
  auto entry = EntryOf(name, FileStep::kRemove);
  if (!entry) return entry.status();
  // Without AT_REMOVEDIR the removal refuses a folder.
  if (RemoveStep(entry->folder(), entry->leaf()) != 0) {
    return IoError(FileStep::kRemove, name, errno);
  }
  return Status::Ok();
}

Status LocalFileSystem::Rename(const std::string& from, const std::string& to) {
  auto src = EntryOf(from, FileStep::kRename);
  if (!src) return src.status();
  // Both entries are opened before the rename; a failure names `from`.
  auto dst = EntryOf(to, FileStep::kRename);
  if (!dst) return dst.status();
  if (RenameStep(src->folder(), src->leaf(), dst->folder(), dst->leaf()) != 0) {
    return IoError(FileStep::kRename, from, errno);
  }
  return Status::Ok();
}

Status LocalFileSystem::MakeDirectories(const std::string& name) {
  if (!LeavesDataDirectory(name)) return MakeFoldersBelow(root_, name);
  std::error_code ec;
  const fs::path path = Resolve(name);
  fs::create_directories(path, ec);
  // create_directories can report no error while a file stands in the path's place; the
  // is_directory check turns that into ENOTDIR.
  if (ec || !fs::is_directory(path)) {
    return IoError(FileStep::kMakeFolder, name, ec ? ec.value() : ENOTDIR);
  }
  return Status::Ok();
}

Result<bool> LocalFileSystem::RemoveEmptyFolder(const std::string& name) {
  auto entry = EntryOf(name, FileStep::kRemoveFolder);
  if (!entry) return entry.status();
  if (RemoveFolderStep(entry->folder(), entry->leaf()) == 0) return true;
  const int err = errno;
  // A folder already gone counts as removed.
  if (err == ENOENT) return true;
  // POSIX lets a folder that is not empty fail with either ENOTEMPTY or EEXIST. A file in its
  // place gives ENOTDIR, which falls through to the error.
  if (err == ENOTEMPTY || err == EEXIST) return false;
  return IoError(FileStep::kRemoveFolder, name, err);
}

namespace {

// Names of the entries of `path` that `keep` accepts, sorted.
template <typename Keep>
std::vector<std::string> EntriesOf(const fs::path& path, Keep keep) {
  std::vector<std::string> names;
  std::error_code ec;
  // A folder that cannot be opened gives no names, and a failure partway ends the list with the
  // names gathered so far.
  for (fs::directory_iterator d(path, ec), end; !ec && d != end; d.increment(ec)) {
    if (keep(*d)) names.push_back(d->path().filename().string());
  }
  // Sorted by bytes, so "Z.TXT" comes before "a.txt".
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> LocalFileSystem::List(const std::string& dir) const {
  return EntriesOf(dir.empty() ? root_ : Resolve(dir), [](const fs::directory_entry& entry) {
    std::error_code ec;
    // is_regular_file follows a link, so a link to a file is listed.
    return entry.is_regular_file(ec);
  });
}

std::vector<std::string> LocalFileSystem::ListFolders(const std::string& dir) const {
  // A link to a folder is no folder of the data directory: moving or
  // listing through it would reach elsewhere.
  return EntriesOf(dir.empty() ? root_ : Resolve(dir), [](const fs::directory_entry& entry) {
    std::error_code ec;
    return entry.is_directory(ec) && !entry.is_symlink(ec);
  });
}

Result<std::optional<std::string>> ReadIfThere(const FileSystem& fs, const std::string& name) {
  using Bytes = std::optional<std::string>;
  auto there = fs.LookForFile(name);
  if (!there) return there.status();
  // Missing at the look: nothing, and the read is not tried.
  if (!*there) return Bytes();
  auto bytes = fs.Read(name);
  if (bytes) return Bytes(std::move(*bytes));
  // A read that failed because the file went meanwhile is taken as missing; any other read failure
  // is returned.
  if (auto st = FailedUnlessGone(fs, name, bytes.status()); !st) return st;
  return Bytes();
}

Status RemoveIfThere(FileSystem& fs, const std::string& name) {
  auto there = fs.LookForFile(name);
  if (!there) return there.status();
  if (!*there) return Status::Ok();
  // A removal that failed because the file went meanwhile counts as done.
  if (Status removed = fs.Remove(name); !removed) return FailedUnlessGone(fs, name, removed);
  return Status::Ok();
}

Status FailedUnlessGone(const FileSystem& fs, const std::string& name, Status failed) {
  auto there = fs.LookForFile(name);
  if (!there) return there.status();
  // A file still there leaves the step's own failure standing.
  return *there ? failed : Status::Ok();
}

Status LookFailure(const std::string& name, const LockFileLook& look) {
  // The look's errno becomes a read error that names the file.
  return Status::Error(FileErrorText(FileStep::kRead, name, look.error));
}

}  // namespace platform
