/*
 * Two file systems fail chosen steps on purpose, and a check uses them to find changes of files
 * that are left half done. FailingFileSystem counts every changing step on any file and fails the
 * `fail_at`-th one, with a crash also failing all later ones. FileFailingFileSystem counts only
 * steps on one armed name, its ".JNL" journal and their temporaries, sorted into reads, looks and
 * changes. FindTornChanges records the file tree before and after one clean run with FilesBelow,
 * then reruns the change on fresh directories with step 1, 2, … failing and judges each result
 * with CheckFailedRun and, given a next access, CheckCrashAt.
 */
#include "testing/failing_file_system.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include "platform/files/file_errors.h"
#include "platform/files/temporary_files.h"
#include "testing/held_step.h"
#include "testing/temp_data_dir.h"

namespace testing_support {
namespace fs = std::filesystem;

FailingFileSystem::FailingFileSystem(fs::path root, int fail_at, bool crash)
    : LocalFileSystem(std::move(root)), fail_at_(fail_at), crash_(crash) {}

// Steps count from 1. With `fail_at_` 3 steps 1 and 2 pass and step 3 fails; step 4 and later pass
// again unless `crash_` is set, in which case they fail too. With `fail_at_` 0 or less and a crash
// every step fails. EIO is the default errno; the write and copy steps replace it.
bool FailingFileSystem::FailsNow() {
  ++steps_;
  if (steps_ < fail_at_ || (steps_ > fail_at_ && !crash_)) return false;
  failed_ = true;
  errno = EIO;
  return true;
}

std::ptrdiff_t FailingFileSystem::WriteStep(int fd, const char* data, std::size_t size) {
  if (!FailsNow()) return LocalFileSystem::WriteStep(fd, data, size);
  // Only the chosen step writes a part (half: 4096 bytes give 2048, 1 byte gives 0); steps failing
  // after a crash write nothing. The result of that partial write is ignored and -1 with ENOSPC is
  // reported either way.
  if (steps_ == fail_at_) (void)LocalFileSystem::WriteStep(fd, data, size / 2);
  errno = ENOSPC;
  return -1;
}

std::ptrdiff_t FailingFileSystem::CopyStep(int from_fd, std::uint64_t from_offset, int to_fd,
                                           std::size_t size) {
  if (!FailsNow()) return LocalFileSystem::CopyStep(from_fd, from_offset, to_fd, size);
  if (steps_ == fail_at_) (void)LocalFileSystem::CopyStep(from_fd, from_offset, to_fd, size / 2);
  errno = ENOSPC;
  return -1;
}

int FailingFileSystem::TruncateStep(int fd, std::uint64_t size) {
  // Cut, flush, rename and the removals fail without touching the disk, leaving EIO from FailsNow.
  return FailsNow() ? -1 : LocalFileSystem::TruncateStep(fd, size);
}

int FailingFileSystem::FlushStep(int fd) {
  return FailsNow() ? -1 : LocalFileSystem::FlushStep(fd);
}

int FailingFileSystem::RenameStep(int from_folder, const std::string& from, int to_folder,
                                  const std::string& to) {
  return FailsNow() ? -1 : LocalFileSystem::RenameStep(from_folder, from, to_folder, to);
}

int FailingFileSystem::RemoveStep(int folder, const std::string& name) {
  return FailsNow() ? -1 : LocalFileSystem::RemoveStep(folder, name);
}

int FailingFileSystem::RemoveFolderStep(int folder, const std::string& name) {
  return FailsNow() ? -1 : LocalFileSystem::RemoveFolderStep(folder, name);
}

// Each arming resets the counter, the failure and both narrowing flags, so arming again starts a
// fresh count; ArmReads and ArmLooks set their flag after this call.
void FileFailingFileSystem::Arm(std::string name, int err, int fail_at, bool lasting) {
  name_ = std::move(name);
  err_ = err;
  fail_at_ = fail_at;
  lasting_ = lasting;
  armed_ = true;
  reads_only_ = false;
  looks_only_ = false;
  steps_ = 0;
  failed_ = false;
}

void FileFailingFileSystem::ArmReads(std::string name, int err, int fail_at) {
  Arm(std::move(name), err, fail_at, false);
  reads_only_ = true;
}

void FileFailingFileSystem::ArmLooks(std::string name, int err, int fail_at, bool lasting) {
  Arm(std::move(name), err, fail_at, lasting);
  looks_only_ = true;
}

// Only the last path part is compared, so "data/DEMO.ABR.JNL" concerns an arming for "DEMO.ABR". A
// temporary name is followed to its target recursively, which also covers a temporary of the
// journal; the check that the target differs from the leaf stops a name that parses to itself from
// recursing forever.
bool FileFailingFileSystem::Concerns(const std::string& name) const {
  const std::string leaf = fs::path(name).filename().string();
  if (leaf == name_ || leaf == name_ + ".JNL") return true;
  const auto temporary = platform::ParseTemporaryName(leaf);
  return temporary && temporary->target != leaf && Concerns(temporary->target);
}

// The " (deleted)" ending is stripped so that a file removed while still open counts by its name;
// an empty path concerns nothing.
bool FileFailingFileSystem::ConcernsDescriptor(int fd) const {
  std::string path = PathOfDescriptor(fd);
  constexpr std::string_view kDeleted = " (deleted)";
  if (path.ends_with(kDeleted)) path.resize(path.size() - kDeleted.size());
  return !path.empty() && Concerns(path);
}

// The order matters: with looks armed alone, reads and changes are dropped before they are
// counted; otherwise a look becomes a read, so looks and reads share the count and the lasting
// kind. Dropped steps leave `steps_` unchanged. Example with Arm(name, EIO, 2, true): a read is
// step 1 and passes, a change is step 2 and fails, later reads pass and later changes fail,
// because only the kind of the first failure lasts.
bool FileFailingFileSystem::FailsNow(StepKind kind) const {
  if (!armed_ || (looks_only_ && kind != StepKind::kLook)) return false;
  if (kind == StepKind::kLook) kind = StepKind::kRead;
  if (reads_only_ && kind != StepKind::kRead) return false;
  ++steps_;
  const bool fails = steps_ == fail_at_ || (lasting_ && failed_ && kind == failed_kind_);
  if (!fails) return false;
  if (!failed_) failed_kind_ = kind;
  failed_ = true;
  errno = err_;
  return true;
}

platform::Status FileFailingFileSystem::ReadFailure(const std::string& name) const {
  return platform::Status::Error(platform::FileErrorText(platform::FileStep::kRead, name, err_));
}

platform::FileAccess FileFailingFileSystem::Access(const std::string& name) const {
  if (Concerns(name) && FailsNow(StepKind::kRead)) {
    return {platform::Availability::kFailed, err_};
  }
  return LocalFileSystem::Access(name);
}

bool FileFailingFileSystem::CanRead(const std::string& name) const {
  if (Concerns(name) && FailsNow(StepKind::kRead)) return false;
  return LocalFileSystem::CanRead(name);
}

platform::Result<bool> FileFailingFileSystem::LookForFile(const std::string& name) const {
  if (Concerns(name) && FailsNow(StepKind::kLook)) return ReadFailure(name);
  return LocalFileSystem::LookForFile(name);
}

bool FileFailingFileSystem::DirectoryExists(const std::string& name) const {
  if (Concerns(name) && FailsNow(StepKind::kLook)) return false;
  return LocalFileSystem::DirectoryExists(name);
}

platform::LockFileLook FileFailingFileSystem::LookAtLockFile(const std::string& name) const {
  if (Concerns(name) && FailsNow(StepKind::kLook)) {
    return {platform::LockFileState::kFailed, err_};
  }
  return LocalFileSystem::LookAtLockFile(name);
}

platform::Result<std::string> FileFailingFileSystem::Read(const std::string& name) const {
  if (Concerns(name) && FailsNow(StepKind::kRead)) return ReadFailure(name);
  return LocalFileSystem::Read(name);
}

platform::Result<platform::StampedBytes> FileFailingFileSystem::ReadStamped(
    const std::string& name) const {
  if (Concerns(name) && FailsNow(StepKind::kRead)) return ReadFailure(name);
  return LocalFileSystem::ReadStamped(name);
}

platform::Result<std::string> FileFailingFileSystem::ReadRange(const std::string& name,
                                                               std::uint64_t offset,
                                                               std::size_t size) const {
  if (Concerns(name) && FailsNow(StepKind::kRead)) return ReadFailure(name);
  return LocalFileSystem::ReadRange(name, offset, size);
}

platform::Result<platform::FileStamp> FileFailingFileSystem::Stamp(const std::string& name) const {
  if (Concerns(name) && FailsNow(StepKind::kRead)) return ReadFailure(name);
  return LocalFileSystem::Stamp(name);
}

platform::Result<std::unique_ptr<platform::FileWriter>> FileFailingFileSystem::OpenCopy(
    const std::string& from, const std::string& to, platform::FileStamp* from_opened,
    std::uint64_t up_to) {
  // Only the source is checked, as a read; writes to the copy go through the descriptor steps
  // below.
  if (Concerns(from) && FailsNow(StepKind::kRead)) return ReadFailure(from);
  return LocalFileSystem::OpenCopy(from, to, from_opened, up_to);
}

platform::Result<std::unique_ptr<platform::LockedFile>> FileFailingFileSystem::TryLock(
    const std::string& name) {
  if (Concerns(name) && FailsNow(StepKind::kRead)) return ReadFailure(name);
  return LocalFileSystem::TryLock(name);
}

std::ptrdiff_t FileFailingFileSystem::WriteStep(int fd, const char* data, std::size_t size) {
  if (ConcernsDescriptor(fd) && FailsNow(StepKind::kChange)) return -1;
  return LocalFileSystem::WriteStep(fd, data, size);
}

int FileFailingFileSystem::FlushStep(int fd) {
  if (ConcernsDescriptor(fd) && FailsNow(StepKind::kChange)) return -1;
  return LocalFileSystem::FlushStep(fd);
}

int FileFailingFileSystem::RenameStep(int from_folder, const std::string& from, int to_folder,
                                      const std::string& to) {
  if ((Concerns(from) || Concerns(to)) && FailsNow(StepKind::kChange)) return -1;
  return LocalFileSystem::RenameStep(from_folder, from, to_folder, to);
}

int FileFailingFileSystem::RemoveStep(int folder, const std::string& name) {
  if (Concerns(name) && FailsNow(StepKind::kChange)) return -1;
  return LocalFileSystem::RemoveStep(folder, name);
}

int FileFailingFileSystem::RemoveFolderStep(int folder, const std::string& name) {
  if (Concerns(name) && FailsNow(StepKind::kChange)) return -1;
  return LocalFileSystem::RemoveFolderStep(folder, name);
}

int FileFailingFileSystem::TruncateStep(int fd, std::uint64_t size) {
  if (ConcernsDescriptor(fd) && FailsNow(StepKind::kChange)) return -1;
  return LocalFileSystem::TruncateStep(fd, size);
}

std::ptrdiff_t FileFailingFileSystem::CopyStep(int from_fd, std::uint64_t from_offset, int to_fd,
                                               std::size_t size) {
  // Only the destination descriptor is checked: the copy counts as a change of the file it writes
  // into.
  if (ConcernsDescriptor(to_fd) && FailsNow(StepKind::kChange)) return -1;
  return LocalFileSystem::CopyStep(from_fd, from_offset, to_fd, size);
}

// Every open of a concerned name counts as a change, whatever its flags.
int FileFailingFileSystem::OpenStep(int folder, const std::string& name, int flags, unsigned mode) {
  if (Concerns(name) && FailsNow(StepKind::kChange)) return -1;
  return LocalFileSystem::OpenStep(folder, name, flags, mode);
}

// A walking error stops the walk without a report and keeps what was gathered so far. Folders
// themselves are not recorded, so an empty folder left behind goes unseen.
std::map<std::string, std::string> FilesBelow(const fs::path& dir) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    std::ifstream in(it->path(), std::ios::binary);
    files[it->path().lexically_relative(dir).generic_string()] =
        std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

namespace {

using Files = std::map<std::string, std::string>;

// A missing file yields nullopt, so "absent" compares equal with another absent state.
std::optional<std::string> StateOf(const Files& files, const std::string& name) {
  const auto it = files.find(name);
  if (it == files.end()) return std::nullopt;
  return it->second;
}

// The findings of one run whose step `n` failed.
void CheckFailedRun(int n, const Files& before, const Files& after, const Files& now,
                    bool reported_success, std::vector<std::string>& findings) {
  // Each name in any of the three trees is judged alone: its present state, absence included, must
  // equal its state before or after. A file created by the change and missing now matches its
  // absence before; a file in neither tree is left behind.
  const std::string step = "step " + std::to_string(n) + " failed: ";
  std::set<std::string> names;
  for (const Files* files : {&before, &after, &now}) {
    for (const auto& [name, bytes] : *files) names.insert(name);
  }
  for (const std::string& name : names) {
    const auto state = StateOf(now, name);
    if (state == StateOf(before, name) || state == StateOf(after, name)) continue;
    if (!before.count(name) && !after.count(name)) {
      findings.push_back(step + name + " is left behind");
    } else {
      findings.push_back(step + name + " is neither its old nor its new version");
    }
  }
  if (reported_success && now != after) {
    findings.push_back(step + "success was reported, but not every file is new");
  }
}

// A crash at step `n` may leave more behind than a failure the change
// could still answer (a journal, a torn record): the rules of a failed run
// hold only once the next access has repaired that, so the files are
// compared after it.
void CheckCrashAt(int n, const Prepare& prepare, const Change& change, const Change& next_access,
                  const Files& before, const Files& after, std::vector<std::string>& findings) {
  // The crashing file system goes out of scope before the next access runs on the directory's own
  // file system; its report is discarded and false is passed, since a crash loses it.
  TempDataDir dir;
  prepare(dir.fs());
  {
    FailingFileSystem crashing(dir.path(), n, /*crash=*/true);
    (void)change(crashing);
  }
  std::vector<std::string> found;
  if (!next_access(dir.fs())) found.push_back("the next access fails");
  CheckFailedRun(n, before, after, FilesBelow(dir.path()), false, found);
  for (const std::string& f : found) findings.push_back("crash at " + f);
}

}  // namespace

std::vector<std::string> FindTornChanges(const Prepare& prepare, const Change& change,
                                         const Change& next_access) {
  // The loop stops at the first step that never comes: a change of three steps fails at 1, 2 and
  // 3, runs through at 4, is compared once with the clean run and returns. A fresh directory for
  // each run keeps runs apart.
  constexpr int kMostSteps = 1000;
  std::vector<std::string> findings;
  Files before;
  Files after;
  {
    TempDataDir dir;
    prepare(dir.fs());
    before = FilesBelow(dir.path());
    if (!change(dir.fs())) findings.push_back("the change fails without an injected failure");
    after = FilesBelow(dir.path());
  }
  if (before == after) findings.push_back("the change changes no file");
  for (int n = 1; n <= kMostSteps; ++n) {
    TempDataDir dir;
    prepare(dir.fs());
    FailingFileSystem failing(dir.path(), n);
    const bool reported_success = change(failing);
    const Files now = FilesBelow(dir.path());
    if (failing.failed()) {
      CheckFailedRun(n, before, after, now, reported_success, findings);
      // Each step that came is also tried once as a crash point.
      if (next_access) CheckCrashAt(n, prepare, change, next_access, before, after, findings);
      continue;
    }
    // Step n never came: the change took n - 1 steps and ran through.
    if (now != after || !reported_success) {
      findings.push_back("the run without a failure at step " + std::to_string(n) +
                         " differs from the first");
    }
    return findings;
  }
  findings.push_back("the change takes more than " + std::to_string(kMostSteps) + " steps");
  return findings;
}

// A text counts when it holds a double quote directly followed by the file name and, anywhere, the
// platform's wording of `err`.
bool NamesTheFailure(const std::vector<std::string>& texts, const std::string& file, int err) {
  return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
    return text.find("\"" + file) != std::string::npos &&
           text.find(platform::OsErrorReason(err)) != std::string::npos;
  });
}

}  // namespace testing_support
