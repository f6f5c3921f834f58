#include "platform/files/file_system.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/temporary_files.h"
#include "testing/failing_file_system.h"
#include "testing/kill_point_file_system.h"
#include "testing/temp_data_dir.h"

namespace platform {
namespace {

using testing_support::TempDataDir;

TEST(FileSystemTest, CreateNewRefusesAnExistingFile) {
  TempDataDir dir;
  ASSERT_TRUE(dir.fs().CreateNew("X.SPE", "t"));
  EXPECT_FALSE(dir.fs().CreateNew("X.SPE", "u"));
  const Status refused = dir.fs().CreateNew("x.spe", "u");
  EXPECT_EQ(refused.message(), FileErrorText(FileStep::kCreate, "x.spe", EEXIST));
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

// A copy of a file that grows at its end meanwhile (a record being
// added) stops where the file ended before.
TEST(FileSystemTest, CopyUpToAByteLeavesOutWhatFollows) {
  TempDataDir dir;
  std::string source(1024 * 1024 + 17, '\0');
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<char>(i * 7 % 251);
  dir.Write("A.DAT", source);
  BlockCopyFileSystem blocks(dir.path());
  for (LocalFileSystem* fs : std::vector<LocalFileSystem*>{&dir.fs(), &blocks}) {
    SCOPED_TRACE(fs == &blocks ? "in blocks" : "by the system");
    for (const std::uint64_t up_to : {std::uint64_t{1024 * 1024 + 1}, std::uint64_t{0}}) {
      auto copy = fs->OpenCopy("A.DAT", "B.DAT", nullptr, up_to);
      ASSERT_TRUE(copy.ok()) << copy.message();
      ASSERT_TRUE((*copy)->Finish());
      EXPECT_EQ(dir.Read("B.DAT"), source.substr(0, up_to));
    }
  }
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

// A rewrite killed before its rename leaves its temporary; the next rewrite
// of the same file removes it, with one of the older form. Temporaries of
// a running program, of another computer and of another file stay.
TEST(FileSystemTest, AnAtomicRewriteRemovesWhatEndedProgramsLeftOfItsFile) {
  TempDataDir dir;
  dir.Write("ACME.PER", "alt");
  ASSERT_TRUE(
      testing_support::KillAt(dir.path(), testing_support::FileSystemKind::kLocalDisk, "ACME.PER",
                              testing_support::KillPoint::kBeforeReplacing,
                              [](FileSystem& fs) { (void)fs.WriteAtomic("ACME.PER", "x"); }));
  std::optional<TemporaryOwner> owner;
  for (const std::string& name : dir.fs().List("")) {
    if (auto parsed = ParseTemporaryName(name)) owner = parsed;
  }
  ASSERT_TRUE(owner && owner->target == "ACME.PER");
  const std::string ended = std::to_string(owner->pid);
  const std::string random = "~0123456789abcdef.tmp";
  const std::vector<std::string> staying = {
      "ACME.ABR.~" + ended + "~" + ThisHost() + random,
      "ACME.PER.~" + ended + "~anderer-PC" + random,
      "ACME.PER.~" + std::to_string(::getpid()) + "~" + ThisHost() + random,
  };
  for (const std::string& name : staying) dir.Write(name, "bleibt");
  dir.Write("ACME.PER." + ended + ".tmp", "older form");

  ASSERT_TRUE(dir.fs().WriteAtomic("ACME.PER", "neu"));
  EXPECT_EQ(dir.Read("ACME.PER"), "neu");
  std::vector<std::string> expected = staying;
  expected.push_back("ACME.PER");
  EXPECT_THAT(dir.fs().List(""), ::testing::UnorderedElementsAreArray(expected));
}

}  // namespace
}  // namespace platform
