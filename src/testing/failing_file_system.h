// A file system that fails on purpose, and the check that a change of
// files is all or nothing when any one of its steps fails.
#ifndef VODRIX_TESTING_FAILING_FILE_SYSTEM_H_
#define VODRIX_TESTING_FAILING_FILE_SYSTEM_H_

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/files/file_system.h"

namespace testing_support {

// The real file system below `root`, except that one step that changes a
// file fails: the `fail_at`-th write (a copy between files and a cut
// included), flush, rename or remove (of a file or a folder), counted from
// 1 over the four kinds together.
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
  int RemoveFolderStep(int folder, const std::string& name) override;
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

// What a step on a file does: reads it (the availability test included),
// looks whether it is there (or is still the file held open) without
// reading it, or changes it. A look counts as a read unless looks are
// armed alone.
enum class StepKind { kRead, kLook, kChange };

// The real file system below `root`, except that once armed its
// `fail_at`-th step (counted from 1) on the file `name`, its journal or a
// temporary of its rewrite fails with `err`; with `lasting`, every later
// step of that kind on them fails too, as on a disk that filled up or
// lost a sector. Reads are the availability test, every read, a look for
// the file (LookForFile) or a folder of its name (DirectoryExists) and a
// look at a journal's lock; changes are the
// steps FailingFileSystem fails (the removal of a folder of the name
// among them) and the opening of a file to be made or written. A failing write writes nothing.
class FileFailingFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

  // Counts the steps on `name` from now on, failing as told above.
  void Arm(std::string name, int err, int fail_at, bool lasting);
  // As Arm, once, counting only the reads: the `fail_at`-th read fails.
  void ArmReads(std::string name, int err, int fail_at);
  // As Arm, counting only the looks: the `fail_at`-th look fails, once or,
  // with `lasting`, every look from then on.
  void ArmLooks(std::string name, int err, int fail_at, bool lasting = false);
  // Fails nothing from now on.
  void Disarm() { armed_ = false; }
  // The steps on the file counted since armed.
  int steps() const { return steps_; }
  bool failed() const { return failed_; }

  platform::FileAccess Access(const std::string& name) const override;
  bool CanRead(const std::string& name) const override;
  platform::Result<bool> LookForFile(const std::string& name) const override;
  // A look for a folder of the name; failing, it answers "none".
  bool DirectoryExists(const std::string& name) const override;
  // A look at a lock file (a marker's or a journal's).
  platform::LockFileLook LookAtLockFile(const std::string& name) const override;
  platform::Result<std::string> Read(const std::string& name) const override;
  platform::Result<platform::StampedBytes> ReadStamped(const std::string& name) const override;
  platform::Result<std::string> ReadRange(const std::string& name, std::uint64_t offset,
                                          std::size_t size) const override;
  platform::Result<platform::FileStamp> Stamp(const std::string& name) const override;
  platform::Result<std::unique_ptr<platform::FileWriter>> OpenCopy(const std::string& from,
                                                                   const std::string& to,
                                                                   platform::FileStamp* from_opened,
                                                                   std::uint64_t up_to) override;
  platform::Result<std::unique_ptr<platform::LockedFile>> TryLock(const std::string& name) override;

 protected:
  std::ptrdiff_t WriteStep(int fd, const char* data, std::size_t size) override;
  int FlushStep(int fd) override;
  int RenameStep(int from_folder, const std::string& from, int to_folder,
                 const std::string& to) override;
  int RemoveStep(int folder, const std::string& name) override;
  int RemoveFolderStep(int folder, const std::string& name) override;
  int TruncateStep(int fd, std::uint64_t size) override;
  std::ptrdiff_t CopyStep(int from_fd, std::uint64_t from_offset, int to_fd,
                          std::size_t size) override;
  int OpenStep(int folder, const std::string& name, int flags, unsigned mode) override;

  // Whether a file of that name (no folder) is the file, its journal or a
  // temporary of either.
  bool Concerns(const std::string& name) const;
  // Counts a step of `kind` on the file; true when it fails (errno set).
  bool FailsNow(StepKind kind) const;

 private:
  bool ConcernsDescriptor(int fd) const;
  // The failure of a read of `name`.
  platform::Status ReadFailure(const std::string& name) const;

  std::string name_;
  int err_ = 0;
  int fail_at_ = 0;
  bool lasting_ = false;
  bool armed_ = false;
  bool reads_only_ = false;
  bool looks_only_ = false;
  mutable int steps_ = 0;
  mutable bool failed_ = false;
  mutable StepKind failed_kind_ = StepKind::kRead;
};

// FileFailingFileSystem where Exists takes a look that fails for a missing
// file, as it does on a real disk, and LookForFile names the failure: a
// check that asks Exists where a failure must not read as "missing" shows.
// The look whether a name still leads to a file held open (a journal just
// made and locked, a record just written in place) fails as a look too.
class LookFailingFileSystem : public FileFailingFileSystem {
 public:
  using FileFailingFileSystem::FileFailingFileSystem;
  bool Exists(const std::string& name) const override {
    const platform::Result<bool> there = LookForFile(name);
    return there.ok() && *there;
  }

 protected:
  int LookStep(int folder, const std::string& name, struct ::stat& st) const override {
    if (Concerns(name) && FailsNow(StepKind::kLook)) return -1;
    return LocalFileSystem::LookStep(folder, name, st);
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

// Whether one of `texts` names the failure of `file` with `err`: the file
// in quotes and the cause as the platform words it.
bool NamesTheFailure(const std::vector<std::string>& texts, const std::string& file, int err);

}  // namespace testing_support

#endif  // VODRIX_TESTING_FAILING_FILE_SYSTEM_H_
