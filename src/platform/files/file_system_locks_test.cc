#include "platform/files/file_system.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "testing/temp_data_dir.h"

namespace platform {
namespace {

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

}  // namespace
}  // namespace platform
