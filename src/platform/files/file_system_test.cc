#include "platform/files/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace platform {
namespace {

using testing_support::TempDataDir;

TEST(FileSystemTest, ListsFilesAndFoldersApartAndFollowsNoLinkToAFolder) {
  TempDataDir dir;
  dir.Write("b.txt", "x");
  dir.Write("Zeta/a.txt", "y");
  dir.Write("Alpha/c.txt", "z");
  TempDataDir outside;
  std::filesystem::create_directory_symlink(outside.path(), dir.path() / "Link");
  EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"b.txt"});
  EXPECT_EQ(dir.fs().ListFolders(""), (std::vector<std::string>{"Alpha", "Zeta"}));
  ASSERT_TRUE(dir.fs().Rename("Zeta", "Alpha/Zeta"));
  EXPECT_EQ(dir.Read("Alpha/Zeta/a.txt"), "y");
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

// A link planted in place of a folder of the data directory, at the top or
// deeper, is refused by every call that writes or moves: nothing reaches
// the folder it points to, and nothing leaves the data directory.
TEST(FileSystemTest, WritesAndMovesRefuseALinkInPlaceOfAFolder) {
  using Step = std::function<Status(FileSystem&, const std::string& folder)>;
  const struct {
    const char* name;
    Step step;
  } steps[] = {
      {"Write", [](FileSystem& fs, const std::string& d) { return fs.Write(d + "/x", "n"); }},
      {"WriteAtomic",
       [](FileSystem& fs, const std::string& d) { return fs.WriteAtomic(d + "/x", "n"); }},
      {"Append", [](FileSystem& fs, const std::string& d) { return fs.Append(d + "/x", "n"); }},
      {"WriteAt",
       [](FileSystem& fs, const std::string& d) { return fs.WriteAt(d + "/old", 0, "n"); }},
      {"CreateNew",
       [](FileSystem& fs, const std::string& d) { return fs.CreateNew(d + "/x", "n"); }},
      {"Remove", [](FileSystem& fs, const std::string& d) { return fs.Remove(d + "/old"); }},
      {"Rename in",
       [](FileSystem& fs, const std::string& d) { return fs.Rename("A.DSP", d + "/x"); }},
      {"Rename out",
       [](FileSystem& fs, const std::string& d) { return fs.Rename(d + "/old", "B.DSP"); }},
      {"Copy", [](FileSystem& fs, const std::string& d) { return fs.Copy("A.DSP", d + "/x"); }},
      {"MakeDirectories",
       [](FileSystem& fs, const std::string& d) { return fs.MakeDirectories(d); }},
      {"MakeDirectories below",
       [](FileSystem& fs, const std::string& d) { return fs.MakeDirectories(d + "/neu/tief"); }},
  };
  const struct {
    const char* link;     // planted, pointing outside
    const char* given;    // the folder the call names
    const char* refused;  // the folder the message names
  } places[] = {
      {"ELDA", "ELDA", "ELDA"},
      {"ELDA", "elda", "ELDA"},
      {"Geloeschte_Dienstgeber/ACME_1", "Geloeschte_Dienstgeber/ACME_1",
       "Geloeschte_Dienstgeber/ACME_1"},
  };
  for (const auto& place : places) {
    for (const auto& step : steps) {
      SCOPED_TRACE(std::string(step.name) + " " + place.given);
      TempDataDir dir;
      TempDataDir outside;
      outside.Write("old", "alt");
      dir.Write("A.DSP", "a");
      const std::filesystem::path link = dir.path() / place.link;
      std::filesystem::create_directories(link.parent_path());
      std::filesystem::create_directory_symlink(outside.path(), link);
      const Status status = step.step(dir.fs(), place.given);
      EXPECT_FALSE(status.ok());
      EXPECT_EQ(status.message(), FolderLinkText(place.refused));
      EXPECT_EQ(outside.fs().List(""), std::vector<std::string>{"old"});
      EXPECT_EQ(outside.fs().ListFolders(""), std::vector<std::string>{});
      EXPECT_EQ(outside.Read("old"), "alt");
      EXPECT_EQ(dir.Read("A.DSP"), "a");
      EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
  }
}

TEST(FileSystemTest, WriteAtOverwritesInPlaceAndCreatesNothing) {
  TempDataDir dir;
  dir.Write("ACME.ABR", "aaaabbbbcccc");
  ASSERT_TRUE(dir.fs().WriteAt("acme.abr", 4, "BBBB"));
  EXPECT_EQ(dir.Read("ACME.ABR"), "aaaaBBBBcccc");
  ASSERT_TRUE(dir.fs().WriteAt("ACME.ABR", 12, "dd"));
  EXPECT_EQ(dir.Read("ACME.ABR"), "aaaaBBBBccccdd");
  EXPECT_FALSE(dir.fs().WriteAt("FEHLT.ABR", 0, "x"));
  EXPECT_FALSE(dir.fs().Exists("FEHLT.ABR"));
}

// Each way of writing a file, by the name it writes.
const struct Writer {
  const char* name;
  std::function<Status(FileSystem&, const std::string&)> write;
} kWriters[] = {
    {"Write", [](FileSystem& fs, const std::string& n) { return fs.Write(n, "neu"); }},
    {"WritePieces",
     [](FileSystem& fs, const std::string& n) {
       const std::string pieces[] = {"n", "eu"};
       return fs.WritePieces(n, pieces);
     }},
    {"WriteAtomic", [](FileSystem& fs, const std::string& n) { return fs.WriteAtomic(n, "neu"); }},
    {"OpenWriter rewrite",
     [](FileSystem& fs, const std::string& n) {
       auto writer = fs.OpenWriter(n, WriteMode::kRewrite);
       (void)writer->Write("neu");
       return writer->Finish();
     }},
    {"OpenWriter atomic",
     [](FileSystem& fs, const std::string& n) {
       auto writer = fs.OpenWriter(n, WriteMode::kAtomic);
       (void)writer->Write("neu");
       return writer->Finish();
     }},
    {"Append", [](FileSystem& fs, const std::string& n) { return fs.Append(n, "neu"); }},
    {"WriteAt", [](FileSystem& fs, const std::string& n) { return fs.WriteAt(n, 1, "neu"); }},
    {"Copy", [](FileSystem& fs, const std::string& n) { return fs.Copy("Quelle.txt", n); }},
};

// A planted link to a file outside the data directory and a pipe in place
// of the report file: every writer refuses them as no regular file,
// without following the link and without waiting for a reader of the
// pipe (the alarm ends a test that waits).
std::int64_t PreciseNow() {
  struct timespec now {};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

TEST(FileSystemTest, EveryChangeTellsItselfApartAndReportsItsStamps) {
  // Changes microseconds apart fall into one tick of the file system's
  // clock; a reader comparing stamps must still see each of them.
  TempDataDir dir;
  dir.Write("A.DAT", "abcdef");
  LocalFileSystem& fs = dir.fs();
  struct Case {
    const char* change;
    std::function<Status(ChangeStamps*)> make;
  };
  const Case cases[] = {
      {"WriteAt", [&](ChangeStamps* s) { return fs.WriteAt("A.DAT", 1, "X", s); }},
      {"WriteAt again", [&](ChangeStamps* s) { return fs.WriteAt("A.DAT", 1, "Y", s); }},
      {"Append", [&](ChangeStamps* s) { return fs.Append("A.DAT", "g", s); }},
      {"Write", [&](ChangeStamps*) { return fs.Write("A.DAT", "abcdefg"); }},
      {"WriteAtomic", [&](ChangeStamps*) { return fs.WriteAtomic("A.DAT", "abcdefg"); }},
  };
  auto last = fs.Stamp("A.DAT");
  ASSERT_TRUE(last.ok());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    ChangeStamps stamps{{}, {}};
    const std::int64_t before = PreciseNow();
    ASSERT_TRUE(c.make(&stamps));
    const std::int64_t after = PreciseNow();
    auto now = fs.Stamp("A.DAT");
    ASSERT_TRUE(now.ok());
    EXPECT_NE(*now, *last);
    // The file system's own clock would lag behind by up to a tick.
    EXPECT_GE(now->modified_ns, before);
    EXPECT_LE(now->modified_ns, after);
    if (stamps.after.inode != 0) {
      EXPECT_EQ(stamps.before, *last);
      EXPECT_EQ(stamps.after, *now);
      EXPECT_TRUE(stamps.precise);
    }
    last = now;
  }
  auto read = fs.ReadStamped("A.DAT");
  ASSERT_TRUE(read.ok());
  EXPECT_EQ(std::string(read->data.get(), read->size), "abcdefg");
  EXPECT_EQ(read->stamp, *last);
}

// A file system that keeps whole seconds (FAT, ext2 with small inodes,
// many network shares).
class WholeSecondsFileSystem : public LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

 protected:
  std::int64_t TimeAsKept(std::int64_t ns) const override { return ns - ns % 1'000'000'000; }
};

TEST(FileSystemTest, AChangesTimeCountsAsPreciseOnlyWhereItReadsBackAsSet) {
  TempDataDir dir;
  dir.Write("A.DAT", "abcdef");
  WholeSecondsFileSystem rounding(dir.path());
  for (LocalFileSystem* fs : std::vector<LocalFileSystem*>{&dir.fs(), &rounding}) {
    const bool rounds = fs == &rounding;
    SCOPED_TRACE(rounds ? "whole seconds" : "nanoseconds");
    for (const bool append : {false, true}) {
      ChangeStamps stamps;
      ASSERT_TRUE(append ? fs->Append("A.DAT", "g", &stamps)
                         : fs->WriteAt("A.DAT", 1, "X", &stamps));
      EXPECT_EQ(stamps.precise, !rounds);
      EXPECT_EQ(stamps.after, *fs->Stamp("A.DAT"));
    }
  }
}

TEST(FileSystemTest, WritersRefuseLinksAndPipesWithoutFollowingOrWaiting) {
  TempDataDir outside;
  outside.Write("bashrc", "geheim");
  ::alarm(20);
  for (const Writer& w : kWriters) {
    TempDataDir dir;
    dir.Write("Quelle.txt", "kopie");
    std::filesystem::create_symlink(outside.path() / "bashrc", dir.path() / "tarv.doc");
    ASSERT_EQ(::mkfifo((dir.path() / "TARV.TXT").c_str(), 0644), 0);
    for (const char* name : {"tarv.doc", "TARV.TXT"}) {
      const Status written = w.write(dir.fs(), name);
      EXPECT_EQ(written.message(), FileAccessText(name, {Availability::kNotRegular}))
          << w.name << " " << name;
    }
    EXPECT_EQ(outside.Read("bashrc"), "geheim") << w.name;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "tarv.doc")) << w.name;
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path() / "TARV.TXT")) << w.name;
  }
  TempDataDir dir;
  ASSERT_EQ(::mkfifo((dir.path() / "tarv.doc").c_str(), 0644), 0);
  EXPECT_EQ(dir.fs().Read("tarv.doc").message(),
            FileAccessText("tarv.doc", {Availability::kNotRegular}));
  EXPECT_EQ(dir.fs().Access("tarv.doc").kind, Availability::kNotRegular);
  ::alarm(0);
}

TEST(FileSystemTest, WritersRefuseReadOnlyAndHeldFilesAndLeaveThem) {
  for (const Writer& w : kWriters) {
    TempDataDir dir;
    dir.Write("Quelle.txt", "kopie");
    dir.Write("ACME.DSP", "alt");
    dir.Write("GLOB.DAT", "alt");
    ::chmod((dir.path() / "GLOB.DAT").c_str(), 0444);
    {
      testing_support::HeldFile held(dir.fs(), "ACME.DSP");
      EXPECT_EQ(w.write(dir.fs(), "ACME.DSP").message(),
                FileAccessText("ACME.DSP", {Availability::kHeld}))
          << w.name;
    }
    EXPECT_EQ(w.write(dir.fs(), "GLOB.DAT").message(),
              FileAccessText("GLOB.DAT", {Availability::kReadOnly}))
        << w.name;
    EXPECT_EQ(dir.Read("ACME.DSP"), "alt") << w.name;
    EXPECT_EQ(dir.Read("GLOB.DAT"), "alt") << w.name;
  }
}

TEST(FileSystemTest, AccessTellsWhyAFileCannotBeOpened) {
  TempDataDir dir;
  dir.Write("A.PER", "");
  dir.Write("R.PER", "");
  ::chmod((dir.path() / "R.PER").c_str(), 0444);
  std::filesystem::create_directory(dir.path() / "D.PER");
  EXPECT_EQ(dir.fs().Access("a.per").kind, Availability::kAvailable);
  EXPECT_EQ(dir.fs().Access("B.PER").kind, Availability::kMissing);
  EXPECT_EQ(dir.fs().Access("").kind, Availability::kMissing);
  EXPECT_EQ(dir.fs().Access("R.PER").kind, Availability::kReadOnly);
  EXPECT_EQ(dir.fs().Access("D.PER").kind, Availability::kNotRegular);
  testing_support::HeldFile held(dir.fs(), "A.PER");
  EXPECT_EQ(dir.fs().Access("A.PER").kind, Availability::kHeld);
}

// What Access tells of `name` to a user whose rights are not the owner's:
// the user "nobody" in a child process when the test runs as root, whom no
// right stops; else the test's own user, who owns the file.
std::string AccessTextAsAnother(TempDataDir& dir, const std::string& name) {
  ::chmod(dir.path().c_str(), 0755);
  int text[2];
  if (::pipe(text) != 0) return "pipe";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(text[0]);
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(1);
    const std::string said = FileAccessText(name, dir.fs().Access(name));
    (void)!::write(text[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(text[1]);
  std::string said;
  char buffer[256];
  for (ssize_t n; (n = ::read(text[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
  ::close(text[0]);
  ::waitpid(child, nullptr, 0);
  return said;
}

// A file that may be read but not written is read-only; one that may not
// even be read is no read-only file: its access is refused.
TEST(FileSystemTest, AccessTellsARefusedReadFromAReadOnlyFile) {
  TempDataDir dir;
  dir.Write("R.PER", "");
  dir.Write("N.PER", "");
  // Written by some, never by the user: readable, or not even that.
  ::chmod((dir.path() / "R.PER").c_str(), 0424);
  ::chmod((dir.path() / "N.PER").c_str(), 0220);
  EXPECT_EQ(AccessTextAsAnother(dir, "R.PER"), "Die Datei \"R.PER\" ist schreibgeschützt.");
  EXPECT_EQ(AccessTextAsAnother(dir, "N.PER"),
            "Die Datei \"N.PER\" kann nicht geöffnet werden: Der Zugriff wurde verweigert: es "
            "fehlt die Berechtigung.");
}

// A file-size limit cuts an append short: the program is not ended, the
// file keeps its old length and the reason is said in German. The limit
// holds for the whole process, so a child process runs the append.
TEST(FileSystemTest, AppendBeyondTheFileSizeLimitLeavesTheFileAsItWas) {
  TempDataDir dir;
  dir.Write("ACME.ABR", std::string(2236, 'a'));
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    LocalFileSystem fs(dir.path());
    const rlimit limit{3000, 3000};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = fs.Append("ACME.ABR", std::string(2236, 'b')).message();
    (void)::write(report[1], message.data(), message.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "the append ended the process";
  EXPECT_EQ(message, FileErrorText(FileStep::kWrite, "ACME.ABR", EFBIG));
  EXPECT_EQ(dir.Size("ACME.ABR"), 2236);
}

}  // namespace
}  // namespace platform
