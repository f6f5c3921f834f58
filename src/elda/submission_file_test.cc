/*
 * Checks the on-disk contract of WriteSubmissionFile and OpenSubmissionFile. A second write
 * replaces the first and leaves no other file in the folder. A write that fails, and a writer
 * dropped before Finish, leave the earlier content in place. Until Finish is called the old bytes
 * are still what a reader sees. A file standing where the folder should be makes the writer fail
 * with the message MakeDirectories gives. An empty folder writes into the data directory itself.
 */
#include "elda/submission_file.h"

#include <gtest/gtest.h>

#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"

namespace elda {
namespace {

using testing_support::TempDataDir;

TEST(SubmissionFileTest, CreatesTheFolderAndReplacesTheFile) {
  TempDataDir dir;
  ASSERT_TRUE(WriteSubmissionFile(dir.fs(), kEldaFolder, "ACME-20200303.mBGM", "alt"));
  ASSERT_TRUE(WriteSubmissionFile(dir.fs(), kEldaFolder, "ACME-20200303.mBGM", "00\r\n99"));
  EXPECT_EQ(dir.Read("ELDA/ACME-20200303.mBGM"), "00\r\n99");
  // Listing the folder shows that no temporary file was left beside the replaced one.
  EXPECT_EQ(dir.fs().List("ELDA"), std::vector<std::string>{"ACME-20200303.mBGM"});
}

TEST(SubmissionFileTest, AFailedWriteKeepsTheEarlierFile) {
  TempDataDir dir;
  dir.Write("XML/ACME_KommSt2020.XML", "<alt/>");
  testing_support::ReplaceFailingFileSystem failing(dir.path());
  // The write goes through `failing`, but the file is read back through `dir`, so what is checked
  // is what is really on disk.
  const auto status = WriteSubmissionFile(failing, kXmlFolder, "ACME_KommSt2020.XML", "<neu/>");
  ASSERT_FALSE(status);
  EXPECT_EQ(dir.Read("XML/ACME_KommSt2020.XML"), "<alt/>");
  EXPECT_EQ(dir.fs().List("XML"), std::vector<std::string>{"ACME_KommSt2020.XML"});
}

TEST(SubmissionFileTest, APieceByPieceFileReplacesTheEarlierOneWhenFinished) {
  TempDataDir dir;
  dir.Write("ELDA/ACME.LF", "alt");
  {
    // This writer is destroyed without Finish, so "alt" must survive.
    auto abandoned = OpenSubmissionFile(dir.fs(), kEldaFolder, "ACME.LF");
    ASSERT_TRUE(abandoned->Write("00\r\n"));
  }
  EXPECT_EQ(dir.Read("ELDA/ACME.LF"), "alt");
  auto writer = OpenSubmissionFile(dir.fs(), kEldaFolder, "ACME.LF");
  ASSERT_TRUE(writer->Write("00\r\n"));
  ASSERT_TRUE(writer->Write("99"));
  // After two successful writes the old content is still in place; only Finish replaces it.
  EXPECT_EQ(dir.Read("ELDA/ACME.LF"), "alt");
  ASSERT_TRUE(writer->Finish());
  EXPECT_EQ(dir.Read("ELDA/ACME.LF"), "00\r\n99");
  EXPECT_EQ(dir.fs().List("ELDA"), std::vector<std::string>{"ACME.LF"});
}

TEST(SubmissionFileTest, AFolderThatCannotBeMadeFailsTheWriter) {
  TempDataDir dir;
  // A regular file named "ELDA" makes creating the folder fail.
  dir.Write("ELDA", "a file in the folder's place");
  auto writer = OpenSubmissionFile(dir.fs(), kEldaFolder, "ACME.LF");
  EXPECT_FALSE(writer->Write("00"));
  const auto finished = writer->Finish();
  ASSERT_FALSE(finished);
  // A new MakeDirectories call on the same path gives the expected message. Comparing against it
  // shows the writer returns that status unchanged.
  EXPECT_EQ(finished.message(), dir.fs().MakeDirectories(kEldaFolder).message());
  EXPECT_EQ(dir.Read("ELDA"), "a file in the folder's place");
}

TEST(SubmissionFileTest, EmptyFolderIsTheDataDirectory) {
  TempDataDir dir;
  ASSERT_TRUE(WriteSubmissionFile(dir.fs(), "", "PaketNr.dat", "1"));
  ASSERT_TRUE(WriteSubmissionFile(dir.fs(), "", "PaketNr.dat", "2"));
  EXPECT_EQ(dir.Read("PaketNr.dat"), "2");
  EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"PaketNr.dat"});
}

}  // namespace
}  // namespace elda
