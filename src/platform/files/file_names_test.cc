#include "platform/files/file_names.h"

#include "platform/files/file_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// A folder with names close to the one looked up: only the same name in
// another case of its letters (umlauts included) is taken.
TEST(FileSystemTest, FindsOnlyTheSameNameInAnotherCase) {
  TempDataDir dir;
  for (const char* name : {"tarv.docx", "arv.doc", "tarv.dok", "Übersicht.txt", "ÖBB.PER"}) {
    dir.Write(name, "x");
  }
  const struct {
    const char* asked;
    const char* found;
  } cases[] = {
      {"TARV.DOC", nullptr},  // none of the near names
      {"TARV.DOCX", "tarv.docx"},
      {"ÜBERSICHT.TXT", "Übersicht.txt"},
      {"übersicht.TXT", "Übersicht.txt"},
      {"öbb.per", "ÖBB.PER"},
      {"UEBERSICHT.TXT", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    const auto found = dir.fs().Find(c.asked);
    if (c.found == nullptr) {
      EXPECT_FALSE(found) << *found;
    } else {
      EXPECT_EQ(found, c.found);
    }
  }
}

// Every call that reads or tests a file finds it in another spelling, of
// its own name or of its folder's, and tells a missing one as missing. A
// name spelled as on disk is taken as spelled, also beside another
// spelling of it.
TEST(FileSystemTest, EveryReadingCallFindsTheSpellingOnDisk) {
  TempDataDir dir;
  dir.Write("tarv.doc", "abc");
  dir.Write("CSVBerichte/Prot.csv", "defg");
  dir.Write("a.txt", "lower");
  dir.Write("A.TXT", "UPPER");
  FileSystem& fs = dir.fs();
  const struct {
    const char* asked;
    const char* bytes;  // nullptr: missing
  } cases[] = {
      {"TARV.DOC", "abc"},
      {"csvberichte/PROT.CSV", "defg"},
      {"CSVBerichte/prot.CSV", "defg"},
      {"a.txt", "lower"},
      {"A.TXT", "UPPER"},
      {"NONE.DOC", nullptr},
      {"keiner/TARV.DOC", nullptr},
      {"csvberichte/NONE.CSV", nullptr},
      {"TARV.DOC/X", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    const bool there = c.bytes != nullptr;
    const std::string bytes = there ? c.bytes : "";
    EXPECT_EQ(fs.Exists(c.asked), there);
    EXPECT_EQ(fs.Access(c.asked).kind, there ? Availability::kAvailable : Availability::kMissing);
    EXPECT_EQ(fs.CanRead(c.asked), there);
    const auto size = fs.Size(c.asked);
    const auto stamp = fs.Stamp(c.asked);
    const auto read = fs.Read(c.asked);
    const auto stamped = fs.ReadStamped(c.asked);
    const auto range = fs.ReadRange(c.asked, 1, 2);
    auto copy = fs.OpenCopy(c.asked, "KOPIE.TXT");
    ASSERT_EQ(size.ok(), there);
    ASSERT_EQ(stamp.ok(), there);
    ASSERT_EQ(read.ok(), there);
    ASSERT_EQ(stamped.ok(), there);
    ASSERT_EQ(range.ok(), there);
    ASSERT_EQ(copy.ok(), there);
    if (!there) continue;
    EXPECT_EQ(*size, bytes.size());
    EXPECT_EQ(stamp->size, bytes.size());
    EXPECT_EQ(*read, bytes);
    EXPECT_EQ(std::string(stamped->data.get(), stamped->size), bytes);
    EXPECT_EQ(*range, bytes.substr(1, 2));
    ASSERT_TRUE((*copy)->Finish());
    EXPECT_EQ(dir.Read("KOPIE.TXT"), bytes);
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

TEST(FileSystemTest, PatternsMatchWithoutRegardToCase) {
  EXPECT_TRUE(MatchesPattern("ACME.ABR", "*.ABR"));
  EXPECT_TRUE(MatchesPattern("demo.abr", "*.ABR"));
  EXPECT_FALSE(MatchesPattern("ACME.ABRX", "*.ABR"));
  EXPECT_TRUE(MatchesPattern("ÄRZTE.ABR", "ärzte.*"));
  EXPECT_TRUE(MatchesPattern("a1.txt", "a?.txt"));
}

}  // namespace
}  // namespace platform
