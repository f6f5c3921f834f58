/*
 * Tests that lock file names are escaped, that a second holder is refused both within one process
 * and while a child holds the lock until that child is killed, and that a missing directory fails.
 */
#include "platform/files/single_instance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/temp_data_dir.h"

namespace platform {
namespace {

TEST(SingleInstanceLockTest, FileNameKeepsTheNameInsideTheDirectory) {
  const std::string user = "vodrix-" + std::to_string(::getuid()) + "-";
  EXPECT_EQ(SingleInstanceLock::FileNameFor("Lohnverrechnung 2020"),
            user + "Lohnverrechnung%202020.lock");
  // "." and "/" are escaped as well, so the name stays a single file in the directory.
  EXPECT_EQ(SingleInstanceLock::FileNameFor("../x/y"), user + "%2E%2E%2Fx%2Fy.lock");
  EXPECT_NE(SingleInstanceLock::FileNameFor("a b"), SingleInstanceLock::FileNameFor("a_b"));
}

TEST(SingleInstanceLockTest, SecondHolderIsRefusedUntilTheFirstReleases) {
  testing_support::TempDataDir dir;
  SingleInstanceLock first("Lohnverrechnung 2020", dir.path());
  // flock binds the lock to each open, so a second object in the same process is refused just like
  // another process.
  SingleInstanceLock second("Lohnverrechnung 2020", dir.path());
  SingleInstanceLock other_year("Lohnverrechnung 2019", dir.path());
  ASSERT_TRUE(first.Acquire().value());
  EXPECT_FALSE(second.Acquire().value());
  EXPECT_TRUE(other_year.Acquire().value());
  first.Release();
  EXPECT_TRUE(second.Acquire().value());
}

TEST(SingleInstanceLockTest, LockIsFreeAgainWhenItsProcessIsKilled) {
  testing_support::TempDataDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  // The pipe makes the parent wait until the child holds the lock; the child then pauses until it
  // is killed.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    SingleInstanceLock lock("Lohnverrechnung 2020", dir.path());
    const char ok = lock.Acquire().ok() && lock.held() ? '1' : '0';
    (void)::write(ready[1], &ok, 1);
    for (;;) ::pause();
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, '1');
  SingleInstanceLock mine("Lohnverrechnung 2020", dir.path());
  EXPECT_FALSE(mine.Acquire().value());
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // The child has been reaped, so its descriptor and the lock with it are gone before this retry.
  EXPECT_TRUE(mine.Acquire().value());
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST(SingleInstanceLockTest, MissingDirectoryIsAnError) {
  SingleInstanceLock lock("x", "/nonexistent-vodrix-dir/sub");
  // Without the directory the file cannot be created, which is an error, not false.
  EXPECT_FALSE(lock.Acquire().ok());
}

}  // namespace
}  // namespace platform
