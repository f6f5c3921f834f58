/*
 * Tests employer deletion against a temporary data directory: which file and folder names count as
 * an employer's, and what DeleteEmployer leaves behind. PrepareThreeEmployers fills the directory
 * with ACME, its neighbour ACME2 and BETA. The tests then check that ACME's data files are erased,
 * that its other entries move into the dated folder, and that the neighbours' files and the backup
 * folder stay. The failure tests run DeleteEmployer over file systems that fail a chosen rename or
 * read, and compare every file below the directory with the state before the call.
 */
#include "store/data_folder/employer_deletion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/files/file_errors.h"
#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using ::testing::ElementsAre;
using testing_support::FilesBelow;
using testing_support::TempDataDir;

// The year, month, day, hour, minute and second become the yyyyMMdd-HHmmss suffix of the folder
// names checked below; the one-digit fields show the zero padding.
const platform::DateTime kNow{2020, 6, 15, 9, 5, 7, 0, 0};

TEST(EmployerDeletionTest, NamesOfAnEmployersFiles) {
  struct Case {
    const char* name;
    bool carries;
  };
  // The false cases trace through OwnFileRest. "ACME." leaves a rest of only the dot, and ".B.ABR"
  // holds a second dot. "DGADruOpt.dat" and "_EldaVM_.DAT" lack the digits that DigitsBetween
  // needs. In "_1_5_Vorschuss" the middle is "1_5", which is not all digits. "XACME.DSP" does not
  // start with the base.
  const Case cases[] = {
      {"ACME.DSP", true},
      {"acme.kin", true},
      {"ACME.SDP", true},
      {"ACME._DP", true},
      {"ACMEDruOpt.dat", true},
      {"ACMEDGAOpt.dat", true},
      {"ACME20203DGADruOpt.dat", true},
      {"ACME_EldaVM_12.DAT", true},
      {"ACME_PersNr_7_Notizen.TXT", true},
      {"ACME_7_Vorschuss.TXT", true},
      {"ACME_7_Spesen.TXT", true},
      {"ACME_Vodrix_Notizen.TXT", true},
      {"ACME_ohneFreibKommSt.opt", true},
      {"ACMEUrlErsatzTage.dat", true},
      {"ACME2.DSP", false},  // another employer's
      {"ACME_X.PER", false},
      {"ACME.B.ABR", false},  // the files of "ACME.B", which no name reaches
      {"ACME", false},
      {"ACME.", false},
      {"ACMEDGADruOpt.dat", false},
      {"ACME_EldaVM_.DAT", false},
      {"ACME_1_5_Vorschuss.TXT", false},
      {"XACME.DSP", false},
  };
  // Every case is checked against the base "ACME"; the streamed name identifies a failing case.
  for (const Case& c : cases) EXPECT_EQ(FileCarriesBaseName(c.name, "ACME"), c.carries) << c.name;
  // Markers are named within 13 characters: a long base loses their suffix.
  EXPECT_TRUE(FileCarriesBaseName("LANGERNAME123", "LANGERNAME123"));
  // The rest "." alone is refused by OwnFileRest, so this passes only through a marker:
  // "LANGERNAME12.SAB" cut to 13 characters gives "LANGERNAME12.".
  EXPECT_TRUE(FileCarriesBaseName("LANGERNAME12.", "LANGERNAME12"));
  // Both sides go through FoldCase, so case is ignored in the umlaut as well as in the extension.
  EXPECT_TRUE(FileCarriesBaseName("BÄCKER.dsp", "bäcker"));

  // The folder rest "_persnr_12" is accepted by DigitsBetween with an empty tail.
  EXPECT_TRUE(FolderCarriesBaseName("ACME_PersNr_12", "ACME"));
  EXPECT_TRUE(FolderCarriesBaseName("Vodrix-DOKUMENTE_acme", "ACME"));
  EXPECT_TRUE(FolderCarriesBaseName("meinOrdner_Vodrix_ACME", "ACME"));
  // Without a digit after "_PersNr_", the rest is no longer than head plus tail, so it is refused.
  EXPECT_FALSE(FolderCarriesBaseName("ACME_PersNr_", "ACME"));
  // The documents folder must match "vodrix-dokumente_" plus the base exactly, so a trailing "2"
  // fails.
  EXPECT_FALSE(FolderCarriesBaseName("Vodrix-DOKUMENTE_ACME2", "ACME"));
  EXPECT_FALSE(FolderCarriesBaseName("AutoBackup", "ACME"));
}

// ACME with files of every kind, its neighbour ACME2 (whose option file of
// a month could as well be ACME's) and BETA.
void PrepareThreeEmployers(platform::FileSystem& fs) {
  // "ACME220203DGADruOpt.dat" carries both ACME (digits "220203") and ACME2 (digits "20203"), so
  // OwnEntries drops it as ambiguous and it stays. The AutoBackup folder carries no base name and
  // stays too.
  for (const char* name :
       {"ACME.PER", "ACME.ABR", "ACME.ADR", "ACME.STO", "ACME.DSP", "ACME.KIN", "ACMEDruOpt.dat",
        "ACME_EldaVM_1.DAT", "ACME_PersNr_1/Vertrag.pdf", "Vodrix-DOKUMENTE_ACME/1.pdf",
        "ACME2.PER", "ACME2.ABR", "ACME220203DGADruOpt.dat", "BETA.PER", "BETA.ABR",
        "AutoBackup/Vodrix-ACME-20200101-0900-0000/ACME.PER"}) {
    const std::string path(name);
    if (const auto slash = path.find('/'); slash != std::string::npos) {
      // Parent folders of nested paths are made before WriteAtomic writes into them.
      ASSERT_TRUE(fs.MakeDirectories(path.substr(0, path.rfind('/'))));
    }
    // The content names the file, so a moved file can be recognised by its content.
    ASSERT_TRUE(fs.WriteAtomic(path, std::string("Inhalt von ") + name));
  }
}

TEST(EmployerDeletionTest, ErasesTheDataFilesAndMovesTheRestAway) {
  TempDataDir dir;
  PrepareThreeEmployers(dir.fs());
  // Snapshot of every path below the directory with its content; the expected state is derived
  // from it.
  const auto before = FilesBelow(dir.path());
  const auto deleted = DeleteEmployer(dir.fs(), "ACME", kNow);
  ASSERT_TRUE(deleted.ok()) << deleted.message();
  // The first copy gets no "_1" suffix.
  const std::string folder = "Geloeschte_Dienstgeber/ACME_20200615-090507";
  EXPECT_EQ(deleted->folder, folder);

  std::map<std::string, std::string> expected = before;
  for (const char* erased : {"ACME.PER", "ACME.ABR", "ACME.ADR", "ACME.STO"}) {
    expected.erase(erased);
  }
  for (const char* moved : {"ACME.DSP", "ACME.KIN", "ACMEDruOpt.dat", "ACME_EldaVM_1.DAT",
                            "ACME_PersNr_1/Vertrag.pdf", "Vodrix-DOKUMENTE_ACME/1.pdf"}) {
    // A moved entry keeps its relative path inside the deletion folder, so files inside the moved
    // folders follow them.
    expected[folder + "/" + moved] = expected[moved];
    expected.erase(moved);
  }
  EXPECT_EQ(FilesBelow(dir.path()), expected);
}

// Both rounds use the same time, so the second finds the first folder taken and moves on to copy
// 2.
TEST(EmployerDeletionTest, ASecondDeletionOfTheSameNameGetsAFolderOfItsOwn) {
  TempDataDir dir;
  for (int round = 1; round <= 2; ++round) {
    dir.Write("ACME.ABR", "");
    // Different contents per round tell the two deletion folders apart.
    dir.Write("ACME.DSP", "Runde " + std::to_string(round));
    const auto deleted = DeleteEmployer(dir.fs(), "ACME", kNow);
    ASSERT_TRUE(deleted.ok()) << deleted.message();
  }
  EXPECT_EQ(dir.Read("Geloeschte_Dienstgeber/ACME_20200615-090507/ACME.DSP"), "Runde 1");
  EXPECT_EQ(dir.Read("Geloeschte_Dienstgeber/ACME_20200615-090507_2/ACME.DSP"), "Runde 2");
}

TEST(EmployerDeletionTest, AnEmployerWithOnlyItsDataFilesMovesNothing) {
  TempDataDir dir;
  dir.Write("ACME.ABR", "");
  // The lower-case name still counts as ACME's data file: the test expects it erased along with
  // ACME.ABR.
  dir.Write("acme.per", "");
  const auto deleted = DeleteEmployer(dir.fs(), "ACME", kNow);
  ASSERT_TRUE(deleted.ok());
  // With nothing to move, no folder name is chosen, so the returned folder stays empty and no
  // deletion folder is made.
  EXPECT_EQ(deleted->folder, "");
  EXPECT_TRUE(FilesBelow(dir.path()).empty());
  EXPECT_FALSE(dir.fs().DirectoryExists("Geloeschte_Dienstgeber"));
}

TEST(EmployerDeletionTest, AFailedMovePutsBackWhatWasMovedAndErasesNothing) {
  TempDataDir dir;
  PrepareThreeEmployers(dir.fs());
  const auto before = FilesBelow(dir.path());
  // The third rename fails: two entries were moved already.
  for (int fail_at = 1; fail_at <= 3; ++fail_at) {
    // Every run works on the same directory, so each failed run must restore all files for the
    // next run to start from the same state.
    testing_support::FailingFileSystem failing(dir.path(), fail_at);
    const auto deleted = DeleteEmployer(failing, "ACME", kNow);
    EXPECT_FALSE(deleted.ok()) << fail_at;
    // Erasing comes only after all moves, so a failed move leaves the data files in place too.
    EXPECT_EQ(FilesBelow(dir.path()), before) << fail_at;
  }
}

// A second deletion in the same second, whose look at the first one's
// folder fails once: no name is taken for free on a failed look, so
// nothing moves into the earlier deletion's folder, and the look is named.
TEST(EmployerDeletionTest, AFailedLookAtAFolderInUseMovesNothingIntoIt) {
  TempDataDir dir;
  dir.Write("ACME.ABR", "");
  dir.Write("ACME.DSP", "Runde 1");
  // The first deletion takes the folder name of copy 1 for the same time.
  ASSERT_TRUE(DeleteEmployer(dir.fs(), "ACME", kNow).ok());
  dir.Write("ACME.ABR", "");
  dir.Write("ACME.DSP", "Runde 2");
  const auto before = FilesBelow(dir.path());
  for (const int err : {EIO, EACCES}) {
    testing_support::FileFailingFileSystem failing(dir.path());
    // Fails the first read of the copy-1 folder name, so NewDeletedEmployerFolder gets a failed
    // Access instead of finding the name in use.
    failing.ArmReads("ACME_20200615-090507", err, 1);
    const auto deleted = DeleteEmployer(failing, "ACME", kNow);
    ASSERT_FALSE(deleted.ok()) << err;
    // UnavailableText quotes the full folder path in the message.
    EXPECT_THAT(deleted.message(),
                ::testing::HasSubstr("\"Geloeschte_Dienstgeber/ACME_20200615-090507\""));
    EXPECT_THAT(deleted.message(), ::testing::HasSubstr(platform::OsErrorReason(err)));
    // The failure comes before any rename or erase, so nothing has changed.
    EXPECT_EQ(FilesBelow(dir.path()), before) << err;
  }
}

}  // namespace
}  // namespace store
