#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace platform {
namespace {

using testing_support::TempDataDir;

TEST(FileSystemTest, FindsExistingFilesWithoutRegardToCase) {
  TempDataDir dir;
  dir.Write("tarv.doc", "x");
  dir.Write("CSVBerichte/Prot.csv", "y");
  EXPECT_TRUE(dir.fs().Exists("TARV.DOC"));
  EXPECT_EQ(dir.fs().Find("TARV.DOC"), "tarv.doc");
  EXPECT_EQ(dir.fs().Find("csvberichte/PROT.CSV"), "CSVBerichte/Prot.csv");
  ASSERT_TRUE(dir.fs().Write("TARV.DOC", "new"));
  EXPECT_EQ(dir.Read("tarv.doc"), "new");  // same file, spelling kept
  EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"tarv.doc"});
  ASSERT_TRUE(dir.fs().Write("Neu.TXT", "a"));
  EXPECT_EQ(dir.fs().Find("neu.txt"), "Neu.TXT");
}

TEST(FileSystemTest, CanOpenIsFalseForEmptyMissingReadOnlyAndExclusivelyHeld) {
  TempDataDir dir;
  dir.Write("A.PER", "");
  EXPECT_TRUE(dir.fs().CanOpen("A.PER"));
  EXPECT_TRUE(dir.fs().CanOpen("a.per"));
  EXPECT_FALSE(dir.fs().CanOpen(""));
  EXPECT_FALSE(dir.fs().CanOpen("B.PER"));

  dir.Write("R.PER", "");
  ::chmod((dir.path() / "R.PER").c_str(), 0444);
  EXPECT_FALSE(dir.fs().CanOpen("R.PER"));

  const int fd = ::open((dir.path() / "A.PER").c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  // Another instance of the system shares the file: still available.
  EXPECT_TRUE(dir.fs().CanOpen("A.PER"));
  // Held without sharing by another program: in use. The other program
  // says over a pipe when it holds the file, and holds it until it dies.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    const int cfd = ::open((dir.path() / "A.PER").c_str(), O_RDWR);
    const char held = ::flock(cfd, LOCK_EX) == 0 ? 'h' : 'x';
    (void)::write(ready[1], &held, 1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'h');
  EXPECT_FALSE(dir.fs().CanOpen("A.PER"));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(dir.fs().CanOpen("A.PER"));
  ::close(fd);
}

TEST(FileSystemTest, CanReadPassesReadOnlyFilesButNotMissingUnreadableOrHeldOnes) {
  TempDataDir dir;
  dir.Write("K_LG.txt", "x");
  dir.Write("R.exe", "");
  ::chmod((dir.path() / "R.exe").c_str(), 0444);
  dir.Write("N.ini", "");
  ::chmod((dir.path() / "N.ini").c_str(), 0200);
  EXPECT_TRUE(dir.fs().CanRead("k_lg.TXT"));
  EXPECT_TRUE(dir.fs().CanRead("R.exe"));
  EXPECT_FALSE(dir.fs().CanOpen("R.exe"));
  EXPECT_FALSE(dir.fs().CanRead("N.ini"));
  EXPECT_FALSE(dir.fs().CanRead(""));
  EXPECT_FALSE(dir.fs().CanRead("fehlt.txt"));
  {
    testing_support::HeldFile held(dir.fs(), "K_LG.txt");
    EXPECT_FALSE(dir.fs().CanRead("K_LG.txt"));
  }
  EXPECT_TRUE(dir.fs().CanRead("K_LG.txt"));
}

TEST(FileSystemTest, CreateNewRefusesAnExistingFile) {
  TempDataDir dir;
  ASSERT_TRUE(dir.fs().CreateNew("X.SPE", "t"));
  EXPECT_FALSE(dir.fs().CreateNew("X.SPE", "u"));
  EXPECT_FALSE(dir.fs().CreateNew("x.spe", "u"));
  EXPECT_EQ(dir.Read("X.SPE"), "t");
}

// Fails or dies just before the finished temporary file replaces the target.
class CrashingFileSystem : public LocalFileSystem {
 public:
  CrashingFileSystem(std::filesystem::path root, bool die)
      : LocalFileSystem(std::move(root)), die_(die) {}

 protected:
  Status BeforeReplace(const std::filesystem::path&, const std::filesystem::path&) override {
    if (die_) ::_exit(3);
    return Status::Error("simulierter Absturz");
  }

 private:
  bool die_;
};

TEST(FileSystemTest, FailedAtomicRewriteLeavesOriginalAndNoTemporary) {
  TempDataDir dir;
  dir.Write("ACME.ABR", "original");
  CrashingFileSystem crashing(dir.path(), /*die=*/false);
  EXPECT_FALSE(crashing.WriteAtomic("ACME.ABR", "replacement bytes"));
  EXPECT_EQ(dir.Read("ACME.ABR"), "original");
  EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"ACME.ABR"});
}

TEST(FileSystemTest, ProcessDyingMidRewriteLeavesOriginalIntact) {
  TempDataDir dir;
  dir.Write("ACME.PER", "original");
  const pid_t child = ::fork();
  if (child == 0) {
    CrashingFileSystem crashing(dir.path(), /*die=*/true);
    (void)crashing.WriteAtomic("ACME.PER", std::string(100000, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  EXPECT_EQ(dir.Read("ACME.PER"), "original");
}

TEST(FileSystemTest, PatternsMatchWithoutRegardToCase) {
  EXPECT_TRUE(MatchesPattern("ACME.ABR", "*.ABR"));
  EXPECT_TRUE(MatchesPattern("demo.abr", "*.ABR"));
  EXPECT_FALSE(MatchesPattern("ACME.ABRX", "*.ABR"));
  EXPECT_TRUE(MatchesPattern("ÄRZTE.ABR", "ärzte.*"));
  EXPECT_TRUE(MatchesPattern("a1.txt", "a?.txt"));
}

}  // namespace
}  // namespace platform
