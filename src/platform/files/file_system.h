// The one seam to the operating system's files. Every name is relative to
// the data directory, uses "/" as separator and is matched without regard
// to case when the file exists already (new files keep the given spelling),
// as on the platform the data comes from. Tests wrap it to inject failures.
// Failures carry German texts that name the file and the reason
// (file_errors.h). Every file written must be a regular one: a link, a
// pipe or a folder in its place is refused, never followed or waited on.
// The folders of a name that is written, created or moved are reached
// from the data directory without following a link (folder_walk.h): a
// link in a folder's place is refused with FolderLinkText. Names that
// leave the data directory (a backup drive the user named) are resolved
// as the operating system resolves any path.
#ifndef VODRIX_PLATFORM_FILES_FILE_SYSTEM_H_
#define VODRIX_PLATFORM_FILES_FILE_SYSTEM_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_errors.h"
#include "platform/files/file_names.h"
#include "platform/files/folder_walk.h"
#include "platform/large_buffer.h"
#include "platform/result.h"

struct stat;

namespace platform {

// What tells one state of a file from another: a change writes its size or
// its modification time, a replacement gives it a new inode. Every change
// made here sets the modification time to the precise clock, so two
// changes within one tick of the file system's coarse clock still differ.
struct FileStamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A whole file read into a buffer that was not filled with zeros first,
// with the stamp the file had when it was opened.
struct StampedBytes {
  LargeBuffer data;
  std::size_t size = 0;
  FileStamp stamp;
};

// The stamps around one change of a file: `before` as it was when opened
// for the change, `after` once the change was flushed. A reader that keeps
// the file's content applies the change itself when `before` is the state
// it holds; otherwise someone else changed the file meanwhile. Unless
// `precise` (the change's time could be set from the precise clock: the
// file belongs to us), a later change within the same tick would not show.
struct ChangeStamps {
  FileStamp before;
  FileStamp after;
  bool precise = false;
};

// A file written piece by piece while its bytes are still being made, so
// that a long text need not be held whole (FileSystem::OpenWriter). The
// first failure (opening included) is kept: nothing is written after it,
// and Finish returns it.
class FileWriter {
 public:
  virtual ~FileWriter() = default;
  // Writes the bytes after those written before; false once failed.
  virtual bool Write(std::string_view bytes) = 0;
  // Writes the bytes over as many bytes written before, from byte `offset`
  // of the file on, for a value known only once the rest is written (a
  // count in a header). The file's length and where the next Write goes
  // stay as they were. A patch reaching past the bytes written is refused:
  // the writer fails (EINVAL). False once failed, and a failure is kept as
  // Write's is. Either mode: kRewrite patches the target itself (a failure
  // leaves it as a failed Write does), kAtomic the temporary, so the
  // target stays untouched until Finish, whatever fails.
  virtual bool Patch(std::uint64_t offset, std::string_view bytes) = 0;
  // Ends the file (the writer is done afterwards) and returns the first
  // failure. A writer destroyed unfinished ends as a failed one would.
  virtual Status Finish() = 0;
};

// How OpenWriter writes: as Write (over the file from its start, cut to
// the bytes written at the end; not atomic: a failure leaves what was
// written before it), or as WriteAtomic (a flushed temporary file that
// replaces the target only at Finish; unfinished, it is removed and the
// target stays as it was).
enum class WriteMode { kRewrite, kAtomic };

// A file that one program holds under an exclusive lock from its creation
// to its removal, so that another program can tell a holder still at work
// from one that is gone: the lock ends with its holder's process, also
// when that dies. The rollback journal and the lock markers are held so.
class LockedFile {
 public:
  // Releases the lock; the file stays unless removed.
  virtual ~LockedFile() = default;
  // The file's bytes as they are now.
  virtual Result<std::string> Read() = 0;
  // Writes the bytes at the end and flushes them to disk, with the
  // folder, so that the file's name lasts as well as its bytes.
  virtual Status Append(std::string_view bytes) = 0;
  // Removes the file while it is still held, flushes the folder so that
  // the removal lasts, and releases the lock.
  virtual Status Remove() = 0;
  // Writes the bytes at the end without flushing them, for a file whose
  // bytes need not outlast a power failure (a lock marker's text).
  virtual Status Write(std::string_view bytes) = 0;
  // As Remove, without flushing the folder, for a file whose coming back
  // after a power failure harms nothing: it comes back unheld, as one its
  // holder left (a lock marker, an empty journal).
  virtual Status Discard() = 0;
};

// What stands under the name of a file that programs hold locked while
// they work (FileSystem::CreateLocked: a journal, a lock marker).
enum class LockFileState {
  kMissing,  // nothing of that name
  kHeld,     // a regular file that a running program holds
  kLeft,     // a regular file nobody holds: its holder has ended, or never
             // held it (a program that does not lock, a file made by hand)
  kFolder,   // a folder
  kLink,     // a link, wherever it leads (nowhere included)
  kOther,    // a pipe, a device or a socket
  kFailed,   // the look itself failed (the disk, the share, refused access)
};

struct LockFileLook {
  LockFileState state = LockFileState::kMissing;
  int error = 0;           // the errno of kFailed
  std::uint64_t size = 0;  // of a regular file
  // Which regular file it is: two looks found the same file only where
  // all three agree. The change time tells a file made anew under an
  // inode number just freed from the one before.
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t changed_ns = 0;
};

// A regular file opened once to be changed in place (FileSystem::
// OpenForUpdate). Its stamp, its bytes and the write all concern the file
// that was opened, also when another program puts a file in its place
// meanwhile (the atomic rewrite): what was checked is what is written.
class UpdateFile {
 public:
  // Closes the file.
  virtual ~UpdateFile() = default;
  // The open file's stamp.
  virtual Result<FileStamp> Stamp() = 0;
  // Up to `size` bytes from byte `offset` on: fewer at the end, none from
  // it on.
  virtual Result<std::string> ReadRange(std::uint64_t offset, std::size_t size) = 0;
  // Writes the bytes from byte `offset` on and flushes them to disk, as
  // FileSystem::WriteAt does (not atomic; `stamps` the same).
  virtual Status WriteAt(std::uint64_t offset, std::string_view bytes,
                         ChangeStamps* stamps = nullptr) = 0;
  // Cuts the file to its first `size` bytes and flushes that to disk; a
  // file no longer than that is left as it is.
  virtual Status CutTo(std::uint64_t size) = 0;
  // Whether the name it was opened by still leads to this file: false once
  // another file was put in its place or the file was removed. A look that
  // fails tells nothing either way: it is the read error, naming the file.
  virtual Result<bool> StillNamed() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // The data directory's absolute path.
  virtual std::filesystem::path Root() const = 0;

  // Whether a file (not a directory) of that name exists.
  virtual bool Exists(const std::string& name) const = 0;
  // As Exists, where a look that fails (the disk, the share, refused
  // access) is that failure, naming the file, and not a missing file:
  // for the checks whose "missing" lets a change or a read go on.
  virtual Result<bool> LookForFile(const std::string& name) const = 0;
  virtual bool DirectoryExists(const std::string& name) const = 0;
  // The existing file's name as spelled on disk, found without regard to
  // case; nothing when there is none.
  virtual std::optional<std::string> Find(const std::string& name) const = 0;
  // The availability test: the name is not empty and the file is a regular
  // one (not a link) that can be opened for reading and writing; else why
  // not: missing, read-only (it may be read), exclusively held, no regular
  // file, or refused (kFailed with EACCES: it may not even be read).
  // Nothing is read.
  virtual FileAccess Access(const std::string& name) const = 0;
  // Access(name).available().
  virtual bool CanOpen(const std::string& name) const = 0;
  // Why the availability test (Access, CanOpen) last refused `name`, when
  // it was the last name refused (else kAvailable), for a caller that says
  // why only after the test: asked again, a trouble that has passed
  // meanwhile (a moment of a network share) leaves no reason.
  virtual FileAccess LastRefusal(const std::string& name) const = 0;
  // The same test for reading only: the file can be opened for reading and
  // is not held exclusively by another program; a read-only file passes,
  // and so does a link to a regular file.
  virtual bool CanRead(const std::string& name) const = 0;
  virtual Result<std::uint64_t> Size(const std::string& name) const = 0;
  // The stamp of a regular file (a link to one is followed).
  virtual Result<FileStamp> Stamp(const std::string& name) const = 0;

  // Reads a regular file (a link to one is followed); anything else fails
  // without waiting.
  virtual Result<std::string> Read(const std::string& name) const = 0;
  // As Read, for large files: one buffer of the file's size, not zeroed.
  virtual Result<StampedBytes> ReadStamped(const std::string& name) const = 0;
  // Every writer below first tests an existing file as Access does and
  // refuses one that is not available (read-only, held, a link, a pipe)
  // with FileAccessText; a missing file is created.
  //
  // Creates the file or writes the bytes over it from its start and cuts
  // it to their length (not atomic: a failure leaves the bytes written
  // before it, a crash may leave the old file's bytes behind them; for
  // files that are rebuilt whole and hold no records, such as reports).
  virtual Status Write(const std::string& name, const std::string& bytes) = 0;
  // As Write, with the pieces one after the other as the bytes, so that a
  // long text kept in pieces is not joined into one more copy first.
  virtual Status WritePieces(const std::string& name, std::span<const std::string> pieces) = 0;
  // Writes a complete temporary file beside the target (created
  // exclusively under a new name, TemporaryName), flushes it to disk and
  // renames it over the target: the target holds either the old or the
  // new bytes, never a mixture, and keeps its access rights.
  virtual Status WriteAtomic(const std::string& name, const std::string& bytes) = 0;
  // Opens the file to be written piece by piece in `mode`, with the same
  // tests and failures as Write or WriteAtomic; never null (a refusal is
  // the writer's first failure).
  virtual std::unique_ptr<FileWriter> OpenWriter(const std::string& name, WriteMode mode) = 0;
  // Writes the bytes at the end and flushes them to disk, creating a
  // missing file; a failed append leaves the file as it was (cut back to
  // its old length; a file it created is removed again).
  // `stamps`, when given, receives the stamps around a successful append.
  virtual Status Append(const std::string& name, const std::string& bytes,
                        ChangeStamps* stamps = nullptr) = 0;
  // Writes the bytes over an existing file from byte `offset` on (the file
  // grows when they reach past its end) and flushes them to disk. Not
  // atomic: a failure may leave part of them written, so callers keep what
  // they overwrite (a rollback journal). A missing file is not created.
  // `stamps`, when given, receives the stamps around a successful write.
  virtual Status WriteAt(const std::string& name, std::uint64_t offset, const std::string& bytes,
                         ChangeStamps* stamps = nullptr) = 0;
  // Opens the existing file for WriteAt's change, with its tests and
  // failures (a missing file is not created), to check it and write it
  // through the one opening.
  virtual Result<std::unique_ptr<UpdateFile>> OpenForUpdate(const std::string& name) = 0;
  // Creates the file only when no file of that name exists (atomically);
  // fails otherwise.
  virtual Status CreateNew(const std::string& name, const std::string& bytes) = 0;
  virtual Status Remove(const std::string& name) = 0;
  // Renames a file or a folder.
  virtual Status Rename(const std::string& from, const std::string& to) = 0;
  // Reads `from` and writes `to` through the atomic rewrite, so the copy
  // is complete or absent.
  virtual Status Copy(const std::string& from, const std::string& to) = 0;
  // Opens `to` as OpenWriter does in kAtomic mode, with the bytes of the
  // regular file `from` (a link to one is followed) written into it
  // already, copied without passing through this program's memory where
  // the system can (copy_file_range(2)), else in blocks; the writer is
  // left open for Patch and Finish. `from_opened`, when given, receives
  // `from`'s stamp when it was opened; bytes it gains later are not
  // copied, nor any from byte `up_to` on. Fails as OpenWriter and Write
  // do, or with `from`'s read error; `to` is then as it was.
  virtual Result<std::unique_ptr<FileWriter>> OpenCopy(
      const std::string& from, const std::string& to, FileStamp* from_opened = nullptr,
      std::uint64_t up_to = std::numeric_limits<std::uint64_t>::max()) = 0;
  // Up to `size` bytes of the regular file from byte `offset` on: fewer
  // at its end, none from it on.
  virtual Result<std::string> ReadRange(const std::string& name, std::uint64_t offset,
                                        std::size_t size) const = 0;
  // Creates the file exclusively (failing when a file of that name exists)
  // and holds it locked (flock(2), which network shares pass on to the
  // other computers) until it is removed or its holder is gone.
  virtual Result<std::unique_ptr<LockedFile>> CreateLocked(const std::string& name) = 0;
  // As CreateLocked, with `bytes` written (not flushed) before the file
  // gets its name: it is made unnamed, or under a temporary name of its
  // own (TemporaryName), locked, written and then linked, and a link
  // fails when the name exists. So no program finds it unheld while its
  // creator runs, nor empty unless a power failure took its bytes; a kill
  // before the link leaves nothing, or a temporary of an ended program.
  // A file system that makes no hard links (many network shares) gets it
  // created, locked and written one after the other, as CreateLocked and
  // LockedFile::Write do: there it stands unheld and empty for a moment.
  virtual Result<std::unique_ptr<LockedFile>> CreateLockedWith(const std::string& name,
                                                               std::string_view bytes) = 0;
  // Holds the existing regular file locked when nobody holds it (its
  // holder is gone); null, without waiting, when somebody does. Fails when
  // the file is missing, also when it was removed while being locked, or
  // cannot be opened for writing.
  virtual Result<std::unique_ptr<LockedFile>> TryLock(const std::string& name) = 0;
  // What stands under `name`, looked at without following a link and
  // without waiting. Whether a regular file is held is asked with a shared
  // lock, so a file only readable here is looked at too; one that cannot
  // be opened at all counts as left.
  virtual LockFileLook LookAtLockFile(const std::string& name) const = 0;
  // Removes what stands under `name` when nobody holds it: a regular file
  // nobody holds (locked while it is removed, so that a program creating
  // it just then makes it anew: CreateLocked) or a link (not what it
  // leads to). Returns what it found: kLeft and kLink are removed, the
  // rest is left as it is. Fails with the file system's error when the
  // removal fails.
  virtual Result<LockFileState> RemoveLeftLockFile(const std::string& name) = 0;
  virtual Status MakeDirectories(const std::string& name) = 0;
  // Removes the folder `name` when it holds nothing. True when it is gone
  // now, also when there was none; false when it holds files or folders
  // and stays as it is. Fails with the file system's error, naming the
  // folder; a file or a link in its place fails so too, as no folder.
  virtual Result<bool> RemoveEmptyFolder(const std::string& name) = 0;
  // Names of the files directly in `dir` ("" = data directory), sorted.
  virtual std::vector<std::string> List(const std::string& dir) const = 0;
  // Names of the folders directly in `dir` ("" = data directory), sorted.
  virtual std::vector<std::string> ListFolders(const std::string& dir) const = 0;
};

// Looks that fail are never an answer: each of these tells a failed look
// at `name` as its read error, naming the file.
//
// The bytes of `name`; nothing where it is missing, also where it went
// between the look and the read (a save that ended just then).
Result<std::optional<std::string>> ReadIfThere(const FileSystem& fs, const std::string& name);
// Removes the file `name` where a look finds it; a missing file is no
// failure, nor one that went between the look and the removal. Fails with
// the look's or the removal's error, naming the file.
Status RemoveIfThere(FileSystem& fs, const std::string& name);
// After a step on `name` failed with `failed`: Ok where a look finds the
// file gone (the step met it going away, which is no failure of its
// own), else `failed`.
Status FailedUnlessGone(const FileSystem& fs, const std::string& name, Status failed);
// The failure of a look at a lock file (LockFileState::kFailed).
Status LookFailure(const std::string& name, const LockFileLook& look);

// The real file system below `root`.
class LocalFileSystem : public FileSystem {
 public:
  explicit LocalFileSystem(std::filesystem::path root);

  std::filesystem::path Root() const override { return root_; }
  bool Exists(const std::string& name) const override;
  Result<bool> LookForFile(const std::string& name) const override;
  bool DirectoryExists(const std::string& name) const override;
  std::optional<std::string> Find(const std::string& name) const override;
  FileAccess Access(const std::string& name) const override;
  bool CanOpen(const std::string& name) const override;
  FileAccess LastRefusal(const std::string& name) const override;
  bool CanRead(const std::string& name) const override;
  Result<std::uint64_t> Size(const std::string& name) const override;
  Result<FileStamp> Stamp(const std::string& name) const override;
  Result<std::string> Read(const std::string& name) const override;
  Result<StampedBytes> ReadStamped(const std::string& name) const override;
  Status Write(const std::string& name, const std::string& bytes) override;
  Status WritePieces(const std::string& name, std::span<const std::string> pieces) override;
  Status WriteAtomic(const std::string& name, const std::string& bytes) override;
  std::unique_ptr<FileWriter> OpenWriter(const std::string& name, WriteMode mode) override;
  Status Append(const std::string& name, const std::string& bytes,
                ChangeStamps* stamps = nullptr) override;
  Status WriteAt(const std::string& name, std::uint64_t offset, const std::string& bytes,
                 ChangeStamps* stamps = nullptr) override;
  Result<std::unique_ptr<UpdateFile>> OpenForUpdate(const std::string& name) override;
  Status CreateNew(const std::string& name, const std::string& bytes) override;
  Status Remove(const std::string& name) override;
  Status Rename(const std::string& from, const std::string& to) override;
  Status Copy(const std::string& from, const std::string& to) override;
  Result<std::unique_ptr<FileWriter>> OpenCopy(
      const std::string& from, const std::string& to, FileStamp* from_opened = nullptr,
      std::uint64_t up_to = std::numeric_limits<std::uint64_t>::max()) override;
  Result<std::string> ReadRange(const std::string& name, std::uint64_t offset,
                                std::size_t size) const override;
  Result<std::unique_ptr<LockedFile>> CreateLocked(const std::string& name) override;
  Result<std::unique_ptr<LockedFile>> CreateLockedWith(const std::string& name,
                                                       std::string_view bytes) override;
  Result<std::unique_ptr<LockedFile>> TryLock(const std::string& name) override;
  LockFileLook LookAtLockFile(const std::string& name) const override;
  Result<LockFileState> RemoveLeftLockFile(const std::string& name) override;
  Status MakeDirectories(const std::string& name) override;
  Result<bool> RemoveEmptyFolder(const std::string& name) override;
  std::vector<std::string> List(const std::string& dir) const override;
  std::vector<std::string> ListFolders(const std::string& dir) const override;

 protected:
  // Called when the temporary file of an atomic rewrite is complete and
  // flushed, just before it replaces the target; a failure abandons the
  // rewrite. Tests override it to simulate a crash at that point.
  virtual Status BeforeReplace(const std::filesystem::path& temp,
                               const std::filesystem::path& target);

  // The operating-system steps that change files, each as its system call
  // does it: a write of up to `size` bytes (write(2)), the flush of a
  // file's bytes and length to disk (fdatasync(2): no file's times need
  // to last), a rename (renameat(2)) and a removal (unlinkat(2)) of
  // entries of open folders. They return -1 with errno set on failure.
  // Tests override them to make one step fail.
  virtual std::ptrdiff_t WriteStep(int fd, const char* data, std::size_t size);
  virtual int FlushStep(int fd);
  virtual int RenameStep(int from_folder, const std::string& from, int to_folder,
                         const std::string& to);
  virtual int RemoveStep(int folder, const std::string& name);
  // Removes the empty folder `name` of the open folder `folder`
  // (unlinkat(2) with AT_REMOVEDIR).
  virtual int RemoveFolderStep(int folder, const std::string& name);
  // Cuts the open file to `size` bytes (ftruncate(2)).
  virtual int TruncateStep(int fd, std::uint64_t size);
  // Opens entry `name` of the open folder `folder` with `flags`, a new file
  // with `mode` (openat(2)), for a file to be written or locked; with
  // O_TMPFILE an unnamed file in the folder, which is to become `name`.
  // The descriptor, or -1 with errno set. Tests override it to stop a
  // program just before or after an opening.
  virtual int OpenStep(int folder, const std::string& name, int flags, unsigned mode);
  // Gives the file `from` a further name `to` (linkat(2) with `flags`),
  // failing with EEXIST when `to` exists. Tests override it to stand for
  // a file system that makes no hard links.
  virtual int LinkStep(int from_folder, const std::string& from, int to_folder,
                       const std::string& to, int flags);
  // Copies up to `size` bytes of `from_fd` from `from_offset` on to
  // `to_fd` at its position, which moves on (copy_file_range(2)).
  virtual std::ptrdiff_t CopyStep(int from_fd, std::uint64_t from_offset, int to_fd,
                                  std::size_t size);
  // Looks at entry `name` of the open folder `folder` without following a
  // link (fstatat(2)), for whether the name still leads to a file held
  // open. 0, or -1 with errno set. Tests override it to make a look fail.
  virtual int LookStep(int folder, const std::string& name, struct ::stat& st) const;
  // How the file system keeps a file's time: to the nanosecond, as given.
  // Every time set or read here passes through it; tests round it, as a
  // file system does that keeps whole seconds (FAT, ext2 with small
  // inodes, many network shares).
  virtual std::int64_t TimeAsKept(std::int64_t ns) const { return ns; }

 private:
  class LocalFileWriter;
  class LocalLockedFile;
  class LocalUpdateFile;

  // Keeps a refusal of the availability test for LastRefusal.
  void KeepRefusal(const std::string& name, const FileAccess& access) const;
  // `stamp` with its times as the file system keeps them.
  FileStamp AsKept(FileStamp stamp) const;
  // The stamp of the open file; false when it cannot be read.
  bool StampFd(int fd, FileStamp* stamp) const;
  // Sets the file's modification time from the precise clock; true when
  // it reads back as set (see ChangeStamps::precise).
  bool MarkChangedNow(int fd) const;
  // Whether the entry still leads to the open file `fd` of `name`: a lock
  // taken on a file removed meanwhile guards nothing, and a write into a
  // file replaced meanwhile reaches nobody. A look that fails is the read
  // error of `name`.
  Result<bool> NamesOpenFile(int fd, const FolderEntry& entry, const std::string& name) const;

  // Writes all bytes to fd; false on any failed write (errno set).
  bool WriteFully(int fd, std::string_view bytes);
  // The open folder of `name` and its entry, for a change of `step`.
  Result<FolderEntry> EntryOf(const std::string& name, FileStep step) const;
  // Ok for a missing file and an available one; else the refusal.
  Status CheckReplaceable(const std::string& name, const FolderEntry& entry) const;
  // Opens the entry with `flags` (new files 0644) without following a
  // link and without waiting; refuses anything but a regular file.
  Status OpenToWrite(const std::string& name, const FolderEntry& entry, int flags, int& fd);
  // Opens the entry with `flags` as OpenToWrite does and empties it, for
  // writing piece by piece; after a failure a file this call created
  // exclusively is removed again when `remove_on_failure`.
  std::unique_ptr<LocalFileWriter> OpenWhole(const std::string& name, FolderEntry entry, int flags,
                                             bool remove_on_failure);

  // Absolute path of the existing spelling, or of the given one when the
  // file does not exist.
  std::filesystem::path Resolve(const std::string& name) const;

  // The ways CreateLockedWith gives a locked file its name, best first.
  enum class LockedWay {
    kUnnamed,        // O_TMPFILE, linked through /proc
    kTemporaryName,  // linked from a temporary name, which is removed then
    kOneAfterOther,  // no hard links here: CreateLocked, then Write
  };
  // What one way came to.
  enum class WayOutcome { kDone, kNotHere, kFailed };
  // Makes the file `name` of `entry` the way `way` (not kOneAfterOther),
  // locked and holding `bytes`: kDone with `fd` open and `temp` the
  // temporary name still beside it ("" when none), kNotHere when this
  // file system cannot go that way (nothing is left then), kFailed with
  // `failure`.
  WayOutcome LinkLocked(LockedWay way, const std::string& name, const FolderEntry& entry,
                        std::string_view bytes, int& fd, std::string& temp, Status& failure);

  std::filesystem::path root_;
  // The availability test's last refusal and the name it refused.
  mutable std::mutex refusal_mutex_;
  mutable std::string refused_name_;
  mutable FileAccess refusal_{Availability::kAvailable};
  // The first way worth trying here: a way this file system cannot go is
  // not tried again (each try costs round trips on a network share).
  std::atomic<LockedWay> locked_way_{LockedWay::kUnnamed};
};

}  // namespace platform

#endif  // VODRIX_PLATFORM_FILES_FILE_SYSTEM_H_
