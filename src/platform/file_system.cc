#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/ordered_chunks.h"
#include "platform/temporary_files.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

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
  stamp.size = st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
  stamp.modified_ns =
      static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
  stamp.changed_ns =
      static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1'000'000'000 + st.st_ctim.tv_nsec;
  return stamp;
}

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;
constexpr mode_t kAnyRead = S_IRUSR | S_IRGRP | S_IROTH;

// The availability of entry `name` of `folder` (AT_FDCWD: a path) for
// `flags`: the file must be regular (a link counts as one only with
// `follow_links`), carry one of the `permissions` bits (also for a process
// that could ignore them), open without blocking (a pipe would wait for
// its writer) and take a shared lock (a file held exclusively counts as in
// use).
FileAccess AccessAt(int folder, const char* name, int flags, mode_t permissions,
                    bool follow_links) {
  struct stat st {};
  if (::fstatat(folder, name, &st, follow_links ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {Availability::kMissing};
    return {Availability::kFailed, errno};
  }
  if (!S_ISREG(st.st_mode)) return {Availability::kNotRegular};
  if ((st.st_mode & permissions) == 0) return {Availability::kReadOnly};
  const int fd =
      ::openat(folder, name, flags | O_NONBLOCK | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    if (errno == EACCES || errno == EPERM || errno == EROFS) return {Availability::kReadOnly};
    if (errno == ELOOP || errno == ENXIO) return {Availability::kNotRegular};
    if (errno == ENOENT) return {Availability::kMissing};
    return {Availability::kFailed, errno};
  }
  FileAccess access{Availability::kAvailable};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    access = {Availability::kNotRegular};
  } else if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
    access = {Availability::kHeld};
  }
  ::close(fd);
  return access;
}

FileAccess AccessOf(const fs::path& path, int flags, mode_t permissions, bool follow_links) {
  return AccessAt(AT_FDCWD, path.c_str(), flags, permissions, follow_links);
}

}  // namespace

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

std::ptrdiff_t LocalFileSystem::CopyStep(int from_fd, std::uint64_t from_offset, int to_fd,
                                         std::size_t size) {
  auto at = static_cast<off_t>(from_offset);
  return ::copy_file_range(from_fd, &at, to_fd, nullptr, size, 0);
}

FileStamp LocalFileSystem::AsKept(FileStamp stamp) const {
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
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(kept / 1'000'000'000);
  times[1].tv_nsec = static_cast<long>(kept % 1'000'000'000);
  FileStamp stamp;
  return ::futimens(fd, times) == 0 && StampFd(fd, &stamp) && stamp.modified_ns == wanted;
}

bool LocalFileSystem::WriteFully(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::ptrdiff_t n = WriteStep(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

Result<FolderEntry> LocalFileSystem::EntryOf(const std::string& name, FileStep step) const {
  if (!LeavesDataDirectory(name)) return OpenFolderOf(root_, name, step);
  const fs::path path = Resolve(name);
  const int folder = ::open(path.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return IoError(step, name, errno);
  return FolderEntry(folder, path.parent_path(), path.filename().string());
}

Status LocalFileSystem::CheckReplaceable(const std::string& name, const FolderEntry& entry) const {
  const FileAccess access = AccessAt(entry.folder(), entry.leaf().c_str(), O_RDWR, kAnyWrite,
                                     /*follow_links=*/false);
  if (access.available() || access.kind == Availability::kMissing) return Status::Ok();
  return Status::Error(FileAccessText(name, access));
}

Status LocalFileSystem::OpenToWrite(const std::string& name, const FolderEntry& entry, int flags,
                                    int& fd) {
  fd = ::openat(entry.folder(), entry.leaf().c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                0644);
  if (fd < 0) {
    if (errno == ELOOP || errno == ENXIO) return NotRegular(name);
    return IoError(FileStep::kWrite, name, errno);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return NotRegular(name);
  }
  return Status::Ok();
}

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

std::string FoldCase(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    const unsigned char c = name[i];
    if (c >= 'A' && c <= 'Z') {
      out += static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < name.size()) {
      // Ä Ö Ü (U+00C4, U+00D6, U+00DC) to ä ö ü.
      unsigned char d = name[i + 1];
      if (d == 0x84 || d == 0x96 || d == 0x9C) d += 0x20;
      out += static_cast<char>(c);
      out += static_cast<char>(d);
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

bool MatchesPattern(const std::string& name, const std::string& pattern) {
  const std::string n = FoldCase(name);
  const std::string p = FoldCase(pattern);
  std::size_t ni = 0, pi = 0, star = std::string::npos, mark = 0;
  while (ni < n.size()) {
    if (pi < p.size() && (p[pi] == '?' || p[pi] == n[ni])) {
      ++ni;
      ++pi;
    } else if (pi < p.size() && p[pi] == '*') {
      star = pi++;
      mark = ni;
    } else if (star != std::string::npos) {
      pi = star + 1;
      ni = ++mark;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

// A file-size limit (ulimit -f) would end the program with SIGXFSZ in the
// middle of a write; ignored, the write fails with EFBIG, which the file
// operations undo and report like a full disk.
LocalFileSystem::LocalFileSystem(fs::path root)
    : root_(fs::absolute(std::move(root)).lexically_normal()) {
  std::signal(SIGXFSZ, SIG_IGN);
}

fs::path LocalFileSystem::Resolve(const std::string& name) const {
  fs::path current = root_;
  const fs::path rel(name);
  for (auto it = rel.begin(); it != rel.end(); ++it) {
    const std::string part = it->string();
    if (part.empty() || part == ".") continue;
    fs::path exact = current / part;
    std::error_code ec;
    if (part == ".." || fs::exists(exact, ec)) {
      current = exact;
      continue;
    }
    const std::string folded = FoldCase(part);
    fs::path found;
    for (fs::directory_iterator d(current, ec), end; !ec && d != end; d.increment(ec)) {
      if (FoldCase(d->path().filename().string()) == folded) {
        found = d->path();
        break;
      }
    }
    current = found.empty() ? exact : found;
  }
  return current;
}

bool LocalFileSystem::Exists(const std::string& name) const {
  if (name.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(Resolve(name), ec);
}

bool LocalFileSystem::DirectoryExists(const std::string& name) const {
  std::error_code ec;
  return fs::is_directory(Resolve(name), ec);
}

std::optional<std::string> LocalFileSystem::Find(const std::string& name) const {
  if (!Exists(name)) return std::nullopt;
  return Resolve(name).lexically_relative(root_).generic_string();
}

FileAccess LocalFileSystem::Access(const std::string& name) const {
  if (name.empty()) return {Availability::kMissing};
  return AccessOf(Resolve(name), O_RDWR, kAnyWrite, /*follow_links=*/false);
}

bool LocalFileSystem::CanOpen(const std::string& name) const { return Access(name).available(); }

// Read-only users of a file (programs, notes beside the data) may reach it
// through a link.
bool LocalFileSystem::CanRead(const std::string& name) const {
  return !name.empty() &&
         AccessOf(Resolve(name), O_RDONLY, kAnyRead, /*follow_links=*/true).available();
}

Result<std::uint64_t> LocalFileSystem::Size(const std::string& name) const {
  std::error_code ec;
  const auto size = fs::file_size(Resolve(name), ec);
  if (ec) return IoError(FileStep::kRead, name, ec.value());
  return static_cast<std::uint64_t>(size);
}

Result<FileStamp> LocalFileSystem::Stamp(const std::string& name) const {
  struct stat st {};
  if (::stat(Resolve(name).c_str(), &st) != 0) return IoError(FileStep::kRead, name, errno);
  if (!S_ISREG(st.st_mode)) return NotRegular(name);
  return AsKept(StampOf(st));
}

namespace {

// A large buffer is asked to be backed by huge pages (where the system
// grants them on request): first touching a fresh page costs a fault each,
// and a virtual machine an exit each, which for 4 KB pages took longer
// than reading the file into them.
void AdviseHugePages(char* data, std::size_t size) {
  constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
  const auto begin = (reinterpret_cast<std::uintptr_t>(data) + kHugePage - 1) & ~(kHugePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(data) + size) & ~(kHugePage - 1);
  if (end > begin) (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

// A file from this size on is read in parts at once: copying from the
// file cache is bound by one core, so several threads take a fraction of
// the time.
constexpr std::size_t kPartsFrom = std::size_t{16} << 20;
constexpr unsigned kMostParts = 4;

// [begin, end) of the file into the same bytes of `buffer`; `done` stops
// short at the end of the file, `error` holds a failed read's errno.
struct Part {
  std::size_t begin = 0;
  std::size_t end = 0;
  std::size_t done = 0;
  int error = 0;

  void Read(int fd, char* buffer) {
    while (begin + done < end) {
      const std::size_t at = begin + done;
      const ssize_t n = ::pread(fd, buffer + at, end - at, static_cast<off_t>(at));
      if (n < 0) {
        if (errno == EINTR) continue;
        error = errno;
        return;
      }
      if (n == 0) return;
      done += static_cast<std::size_t>(n);
    }
  }
};

// The first `size` bytes of the file in parts at once. Sets `read` to the
// bytes from the start read as one read from the start would have them: up
// to the first part cut short by the end of the file (it shrank
// meanwhile). Returns 0, or the errno of a part that failed before that.
int ReadInParts(int fd, char* buffer, std::size_t size, std::size_t& read) {
  const unsigned count = std::clamp(std::thread::hardware_concurrency(), 1u, kMostParts);
  // Parts end on page boundaries, so no two threads write into one page.
  const std::size_t step = (size / count + 4095) & ~std::size_t{4095};
  std::vector<Part> parts;
  for (std::size_t begin = 0; begin < size; begin += step) {
    parts.push_back({begin, std::min(size, begin + step)});
  }
  // On the workers kept for the process: starting threads for each read
  // cost a short report a good part of its time.
  internal::RunTasks(parts.size(), [&](std::size_t i) { parts[i].Read(fd, buffer); });
  read = 0;
  for (const Part& part : parts) {
    read += part.done;
    if (part.begin + part.done < part.end) return part.error;
  }
  return 0;
}

}  // namespace

Result<StampedBytes> LocalFileSystem::ReadStamped(const std::string& name) const {
  const fs::path path = Resolve(name);
  // Without blocking: a pipe in the file's place would wait for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return IoError(FileStep::kRead, name, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return NotRegular(name);
  }
  StampedBytes out;
  out.stamp = AsKept(StampOf(st));
  // The stamp's size and one byte more, to see whether the file grew.
  std::size_t capacity = static_cast<std::size_t>(out.stamp.size) + 1;
  out.data = std::make_unique_for_overwrite<char[]>(capacity);
  AdviseHugePages(out.data.get(), capacity);
  if (capacity - 1 >= kPartsFrom) {
    if (const int err = ReadInParts(fd, out.data.get(), capacity - 1, out.size); err != 0) {
      ::close(fd);
      return IoError(FileStep::kRead, name, err);
    }
  }
  for (;;) {
    if (out.size == capacity) {
      // Grown meanwhile (rare): its stamp then differs at the next look.
      const std::size_t larger = capacity * 2 + 65536;
      auto grown = std::make_unique_for_overwrite<char[]>(larger);
      std::memcpy(grown.get(), out.data.get(), out.size);
      out.data = std::move(grown);
      capacity = larger;
    }
    const ssize_t n =
        ::pread(fd, out.data.get() + out.size, capacity - out.size, static_cast<off_t>(out.size));
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return IoError(FileStep::kRead, name, err);
    }
    if (n == 0) break;
    out.size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return out;
}

Result<std::string> LocalFileSystem::Read(const std::string& name) const {
  auto read = ReadStamped(name);
  if (!read) return read.status();
  return std::string(read->data.get(), read->size);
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

// A failed write or flush may have put part of the bytes at the end: the
// file is cut back to its length before, so that a record file never
// keeps a torn record.
Status LocalFileSystem::Append(const std::string& name, const std::string& bytes,
                               ChangeStamps* stamps) {
  auto entry = EntryOf(name, FileStep::kWrite);
  if (!entry) return entry.status();
  if (Status st = CheckReplaceable(name, *entry); !st) return st;
  struct stat st {};
  const bool existed =
      ::fstatat(entry->folder(), entry->leaf().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
  int fd = -1;
  if (Status opened = OpenToWrite(name, *entry, O_WRONLY | O_CREAT | O_APPEND, fd); !opened) {
    return opened;
  }
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return IoError(FileStep::kWrite, name, err);
  }
  if (stamps) stamps->before = AsKept(StampOf(st));
  bool written = WriteFully(fd, bytes);
  if (written && MarkChangedNow(fd) && stamps) stamps->precise = true;
  written = written && FlushStep(fd) == 0 && (!stamps || StampFd(fd, &stamps->after));
  int err = errno;
  if (!written && ::ftruncate(fd, st.st_size) == 0) (void)::fsync(fd);
  const bool closed = ::close(fd) == 0;
  if (written && closed) {
    // A new file's name must last as well as its bytes (a journal that
    // vanished in a crash could not roll anything back).
    if (!existed) (void)::fsync(entry->folder());
    return Status::Ok();
  }
  if (written) err = errno;
  if (!existed) (void)RemoveStep(entry->folder(), entry->leaf());
  return IoError(FileStep::kWrite, name, err);
}

Status LocalFileSystem::WriteAt(const std::string& name, std::uint64_t offset,
                                const std::string& bytes, ChangeStamps* stamps) {
  auto entry = EntryOf(name, FileStep::kWrite);
  if (!entry) return entry.status();
  const FileAccess access = AccessAt(entry->folder(), entry->leaf().c_str(), O_RDWR, kAnyWrite,
                                     /*follow_links=*/false);
  if (!access.available()) return Status::Error(FileAccessText(name, access));
  int fd = -1;
  if (Status opened = OpenToWrite(name, *entry, O_WRONLY, fd); !opened) return opened;
  bool written = (!stamps || StampFd(fd, &stamps->before)) &&
                 ::lseek(fd, static_cast<off_t>(offset), SEEK_SET) >= 0 && WriteFully(fd, bytes);
  if (written && MarkChangedNow(fd) && stamps) stamps->precise = true;
  written = written && FlushStep(fd) == 0 && (!stamps || StampFd(fd, &stamps->after));
  int err = errno;
  const bool closed = ::close(fd) == 0;
  if (written && closed) return Status::Ok();
  if (written) err = errno;
  return IoError(FileStep::kWrite, name, err);
}

Status LocalFileSystem::CreateNew(const std::string& name, const std::string& bytes) {
  if (Exists(name)) return IoError(FileStep::kCreate, name, EEXIST);
  auto entry = EntryOf(name, FileStep::kCreate);
  if (!entry) return entry.status();
  std::unique_ptr<LocalFileWriter> writer =
      OpenWhole(name, std::move(*entry), O_WRONLY | O_CREAT | O_EXCL, true);
  (void)writer->Write(bytes);
  return writer->Finish();
}

Status LocalFileSystem::Remove(const std::string& name) {
  auto entry = EntryOf(name, FileStep::kRemove);
  if (!entry) return entry.status();
  if (RemoveStep(entry->folder(), entry->leaf()) != 0) {
    return IoError(FileStep::kRemove, name, errno);
  }
  return Status::Ok();
}

Status LocalFileSystem::Rename(const std::string& from, const std::string& to) {
  auto src = EntryOf(from, FileStep::kRename);
  if (!src) return src.status();
  auto dst = EntryOf(to, FileStep::kRename);
  if (!dst) return dst.status();
  if (RenameStep(src->folder(), src->leaf(), dst->folder(), dst->leaf()) != 0) {
    return IoError(FileStep::kRename, from, errno);
  }
  return Status::Ok();
}

// Through the atomic rewrite: a copy is complete or absent.
Status LocalFileSystem::Copy(const std::string& from, const std::string& to) {
  auto bytes = Read(from);
  if (!bytes) return bytes.status();
  return WriteAtomic(to, *bytes);
}

namespace {

// Opens the regular file `path` (`name` in messages) for reading, without
// waiting: sets `fd` and `st`, or returns why not.
Status OpenRegularToRead(const std::string& name, const fs::path& path, int& fd, struct stat& st) {
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return IoError(FileStep::kRead, name, errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    fd = -1;
    return NotRegular(name);
  }
  return Status::Ok();
}

// Reads up to `size` bytes of `fd` from `offset` on into `out`, which
// keeps what was read (less at the end of the file); 0 or the errno of a
// failed read.
int ReadAt(int fd, std::uint64_t offset, std::size_t size, std::string& out) {
  out.resize(size);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n =
        ::pread(fd, out.data() + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  out.resize(done);
  return 0;
}

// Whether the entry still leads to the open file `fd`: a lock taken on a
// file removed meanwhile guards nothing.
bool StillNamed(int fd, const FolderEntry& entry) {
  struct stat open_st {};
  struct stat named_st {};
  return ::fstat(fd, &open_st) == 0 && open_st.st_nlink > 0 &&
         ::fstatat(entry.folder(), entry.leaf().c_str(), &named_st, AT_SYMLINK_NOFOLLOW) == 0 &&
         named_st.st_dev == open_st.st_dev && named_st.st_ino == open_st.st_ino;
}

}  // namespace

Result<std::unique_ptr<FileWriter>> LocalFileSystem::OpenCopy(const std::string& from,
                                                              const std::string& to,
                                                              FileStamp* from_opened) {
  std::unique_ptr<FileWriter> writer = OpenWriter(to, WriteMode::kAtomic);
  auto* local = dynamic_cast<LocalFileWriter*>(writer.get());
  if (local == nullptr) return IoError(FileStep::kWrite, to, EINVAL);
  int fd = -1;
  struct stat st {};
  if (Status opened = OpenRegularToRead(from, Resolve(from), fd, st); !opened) return opened;
  if (from_opened) *from_opened = AsKept(StampOf(st));
  const bool copied = local->CopyFrom(fd, from, static_cast<std::uint64_t>(st.st_size));
  ::close(fd);
  if (!copied) return writer->Finish();
  return writer;
}

Result<std::string> LocalFileSystem::ReadRange(const std::string& name, std::uint64_t offset,
                                               std::size_t size) const {
  int fd = -1;
  struct stat st {};
  if (Status opened = OpenRegularToRead(name, Resolve(name), fd, st); !opened) return opened;
  const auto length = static_cast<std::uint64_t>(st.st_size);
  std::string out;
  const int err =
      offset < length ? ReadAt(fd, offset, std::min<std::uint64_t>(size, length - offset), out) : 0;
  ::close(fd);
  if (err != 0) return IoError(FileStep::kRead, name, err);
  return out;
}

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
    const int fd = ::openat(entry->folder(), entry->leaf().c_str(),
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

Status LocalFileSystem::MakeDirectories(const std::string& name) {
  if (!LeavesDataDirectory(name)) return MakeFoldersBelow(root_, name);
  std::error_code ec;
  const fs::path path = Resolve(name);
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path)) {
    return IoError(FileStep::kMakeFolder, name, ec ? ec.value() : ENOTDIR);
  }
  return Status::Ok();
}

namespace {

// Names of the entries of `path` that `keep` accepts, sorted.
template <typename Keep>
std::vector<std::string> EntriesOf(const fs::path& path, Keep keep) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator d(path, ec), end; !ec && d != end; d.increment(ec)) {
    if (keep(*d)) names.push_back(d->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

std::vector<std::string> LocalFileSystem::List(const std::string& dir) const {
  return EntriesOf(dir.empty() ? root_ : Resolve(dir), [](const fs::directory_entry& entry) {
    std::error_code ec;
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

}  // namespace platform
