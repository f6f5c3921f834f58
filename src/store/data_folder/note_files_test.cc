/*
 * Tests the note files against a temporary data folder. EnsureNoteFile is checked for creating a
 * missing note and for reusing one spelled in other case. RemoveFollowing is run over
 * EmployeeFollowingRemovals with an empty and a non-empty document folder, and
 * EmployeeFilesLeftText is checked on what stays. ProposeEmployeeNumber is run over a table of
 * cases and over a file system whose look at one name fails once.
 */
#include "store/data_folder/note_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "store/record_files/following_removal.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/record_sizes.h"
#include "store/records/child_record.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;

// The ü of "für" must arrive as the single byte 0xFC, and the returned name is the one asked for.
TEST(NoteFilesTest, EnsureNoteFileCreatesAMissingNoteInWindows1252) {
  TempDataDir dir;
  const auto note = EnsureNoteFile(dir.fs(), "ACME_7_Spesen.TXT", "Spesenersatz für: ");
  ASSERT_TRUE(note.ok());
  EXPECT_EQ(*note, "ACME_7_Spesen.TXT");
  EXPECT_EQ(dir.Read("ACME_7_Spesen.TXT"), "Spesenersatz f\xFCr: ");
}

// The note already exists in lower case: its content stays, and the returned name is the disk's
// spelling, so the lookup ignores case.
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
  // The same setup is run twice, first with the folder empty and then with a document in it.
  for (const bool documents : {false, true}) {
    TempDataDir dir;
    // The notes file is spelled in lower case on purpose, to show that removal matches other
    // spellings.
    dir.Write("acme_persnr_7_notizen.txt", "Huber");
    dir.Write("ACME_EldaVM_7.DAT", "Huber");
    // Employee 8's notes must survive the removal for employee 7.
    dir.Write("ACME_PersNr_8_Notizen.TXT", "Berger");
    std::filesystem::create_directory(dir.path() / "ACME_PersNr_7");
    if (documents) dir.Write("ACME_PersNr_7/Vertrag.pdf", "%PDF");
    // RemoveFollowing returns the lines of what it could not remove.
    const std::vector<std::string> left =
        RemoveFollowing(dir.fs(), 7, EmployeeFollowingRemovals("ACME", 7));
    EXPECT_FALSE(dir.Exists("acme_persnr_7_notizen.txt"));
    EXPECT_FALSE(dir.Exists("ACME_EldaVM_7.DAT"));
    EXPECT_EQ(dir.Read("ACME_PersNr_8_Notizen.TXT"), "Berger");
    // Without documents nothing stays and the folder is gone.
    if (!documents) {
      EXPECT_EQ(left, std::vector<std::string>());
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "ACME_PersNr_7"));
      continue;
    }
    // With a document the folder stays, named with its label, and the document is untouched.
    EXPECT_EQ(left, std::vector<std::string>{"Ordner für Dokumente: Der Ordner \"ACME_PersNr_7\" "
                                             "enthält Dateien und wird nicht mit dem Dienstnehmer "
                                             "gelöscht."});
    EXPECT_EQ(dir.Read("ACME_PersNr_7/Vertrag.pdf"), "%PDF");
    // The single remaining line sits between the opening sentence and the request, joined by CRLF.
    EXPECT_EQ(EmployeeFilesLeftText(7, left),
              "Der Dienstnehmer mit Personal Nr. 7 ist gelöscht, diese Daten von ihm aber "
              "nicht:\r\n" +
                  left[0] +
                  "\r\nLöschen oder verschieben Sie sie bitte, bevor ein neuer Dienstnehmer die "
                  "Personal Nr. 7 erhält; sonst fände er sie als seine vor.");
  }
}

// Employees 1 and 2: the next number is 3, unless something of a former
// employee 3 still stands, in any spelling; then 4, and so on. What bears
// another number or another employer's name keeps nothing out; a look or
// read that fails proposes nothing.
TEST(NoteFilesTest, ANewEmployeeIsProposedNoNumberUnderWhichAFormerOnesDataStand) {
  // A child record whose parent field is 3, so a children file holding it blocks number 3.
  RecordBytes child(kEmployeeRecordSize, '\0');
  PutInt32(child, 0, 1);
  PutInt32(child, kChildParentOffset, 3);
  // Each case gives the files and folders to create, the children file content (empty means none),
  // and the expected proposal. Employees 1 and 2 exist in every case, so the first candidate is 3.
  const struct {
    const char* name;
    std::vector<std::string> files;
    std::string children;
    std::int32_t proposed;
  } cases[] = {
      {"nothing stands", {}, "", 3},
      {"another number's and another employer's files",
       {"ACME_30_Spesen.TXT", "ACM_3_Spesen.TXT", "ACMEA_PersNr_3_Notizen.TXT",
        "ACME_EldaVM_13.DAT"},
       "",
       3},
      {"his child", {}, child, 4},
      {"his insurance data", {"ACME_EldaVM_3.DAT"}, "", 4},
      {"his notes in another spelling", {"acme_persnr_3_notizen.txt"}, "", 4},
      {"his expense note", {"ACME_3_Spesen.TXT"}, "", 4},
      {"his advance note", {"ACME_3_Vorschuss.TXT"}, "", 4},
      {"his folder", {"ACME_PersNr_3/"}, "", 4},
      {"his and the next one's", {"ACME_3_Spesen.TXT", "ACME_PersNr_4/"}, "", 5},
  };
  // Each case runs in a fresh folder.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    testing_support::WriteEmployeeFile(
        dir.fs(), "ACME",
        std::vector{testing_support::SampleEmployee(1), testing_support::SampleEmployee(2)});
    // The children file is written only when the case has content for it.
    if (!c.children.empty()) dir.Write("ACME.KIN", c.children);
    for (const std::string& name : c.files) {
      // A trailing slash marks a folder to create; any other name becomes a file holding its own
      // name.
      if (name.ends_with("/")) {
        std::filesystem::create_directory(dir.path() / name);
      } else {
        dir.Write(name, name);
      }
    }
    const auto proposed = ProposeEmployeeNumber(dir.fs(), "ACME");
    EXPECT_TRUE(proposed.done());
    EXPECT_EQ(proposed.value, c.proposed);
    EXPECT_EQ(proposed.messages, std::vector<std::string>());
  }
  // ACME.KIN fails its look before the children are read. ACME_3_Spesen.TXT fails inside the check
  // of number 3.
  for (const char* failing : {"ACME.KIN", "ACME_3_Spesen.TXT"}) {
    SCOPED_TRACE(failing);
    TempDataDir dir;
    testing_support::WriteEmployeeFile(
        dir.fs(), "ACME",
        std::vector{testing_support::SampleEmployee(1), testing_support::SampleEmployee(2)});
    // An empty children file exists, so the children look and read are reached.
    dir.Write("ACME.KIN", "");
    testing_support::LookFailingFileSystem fs(dir.path());
    // Arms one failure with EIO on that name.
    fs.Arm(failing, EIO, 1, /*lasting=*/false);
    const auto proposed = ProposeEmployeeNumber(fs, "ACME");
    EXPECT_TRUE(fs.failed());
    // Each failure must give kFailed, value 0 and one message naming the file whose look failed.
    EXPECT_FALSE(proposed.done());
    EXPECT_EQ(proposed.value, 0);
    ASSERT_EQ(proposed.messages.size(), 1u);
    EXPECT_NE(proposed.messages[0].find(failing), std::string::npos) << proposed.messages[0];
  }
}

}  // namespace
}  // namespace store
