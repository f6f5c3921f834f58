#include "platform/file_system.h"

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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "testing/failing_file_system.h"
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

// Folders that are folders are created and written into as before,
// found without regard to case.
TEST(FileSystemTest, WritesGoIntoRealFoldersFoundWithoutRegardToCase) {
  TempDataDir dir;
  ASSERT_TRUE(dir.fs().MakeDirectories("Geloeschte_Dienstgeber/ACME_1"));
  ASSERT_TRUE(dir.fs().MakeDirectories("geloeschte_dienstgeber/ACME_1"));
  ASSERT_TRUE(dir.fs().WriteAtomic("GELOESCHTE_Dienstgeber/acme_1/X.TXT", "x"));
  ASSERT_TRUE(
      dir.fs().Rename("Geloeschte_Dienstgeber/ACME_1/X.TXT", "geloeschte_dienstgeber/Y.TXT"));
  EXPECT_EQ(dir.fs().ListFolders(""), std::vector<std::string>{"Geloeschte_Dienstgeber"});
  EXPECT_EQ(dir.Read("Geloeschte_Dienstgeber/Y.TXT"), "x");
  EXPECT_FALSE(dir.fs().MakeDirectories("Geloeschte_Dienstgeber/Y.TXT/unter").ok());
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

TEST(FileSystemTest, WritePiecesWritesThemOneAfterTheOther) {
  TempDataDir dir;
  dir.Write("tarv.doc", "ein längerer alter Bericht");
  const std::string pieces[] = {"Seite 1\r\n", "", "\fSeite 2\r\n"};
  ASSERT_TRUE(dir.fs().WritePieces("TARV.DOC", pieces));
  EXPECT_EQ(dir.Read("tarv.doc"), "Seite 1\r\n\fSeite 2\r\n");
  ASSERT_TRUE(dir.fs().WritePieces("tarv.doc", {}));
  EXPECT_EQ(dir.Size("tarv.doc"), 0);
  ASSERT_TRUE(dir.fs().WritePieces("Neu.txt", pieces));
  EXPECT_EQ(dir.Read("Neu.txt"), "Seite 1\r\n\fSeite 2\r\n");
}

// Written piece by piece, the report file holds each piece as soon as it
// is written; the atomic kind leaves the target as it was until Finish,
// and unfinished, as it was with no temporary left.
TEST(FileSystemTest, WriterInPiecesShowsItsBytesWhenItsModeSays) {
  const std::string big((std::size_t{9} << 20) + 7, 'x');  // past the write-back step
  for (const WriteMode mode : {WriteMode::kRewrite, WriteMode::kAtomic}) {
    const bool atomic = mode == WriteMode::kAtomic;
    for (const bool finish : {true, false}) {
      TempDataDir dir;
      dir.Write("L16.TXT", "alter Inhalt");
      {
        std::unique_ptr<FileWriter> writer = dir.fs().OpenWriter("l16.txt", mode);
        ASSERT_TRUE(writer->Write("Kopf\r\n"));
        ASSERT_TRUE(writer->Write(big));
        EXPECT_EQ(dir.Read("L16.TXT"), atomic ? "alter Inhalt" : "Kopf\r\n" + big);
        EXPECT_EQ(dir.fs().List("").size(), atomic ? 2u : 1u);
        ASSERT_TRUE(writer->Write(""));
        ASSERT_TRUE(writer->Write("Ende"));
        if (finish) {
          ASSERT_TRUE(writer->Finish());
        }
      }
      const std::string whole = "Kopf\r\n" + big + "Ende";
      EXPECT_EQ(dir.Read("L16.TXT"), !finish && atomic ? "alter Inhalt" : whole)
          << atomic << finish;
      EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"L16.TXT"}) << atomic << finish;
    }
  }
}

// Any step of a writer in pieces failing: the first failure is the
// German write error Finish returns, nothing is written after it, and the
// atomic kind leaves the old bytes or the new ones and no temporary.
TEST(FileSystemTest, WriterInPiecesStopsAtItsFirstFailure) {
  const std::string pieces[] = {"erstes Stück\r\n", "zweites\r\n", "drittes"};
  for (const WriteMode mode : {WriteMode::kRewrite, WriteMode::kAtomic}) {
    // Longer than the new text: none of it may stay behind the new bytes.
    const std::string old_text(200, 'a');
    const auto prepare = [&](FileSystem& fs) { ASSERT_TRUE(fs.Write("TARV.DOC", old_text)); };
    const auto change = [&](FileSystem& fs) {
      auto writer = fs.OpenWriter("TARV.DOC", mode);
      for (const std::string& piece : pieces) (void)writer->Write(piece);
      return writer->Finish().ok();
    };
    if (mode == WriteMode::kAtomic) {
      EXPECT_TRUE(testing_support::FindTornChanges(prepare, change).empty());
    }
    for (int step = 1;; ++step) {
      TempDataDir dir;
      prepare(dir.fs());
      testing_support::FailingFileSystem failing(dir.path(), step);
      auto writer = failing.OpenWriter("TARV.DOC", mode);
      std::size_t accepted = 0;
      for (const std::string& piece : pieces) accepted += writer->Write(piece) ? 1 : 0;
      const Status finished = writer->Finish();
      if (!failing.failed()) {
        ASSERT_TRUE(finished) << step;
        break;
      }
      EXPECT_NE(finished.message().find("TARV.DOC"), std::string::npos) << finished.message();
      const std::string after = dir.Read("TARV.DOC");
      if (mode == WriteMode::kAtomic) {
        EXPECT_EQ(after, old_text) << step;
      } else {
        // What was accepted is there, with at most half of the failed piece.
        std::string written;
        for (std::size_t i = 0; i < accepted; ++i) written += pieces[i];
        EXPECT_EQ(after.substr(0, written.size()), written) << step;
        EXPECT_LT(after.size(), written.size() + (accepted < 3 ? pieces[accepted].size() : 1))
            << step;
      }
      EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"TARV.DOC"}) << step;
    }
  }
}

// A patch goes over bytes written before, also those whose write-back
// has started, and leaves the file's length and where writing goes on.
TEST(FileSystemTest, WriterPatchesBytesWrittenBeforeAndGoesOnAtTheEnd) {
  const std::string big((std::size_t{9} << 20) + 7, 'x');  // past the write-back step
  for (const WriteMode mode : {WriteMode::kRewrite, WriteMode::kAtomic}) {
    TempDataDir dir;
    dir.Write("L16.TXT", std::string(20 << 20, 'a'));  // longer: nothing of it may stay
    auto writer = dir.fs().OpenWriter("l16.txt", mode);
    ASSERT_TRUE(writer->Write("Anzahl 0000000\r\n"));
    ASSERT_TRUE(writer->Write(big));
    ASSERT_TRUE(writer->Patch(7, "0001234"));
    ASSERT_TRUE(writer->Write("Ende"));
    ASSERT_TRUE(writer->Patch(16 + big.size() + 2, "DE"));  // the last bytes
    ASSERT_TRUE(writer->Patch(16 + big.size() + 4, ""));    // none, at the end
    ASSERT_TRUE(writer->Finish());
    EXPECT_TRUE(dir.Read("L16.TXT") == "Anzahl 0001234\r\n" + big + "EnDE")
        << (mode == WriteMode::kAtomic);
    EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"L16.TXT"});
  }
}

// A patch reaching past the bytes written is the writer's failure: nothing
// is written after it, and the atomic kind leaves the old file.
TEST(FileSystemTest, WriterRefusesAPatchPastTheBytesWritten) {
  const struct {
    std::uint64_t offset;
    std::string_view bytes;
  } kPatches[] = {{5, "x"}, {4, "xy"}, {6, ""}, {UINT64_MAX, "x"}, {UINT64_MAX - 1, "xyz"}};
  for (const WriteMode mode : {WriteMode::kRewrite, WriteMode::kAtomic}) {
    for (const auto& patch : kPatches) {
      TempDataDir dir;
      dir.Write("TARV.DOC", "alter Inhalt");
      auto writer = dir.fs().OpenWriter("TARV.DOC", mode);
      ASSERT_TRUE(writer->Write("Kopf\n"));
      EXPECT_FALSE(writer->Patch(patch.offset, patch.bytes)) << patch.offset;
      EXPECT_FALSE(writer->Write("mehr"));
      const Status finished = writer->Finish();
      ASSERT_FALSE(finished) << patch.offset;
      EXPECT_NE(finished.message().find("TARV.DOC"), std::string::npos) << finished.message();
      EXPECT_EQ(dir.Read("TARV.DOC"), mode == WriteMode::kAtomic ? "alter Inhalt" : "Kopf\n");
      EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"TARV.DOC"});
    }
  }
}

// Any step failing around a patch, the patch's own write included: the
// atomic kind leaves the old bytes or the new ones and no temporary; in
// place, nothing is written after the failure.
TEST(FileSystemTest, WriterWithAPatchStopsAtItsFirstFailure) {
  const std::string old_text(200, 'a');
  const auto prepare = [&](FileSystem& fs) { ASSERT_TRUE(fs.Write("TARV.DOC", old_text)); };
  const auto write = [](FileSystem& fs, WriteMode mode, bool* patched) {
    auto writer = fs.OpenWriter("TARV.DOC", mode);
    (void)writer->Write("Anzahl 00\r\n");
    const bool ok = writer->Patch(7, "42");
    if (patched) *patched = ok;
    (void)writer->Write("Rest");
    return writer->Finish();
  };
  EXPECT_TRUE(testing_support::FindTornChanges(prepare, [&](FileSystem& fs) {
                return write(fs, WriteMode::kAtomic, nullptr).ok();
              }).empty());
  for (const WriteMode mode : {WriteMode::kRewrite, WriteMode::kAtomic}) {
    for (int step = 1;; ++step) {
      TempDataDir dir;
      prepare(dir.fs());
      testing_support::FailingFileSystem failing(dir.path(), step);
      bool patched = false;
      const Status finished = write(failing, mode, &patched);
      const std::string after = dir.Read("TARV.DOC");
      if (!failing.failed()) {
        ASSERT_TRUE(finished) << step;
        EXPECT_EQ(after, "Anzahl 42\r\nRest");
        break;
      }
      EXPECT_NE(finished.message().find("TARV.DOC"), std::string::npos) << finished.message();
      if (mode == WriteMode::kAtomic) {
        EXPECT_EQ(after, old_text) << step;
      } else if (!patched) {
        EXPECT_EQ(after.find("Rest"), std::string::npos) << step;
        EXPECT_LE(after.size(), std::string("Anzahl 00\r\n").size()) << step;
      }
      EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"TARV.DOC"}) << step;
    }
  }
}

// A large file is read in parts at once; each byte must land where it
// belongs, whatever the parts' borders.
TEST(FileSystemTest, ReadStampedReadsALargeFileWhole) {
  TempDataDir dir;
  std::string bytes((std::size_t{17} << 20) + 12345, '\0');
  std::uint32_t state = 1;
  for (char& c : bytes) {
    state = state * 1664525u + 1013904223u;
    c = static_cast<char>(state >> 24);
  }
  dir.Write("ACME.ABR", bytes);
  auto read = dir.fs().ReadStamped("acme.abr");
  ASSERT_TRUE(read.ok()) << read.message();
  ASSERT_EQ(read->size, bytes.size());
  EXPECT_TRUE(std::string_view(read->data.get(), read->size) == bytes);
  EXPECT_EQ(read->stamp, *dir.fs().Stamp("ACME.ABR"));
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

// A file system on which the system cannot copy between files.
class BlockCopyFileSystem : public LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;

 protected:
  std::ptrdiff_t CopyStep(int, std::uint64_t, int, std::size_t) override {
    errno = EXDEV;
    return -1;
  }
};

TEST(FileSystemTest, CopyIsStreamedAndPatchedBeforeItReplacesTheTarget) {
  TempDataDir dir;
  std::string source(3 * 1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 7 % 251);
  dir.Write("A.DAT", source);
  dir.Write("B.DAT", "alt");
  BlockCopyFileSystem blocks(dir.path());
  for (LocalFileSystem* fs : std::vector<LocalFileSystem*>{&dir.fs(), &blocks}) {
    SCOPED_TRACE(fs == &blocks ? "in blocks" : "by the system");
    FileStamp opened;
    auto copy = fs->OpenCopy("A.DAT", "B.DAT", &opened);
    ASSERT_TRUE(copy.ok()) << copy.message();
    EXPECT_EQ(opened, *fs->Stamp("A.DAT"));
    EXPECT_EQ(dir.Read("B.DAT"), "alt");
    ASSERT_TRUE((*copy)->Patch(2 * 1024 * 1024, "neu"));
    ASSERT_TRUE((*copy)->Finish());
    std::string expected = source;
    expected.replace(2 * 1024 * 1024, 3, "neu");
    EXPECT_EQ(dir.Read("B.DAT"), expected);
    EXPECT_EQ(dir.Read("A.DAT"), source);
    EXPECT_EQ(fs->List(""), (std::vector<std::string>{"A.DAT", "B.DAT"}));
    dir.Write("B.DAT", "alt");
  }
  EXPECT_FALSE(dir.fs().OpenCopy("FEHLT.DAT", "B.DAT").ok());
  EXPECT_EQ(*dir.fs().ReadRange("A.DAT", 5, 3), source.substr(5, 3));
  EXPECT_EQ(*dir.fs().ReadRange("A.DAT", source.size() - 2, 3), source.substr(source.size() - 2));
  EXPECT_EQ(*dir.fs().ReadRange("A.DAT", source.size() + 5, 3), "");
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

TEST(FileSystemTest, AtomicRewriteKeepsTheAccessRightsOfTheFileItReplaces) {
  TempDataDir dir;
  dir.Write("ACME.PER", "alt");
  ::chmod((dir.path() / "ACME.PER").c_str(), 0660);
  ASSERT_TRUE(dir.fs().WriteAtomic("ACME.PER", "neu"));
  struct stat st {};
  ASSERT_EQ(::stat((dir.path() / "ACME.PER").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0660u);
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

TEST(FileSystemTest, PatternsMatchWithoutRegardToCase) {
  EXPECT_TRUE(MatchesPattern("ACME.ABR", "*.ABR"));
  EXPECT_TRUE(MatchesPattern("demo.abr", "*.ABR"));
  EXPECT_FALSE(MatchesPattern("ACME.ABRX", "*.ABR"));
  EXPECT_TRUE(MatchesPattern("ÄRZTE.ABR", "ärzte.*"));
  EXPECT_TRUE(MatchesPattern("a1.txt", "a?.txt"));
}

}  // namespace
}  // namespace platform
