#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace fs = std::filesystem;

namespace {

Status IoError(const std::string& name, int err) {
  return Status::Error("E/A-Fehler " + std::to_string(err) + " bei Datei \"" + name +
                       "\": " + std::strerror(err));
}

void SyncDirectory(const fs::path& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

std::ptrdiff_t LocalFileSystem::WriteStep(int fd, const char* data, std::size_t size) {
  return ::write(fd, data, size);
}

int LocalFileSystem::FlushStep(int fd) { return ::fsync(fd); }

int LocalFileSystem::RenameStep(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str());
}

int LocalFileSystem::RemoveStep(const fs::path& path) { return ::unlink(path.c_str()); }

bool LocalFileSystem::WriteFully(int fd, const std::string& bytes) {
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

Status LocalFileSystem::WriteWhole(const std::string& name, const fs::path& path, int flags,
                                   const std::string& bytes, bool remove_on_failure) {
  const int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) return IoError(name, errno);
  const bool written = WriteFully(fd, bytes);
  int err = errno;
  const bool closed = ::close(fd) == 0;
  if (written && closed) return Status::Ok();
  if (written) err = errno;
  if (remove_on_failure) (void)RemoveStep(path);
  return IoError(name, err);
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

LocalFileSystem::LocalFileSystem(fs::path root)
    : root_(fs::absolute(std::move(root)).lexically_normal()) {}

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

namespace {

// Opens the regular file with `flags`, requires one of the `permissions`
// bits and a shared lock (a file held exclusively counts as in use).
bool CanOpenWith(const fs::path& path, int flags, mode_t permissions) {
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & permissions) != 0;
  if (ok && ::flock(fd, LOCK_SH | LOCK_NB) != 0) ok = false;
  ::close(fd);
  return ok;
}

}  // namespace

bool LocalFileSystem::CanOpen(const std::string& name) const {
  return !name.empty() && CanOpenWith(Resolve(name), O_RDWR, S_IWUSR | S_IWGRP | S_IWOTH);
}

bool LocalFileSystem::CanRead(const std::string& name) const {
  return !name.empty() && CanOpenWith(Resolve(name), O_RDONLY, S_IRUSR | S_IRGRP | S_IROTH);
}

Result<std::uint64_t> LocalFileSystem::Size(const std::string& name) const {
  std::error_code ec;
  const auto size = fs::file_size(Resolve(name), ec);
  if (ec) return IoError(name, ec.value());
  return static_cast<std::uint64_t>(size);
}

Result<std::string> LocalFileSystem::Read(const std::string& name) const {
  const fs::path path = Resolve(name);
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return IoError(name, errno);
  // Read straight into a buffer of the file's size, so a large record file
  // costs one allocation; a file that grows meanwhile is read to its end.
  struct stat st {};
  std::size_t expected = 0;
  if (::fstat(fd, &st) == 0 && st.st_size > 0) {
    expected = static_cast<std::size_t>(st.st_size);
  }
  std::string out(expected + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == out.size()) out.resize(out.size() * 2 + 65536);
    const ssize_t n = ::read(fd, out.data() + filled, out.size() - filled);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return IoError(name, err);
    }
    if (n == 0) break;
    filled += static_cast<std::size_t>(n);
  }
  ::close(fd);
  out.resize(filled);
  return out;
}

Status LocalFileSystem::Write(const std::string& name, const std::string& bytes) {
  return WriteWhole(name, Resolve(name), O_WRONLY | O_CREAT | O_TRUNC, bytes, false);
}

Status LocalFileSystem::WriteAtomic(const std::string& name, const std::string& bytes) {
  const fs::path target = Resolve(name);
  // One temporary name per data file and process, so two programs that
  // rewrite different files, or the same file, never share a temporary.
  const fs::path temp = target.string() + "." + std::to_string(::getpid()) + ".tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return IoError(name, errno);
  bool ok = WriteFully(fd, bytes) && FlushStep(fd) == 0;
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok) {
    if (Status hook = BeforeReplace(temp, target); !hook) {
      (void)RemoveStep(temp);
      return hook;
    }
  }
  if (ok && RenameStep(temp, target) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    (void)RemoveStep(temp);
    return IoError(name, err);
  }
  SyncDirectory(target.parent_path());
  return Status::Ok();
}

Status LocalFileSystem::BeforeReplace(const fs::path& /*temp*/, const fs::path& /*target*/) {
  return Status::Ok();
}

// A failed write may have put part of the bytes at the end: the file is cut
// back to its length before, so that a record file never keeps a torn
// record.
Status LocalFileSystem::Append(const std::string& name, const std::string& bytes) {
  const fs::path path = Resolve(name);
  const bool existed = Exists(name);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  if (fd < 0) return IoError(name, errno);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int err = errno;
    ::close(fd);
    return IoError(name, err);
  }
  const bool written = WriteFully(fd, bytes);
  int err = errno;
  if (!written) (void)::ftruncate(fd, st.st_size);
  const bool closed = ::close(fd) == 0;
  if (written && closed) return Status::Ok();
  if (written) err = errno;
  if (!existed) (void)RemoveStep(path);
  return IoError(name, err);
}

Status LocalFileSystem::CreateNew(const std::string& name, const std::string& bytes) {
  if (Exists(name)) return IoError(name, EEXIST);
  return WriteWhole(name, Resolve(name), O_WRONLY | O_CREAT | O_EXCL, bytes, true);
}

Status LocalFileSystem::Remove(const std::string& name) {
  const fs::path path = Resolve(name);
  if (RemoveStep(path) != 0) return IoError(name, errno);
  return Status::Ok();
}

Status LocalFileSystem::Rename(const std::string& from, const std::string& to) {
  const fs::path src = Resolve(from);
  const fs::path dst = Resolve(to);
  if (RenameStep(src, dst) != 0) return IoError(from, errno);
  return Status::Ok();
}

Status LocalFileSystem::Copy(const std::string& from, const std::string& to) {
  auto bytes = Read(from);
  if (!bytes) return bytes.status();
  return Write(to, *bytes);
}

Status LocalFileSystem::MakeDirectories(const std::string& name) {
  std::error_code ec;
  const fs::path path = Resolve(name);
  fs::create_directories(path, ec);
  if (ec || !fs::is_directory(path)) {
    return IoError(name, ec ? ec.value() : ENOTDIR);
  }
  return Status::Ok();
}

std::vector<std::string> LocalFileSystem::List(const std::string& dir) const {
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path path = dir.empty() ? root_ : Resolve(dir);
  for (fs::directory_iterator d(path, ec), end; !ec && d != end; d.increment(ec)) {
    std::error_code ec2;
    if (d->is_regular_file(ec2)) names.push_back(d->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace platform
