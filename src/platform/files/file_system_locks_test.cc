#include "platform/files/file_system.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/files/temporary_files.h"
#include "testing/kill_point_file_system.h"
#include "testing/temp_data_dir.h"

namespace platform {
namespace {

using testing_support::FileSystemKind;
using testing_support::ShareLikeFileSystem;
using testing_support::TempDataDir;

// The journal's lock: another program sees its holder at work, and the
// file free once the holder is gone, however it ended.
TEST(FileSystemTest, ALockedFileIsHeldUntilItsHolderIsGone) {
  TempDataDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LocalFileSystem fs(dir.path());
    auto held = fs.CreateLocked("A.JNL");
    if (!held || !(*held)->Append("abc") || ::write(ready[1], "r", 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  auto busy = dir.fs().TryLock("A.JNL");
  ASSERT_TRUE(busy.ok()) << busy.message();
  EXPECT_EQ(*busy, nullptr);
  EXPECT_FALSE(dir.fs().CreateLocked("A.JNL").ok());

  ::kill(child, SIGKILL);
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  auto free = dir.fs().TryLock("A.JNL");
  ASSERT_TRUE(free.ok()) << free.message();
  ASSERT_NE(*free, nullptr);
  EXPECT_EQ(*(*free)->Read(), "abc");
  // While held here, nobody else gets it.
  EXPECT_EQ(*dir.fs().TryLock("A.JNL"), nullptr);
  ASSERT_TRUE((*free)->Remove());
  EXPECT_FALSE(dir.Exists("A.JNL"));
  EXPECT_FALSE(dir.fs().TryLock("A.JNL").ok());
}

// Whatever stands under a lock file's name is told apart; only a file
// nobody holds and a link are removed (the link, not what it leads to).
TEST(FileSystemTest, ALockFileIsLookedAtAndRemovedOnlyWhenNobodyHoldsIt) {
  enum class Put { kNothing, kHeld, kLeft, kFolder, kLink, kDanglingLink, kPipe };
  const struct {
    Put put;
    LockFileState state;
    bool removed;
  } cases[] = {
      {Put::kNothing, LockFileState::kMissing, false},
      {Put::kHeld, LockFileState::kHeld, false},
      {Put::kLeft, LockFileState::kLeft, true},
      {Put::kFolder, LockFileState::kFolder, false},
      {Put::kLink, LockFileState::kLink, true},
      {Put::kDanglingLink, LockFileState::kLink, true},
      {Put::kPipe, LockFileState::kOther, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.put));
    TempDataDir dir;
    const std::filesystem::path lock = dir.path() / "A.SPE";
    dir.Write("Ziel.txt", "bleibt");
    std::unique_ptr<LockedFile> held;
    switch (c.put) {
      case Put::kNothing:
        break;
      case Put::kHeld: {
        auto created = dir.fs().CreateLocked("A.SPE");
        ASSERT_TRUE(created.ok()) << created.message();
        held = std::move(*created);
        ASSERT_TRUE(held->Write("Daten"));
        break;
      }
      case Put::kLeft:
        dir.Write("A.SPE", "Daten");
        break;
      case Put::kFolder:
        std::filesystem::create_directory(lock);
        break;
      case Put::kLink:
        std::filesystem::create_symlink(dir.path() / "Ziel.txt", lock);
        break;
      case Put::kDanglingLink:
        std::filesystem::create_symlink(dir.path() / "fehlt.txt", lock);
        break;
      case Put::kPipe:
        ASSERT_EQ(::mkfifo(lock.c_str(), 0644), 0);
        break;
    }
    const LockFileLook look = dir.fs().LookAtLockFile("a.spe");  // any case spelling
    EXPECT_EQ(look.state, c.state);
    if (c.put == Put::kHeld || c.put == Put::kLeft) {
      EXPECT_EQ(look.size, 5u);
    }
    auto removed = dir.fs().RemoveLeftLockFile("A.SPE");
    ASSERT_TRUE(removed.ok()) << removed.message();
    EXPECT_EQ(*removed, c.state);
    std::error_code ec;
    EXPECT_EQ(
        std::filesystem::symlink_status(lock, ec).type() == std::filesystem::file_type::not_found,
        c.removed || c.put == Put::kNothing);
    EXPECT_EQ(dir.Read("Ziel.txt"), "bleibt");
  }
}

// A held file ends without a flush: written, then gone with its lock.
TEST(FileSystemTest, ALockedFileWrittenAndDiscardedLeavesNothing) {
  TempDataDir dir;
  auto held = dir.fs().CreateLocked("A.SDP");
  ASSERT_TRUE(held.ok()) << held.message();
  ASSERT_TRUE((*held)->Write("DSGVO-"));
  ASSERT_TRUE((*held)->Write("Protokoll"));
  EXPECT_EQ(dir.Read("A.SDP"), "DSGVO-Protokoll");
  ASSERT_TRUE((*held)->Discard());
  EXPECT_FALSE(dir.Exists("A.SDP"));
  EXPECT_EQ(dir.fs().LookAtLockFile("A.SDP").state, LockFileState::kMissing);
}

// A file created locked with its bytes stands under its name held and
// whole, on a local disk and on shares without unnamed files or without
// hard links, with no other name beside it; one of the same name is
// refused and changes nothing. The second round goes the way the first
// found to work.
TEST(FileSystemTest, AFileCreatedLockedWithItsBytesStandsHeldWholeAndAlone) {
  for (const FileSystemKind kind : {FileSystemKind::kLocalDisk, FileSystemKind::kNoUnnamedFiles,
                                    FileSystemKind::kNoHardLinks}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TempDataDir dir;
    ShareLikeFileSystem fs(dir.path(), kind);
    for (int round = 0; round < 2; ++round) {
      auto held = fs.CreateLockedWith("A.SPE", "Daten");
      ASSERT_TRUE(held.ok()) << held.message();
      EXPECT_EQ(dir.Read("A.SPE"), "Daten");
      EXPECT_EQ(dir.fs().LookAtLockFile("A.SPE").state, LockFileState::kHeld);
      EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"A.SPE"});
      auto again = fs.CreateLockedWith("a.spe", "fremd");
      ASSERT_FALSE(again.ok());
      EXPECT_EQ(again.message(), FileErrorText(FileStep::kCreate, "a.spe", EEXIST));
      EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"A.SPE"});
      ASSERT_TRUE((*held)->Discard());
      EXPECT_TRUE(dir.fs().List("").empty());
    }
  }
}

// A share without unnamed files that refuses once to remove a temporary
// name.
class StubbornTemporaryFileSystem : public ShareLikeFileSystem {
 public:
  explicit StubbornTemporaryFileSystem(std::filesystem::path root)
      : ShareLikeFileSystem(std::move(root), FileSystemKind::kNoUnnamedFiles) {}

 protected:
  int RemoveStep(int folder, const std::string& name) override {
    if (ParseTemporaryName(name) && !refused_) {
      refused_ = true;
      errno = EACCES;
      return -1;
    }
    return ShareLikeFileSystem::RemoveStep(folder, name);
  }

 private:
  bool refused_ = false;
};

// The temporary name a locked file could not lose at once goes with it.
TEST(FileSystemTest, ATemporaryNameALockedFileKeptGoesWithIt) {
  TempDataDir dir;
  StubbornTemporaryFileSystem fs(dir.path());
  auto held = fs.CreateLockedWith("A.SPE", "Daten");
  ASSERT_TRUE(held.ok()) << held.message();
  EXPECT_EQ(dir.fs().List("").size(), 2u);
  ASSERT_TRUE((*held)->Discard());
  EXPECT_TRUE(dir.fs().List("").empty());
}

}  // namespace
}  // namespace platform
