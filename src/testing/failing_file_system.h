// A file system that fails on purpose, and the check that a change of
// files is all or nothing when any one of its steps fails.
#ifndef VODRIX_TESTING_FAILING_FILE_SYSTEM_H_
#define VODRIX_TESTING_FAILING_FILE_SYSTEM_H_

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_system.h"

namespace testing_support {

// The real file system below `root`, except that one step that changes a
// file fails: the `fail_at`-th write (a copy between files and a cut
// included), flush, rename or remove, counted from 1 over the four kinds
// together.
// The failing write first writes half of its bytes, as a disk does that
// fills up. Every other step runs as usual, unless `crash` is set: then no
// step after the failing one reaches the disk either (each fails without
// effect), as when the program is killed or the power fails at that
// moment.
class FailingFileSystem : public platform::LocalFileSystem {
 public:
  FailingFileSystem(std::filesystem::path root, int fail_at, bool crash = false);

  // Whether the chosen step came (and failed).
  bool failed() const { return failed_; }

 protected:
  std::ptrdiff_t WriteStep(int fd, const char* data, std::size_t size) override;
  int FlushStep(int fd) override;
  int RenameStep(int from_folder, const std::string& from, int to_folder,
                 const std::string& to) override;
  int RemoveStep(int folder, const std::string& name) override;
  // A cut counts as a write; it fails without effect.
  int TruncateStep(int fd, std::uint64_t size) override;
  // A copy between files counts as a write.
  std::ptrdiff_t CopyStep(int from_fd, std::uint64_t from_offset, int to_fd,
                          std::size_t size) override;

 private:
  // Counts a step; true when it is the one to fail (errno is then set).
  bool FailsNow();

  int fail_at_;
  bool crash_;
  int steps_ = 0;
  bool failed_ = false;
};

// The real file system below `root`, except that every atomic replace
// fails before it takes place, as when the disk fills up at that moment.
class ReplaceFailingFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

 protected:
  platform::Status BeforeReplace(const std::filesystem::path&,
                                 const std::filesystem::path&) override {
    return platform::Status::Error("Der Datenträger ist voll");
  }
};

// The real file system with a slow disk: every flush takes a few
// milliseconds, so that two programs working at once meet on a marker or
// a journal.
class SlowFlushFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

 protected:
  int FlushStep(int fd) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return LocalFileSystem::FlushStep(fd);
  }
};

// Every file below `dir` (names relative to it, "/" separated) with its
// bytes.
std::map<std::string, std::string> FilesBelow(const std::filesystem::path& dir);

// Puts the files of one case into an empty data directory.
using Prepare = std::function<void(platform::FileSystem& fs)>;
// Runs the change on the data directory; true when it reported success.
using Change = std::function<bool(platform::FileSystem& fs)>;

// Runs `change` on prepared files once without a failure, to learn the
// files after it, and then once for each step it takes, with that step
// failing. After each failed run every file must hold its bytes from
// before or from after the change (a missing file counts as such a state),
// no other file may exist (no marker, no temporary file), and the change
// must have reported a failure unless all files are as after it. Returns
// what broke these rules, one line per finding; empty when none did.
//
// With `next_access`, each step is also made the point of a crash (no
// later step reaches the disk), and `next_access` then runs on the intact
// file system, as the next program to open the files would; the rules
// above hold for the files after it (the change's own report is lost in a
// crash and not checked).
std::vector<std::string> FindTornChanges(const Prepare& prepare, const Change& change,
                                         const Change& next_access = nullptr);

}  // namespace testing_support

#endif  // VODRIX_TESTING_FAILING_FILE_SYSTEM_H_
