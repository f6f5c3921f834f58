#include "store/data_folder/note_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/record_files/following_removal.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;

TEST(NoteFilesTest, EnsureNoteFileCreatesAMissingNoteInWindows1252) {
  TempDataDir dir;
  const auto note = EnsureNoteFile(dir.fs(), "ACME_7_Spesen.TXT", "Spesenersatz für: ");
  ASSERT_TRUE(note.ok());
  EXPECT_EQ(*note, "ACME_7_Spesen.TXT");
  EXPECT_EQ(dir.Read("ACME_7_Spesen.TXT"), "Spesenersatz f\xFCr: ");
}

TEST(NoteFilesTest, EnsureNoteFileKeepsAnExistingNoteUnderItsOwnSpelling) {
  TempDataDir dir;
  dir.Write("acme_7_spesen.txt", "schon da");
  const auto note = EnsureNoteFile(dir.fs(), "ACME_7_Spesen.TXT", "neu");
  ASSERT_TRUE(note.ok());
  EXPECT_EQ(*note, "acme_7_spesen.txt");
  EXPECT_EQ(dir.Read("acme_7_spesen.txt"), "schon da");
}

// What is not there is no failure, a file spelled otherwise goes too, and
// an empty folder goes; a folder with documents stays, named with what it
// is, its documents as they were.
TEST(NoteFilesTest, AnEmployeesFilesGoWithHimExceptHisDocuments) {
  for (const bool documents : {false, true}) {
    TempDataDir dir;
    dir.Write("acme_persnr_7_notizen.txt", "Huber");
    dir.Write("ACME_EldaVM_7.DAT", "Huber");
    dir.Write("ACME_PersNr_8_Notizen.TXT", "Berger");
    std::filesystem::create_directory(dir.path() / "ACME_PersNr_7");
    if (documents) dir.Write("ACME_PersNr_7/Vertrag.pdf", "%PDF");
    const std::vector<std::string> left =
        RemoveFollowing(dir.fs(), 7, EmployeeFollowingRemovals("ACME", 7));
    EXPECT_FALSE(dir.Exists("acme_persnr_7_notizen.txt"));
    EXPECT_FALSE(dir.Exists("ACME_EldaVM_7.DAT"));
    EXPECT_EQ(dir.Read("ACME_PersNr_8_Notizen.TXT"), "Berger");
    if (!documents) {
      EXPECT_EQ(left, std::vector<std::string>());
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "ACME_PersNr_7"));
      continue;
    }
    EXPECT_EQ(left, std::vector<std::string>{"Ordner für Dokumente: Der Ordner \"ACME_PersNr_7\" "
                                             "enthält Dateien und wird nicht mit dem Dienstnehmer "
                                             "gelöscht."});
    EXPECT_EQ(dir.Read("ACME_PersNr_7/Vertrag.pdf"), "%PDF");
    EXPECT_EQ(EmployeeFilesLeftText(7, left),
              "Der Dienstnehmer mit Personal Nr. 7 ist gelöscht, diese Daten von ihm aber "
              "nicht:\r\n" +
                  left[0] +
                  "\r\nLöschen oder verschieben Sie sie bitte, bevor ein neuer Dienstnehmer die "
                  "Personal Nr. 7 erhält; sonst fände er sie als seine vor.");
  }
}

}  // namespace
}  // namespace store
