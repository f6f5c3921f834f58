#include "store/data_folder/note_files.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace store
