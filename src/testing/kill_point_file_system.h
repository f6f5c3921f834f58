// A program killed at a chosen step of its work on one file, as a clerk's
// program is by a crash or the task manager: a child process runs the work
// on a file system that stops it there, and is killed once it stopped. The
// file system may lack what network shares lack, so that the ways the
// platform takes there are killed too.
#ifndef VODRIX_TESTING_KILL_POINT_FILE_SYSTEM_H_
#define VODRIX_TESTING_KILL_POINT_FILE_SYSTEM_H_

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "platform/files/file_system.h"
#include "platform/files/temporary_files.h"
#include "testing/held_step.h"

namespace testing_support {

// What the file system can do.
enum class FileSystemKind {
  kLocalDisk,       // all that a local disk can
  kNoUnnamedFiles,  // no unnamed files (O_TMPFILE), as a network share
  kNoHardLinks,     // neither those nor hard links, as many shares
};

// The real file system, refusing what its kind lacks with the errors the
// system gives then.
class ShareLikeFileSystem : public platform::LocalFileSystem {
 public:
  ShareLikeFileSystem(std::filesystem::path root, FileSystemKind kind)
      : LocalFileSystem(std::move(root)), kind_(kind) {}

 protected:
  int OpenStep(int folder, const std::string& name, int flags, unsigned mode) override {
    if (kind_ != FileSystemKind::kLocalDisk && (flags & O_TMPFILE) == O_TMPFILE) {
      errno = EOPNOTSUPP;
      return -1;
    }
    return LocalFileSystem::OpenStep(folder, name, flags, mode);
  }
  int LinkStep(int from_folder, const std::string& from, int to_folder, const std::string& to,
               int flags) override {
    if (kind_ == FileSystemKind::kNoHardLinks) {
      errno = EPERM;
      return -1;
    }
    return LocalFileSystem::LinkStep(from_folder, from, to_folder, to, flags);
  }

 private:
  FileSystemKind kind_;
};

// Where the program is killed in its work on the file.
enum class KillPoint {
  kAfterOpening,     // the file, or a temporary of it, was just opened to be made
  kBeforeWriting,    // before its first write into the file (or into such a temporary)
  kBeforeReplacing,  // an atomic rewrite's temporary is complete; the rename is next
};

// A ShareLikeFileSystem that stops once at `point` in the work on `file`
// (HeldStep with `stopped_fd` and `go_fd`).
class KillPointFileSystem : public ShareLikeFileSystem {
 public:
  KillPointFileSystem(std::filesystem::path root, FileSystemKind kind, std::string file,
                      KillPoint point, int stopped_fd, int go_fd)
      : ShareLikeFileSystem(std::move(root), kind),
        file_(std::move(file)),
        point_(point),
        held_(stopped_fd, go_fd) {}

 protected:
  int OpenStep(int folder, const std::string& name, int flags, unsigned mode) override {
    const int fd = ShareLikeFileSystem::OpenStep(folder, name, flags, mode);
    const auto temporary = platform::ParseTemporaryName(name);
    if (fd >= 0 && (name == file_ || (temporary && temporary->target == file_))) {
      // A file made unnamed, or under a temporary name, is known by its
      // opening: its descriptor's path does not name the file.
      opened_.insert(fd);
      if (point_ == KillPoint::kAfterOpening) held_.Hold();
    }
    return fd;
  }
  std::ptrdiff_t WriteStep(int fd, const char* data, std::size_t size) override {
    if (point_ == KillPoint::kBeforeWriting &&
        (opened_.count(fd) > 0 || PathOfDescriptor(fd).ends_with("/" + file_))) {
      held_.Hold();
    }
    return ShareLikeFileSystem::WriteStep(fd, data, size);
  }
  platform::Status BeforeReplace(const std::filesystem::path& temp,
                                 const std::filesystem::path& target) override {
    if (point_ == KillPoint::kBeforeReplacing && target.filename() == file_) held_.Hold();
    return ShareLikeFileSystem::BeforeReplace(temp, target);
  }

 private:
  std::string file_;
  KillPoint point_;
  HeldStep held_;
  std::set<int> opened_;
};

// Runs `work` in a child process on a KillPointFileSystem of `kind` below
// `root` and kills the child (SIGKILL) once it stopped at `point` in the
// work on `file`. False when the child ended without coming there.
inline bool KillAt(const std::filesystem::path& root, FileSystemKind kind, const std::string& file,
                   KillPoint point, const std::function<void(platform::FileSystem&)>& work) {
  int stopped[2];
  int go[2];
  if (::pipe(stopped) != 0 || ::pipe(go) != 0) return false;
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::close(stopped[0]);
    ::close(go[1]);
    KillPointFileSystem fs(root, kind, file, point, stopped[1], go[0]);
    work(fs);
    ::_exit(0);
  }
  ::close(stopped[1]);
  ::close(go[0]);
  char byte = 0;
  const bool came = ::read(stopped[0], &byte, 1) == 1;
  if (came) ::kill(child, SIGKILL);
  ::close(stopped[0]);
  ::close(go[1]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return came && WIFSIGNALED(status);
}

}  // namespace testing_support

#endif  // VODRIX_TESTING_KILL_POINT_FILE_SYSTEM_H_
