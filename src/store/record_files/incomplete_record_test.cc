/*
 * Tests the finding and cutting of record files that end in part of a record against a temporary
 * data directory. The tests check which of the employer's files are found, how the copy is named
 * and the question worded, and that a cut keeps the whole records plus a copy of every byte. They
 * also check that a journal left beside the file ends rolled back and removed, and that nothing
 * changes when the copy's name is taken or the file grew since it was found.
 */
#include "store/record_files/incomplete_record.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "store/sharing/record_journal.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using ::testing::ElementsAre;
using testing_support::TempDataDir;

// The first six fields give the 20200305-080409 in the expected copy name below.
const platform::DateTime kNow{2020, 3, 5, 8, 4, 9, 0, 4};

TEST(IncompleteRecordTest, FindsTheEmployersRecordFilesThatEndInPartOfARecord) {
  TempDataDir dir;
  // Two whole records of 2420 bytes are a multiple of the record size, so this file is not found.
  dir.Write("ACME.PER", std::string(2 * 2420, 'p'));
  // A lowercase spelling is still found and reported as spelled on disk; 2236 + 100 bytes give one
  // whole record and 100 extra.
  dir.Write("acme.abr", std::string(2236 + 100, 'a'));
  dir.Write("ACME.DSP", std::string(252 / 2, 'd'));
  dir.Write("ACME.KIN", std::string(2420 + 1, 'k'));
  // Another employer's file is not looked at, whatever its length.
  dir.Write("OTHER.ABR", std::string(7, 'o'));
  const auto found = FindIncompleteRecordFiles(dir.fs(), "ACME");
  // They are found in the fixed order PER, ABR, ADR, DSP, KIN, STO, hence ABR, DSP, KIN here.
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].name, "acme.abr");
  EXPECT_EQ(found[0].whole_records(), 1u);
  EXPECT_EQ(found[0].extra_bytes(), 100u);
  EXPECT_EQ(found[1].name, "ACME.DSP");
  EXPECT_EQ(found[2].name, "ACME.KIN");
}

TEST(IncompleteRecordTest, CutKeepsACopyOfTheWholeFileFirst) {
  TempDataDir dir;
  const std::string whole = std::string(2236, 'a') + std::string(2236, 'b');
  // Two whole records and four extra bytes, so the question says 4 of 2236 bytes and 2 whole
  // records.
  dir.Write("ACME.ABR", whole + "halb");
  const auto found = FindIncompleteRecordFiles(dir.fs(), "ACME");
  ASSERT_EQ(found.size(), 1u);
  const std::string copy = WholeFileCopyName(found[0].name, kNow);
  EXPECT_EQ(copy, "ACME.ABR.20200305-080409.bak");
  EXPECT_EQ(CutIncompleteRecordQuestion(found[0], copy),
            "Die Datei \"ACME.ABR\" endet mit einem unvollständigen Datensatz (4 von 2236 Bytes), "
            "etwa nach einem Absturz oder einer abgebrochenen Kopie; sie kann so nicht bearbeitet "
            "werden. Soll der unvollständige Datensatz abgeschnitten werden? Die 2 vollständigen "
            "Datensätze bleiben erhalten; vorher wird die ganze Datei als "
            "\"ACME.ABR.20200305-080409.bak\" gespeichert.");

  // The records kept, in the number of their count.
  const struct {
    std::uint64_t size;
    const char* kept;
  } kCounts[] = {
      {100, "? Es bleibt kein vollständiger Datensatz übrig; vorher"},
      {2236 + 100, "? Der 1 vollständige Datensatz bleibt erhalten; vorher"},
  };
  // With 100 bytes no whole record is left, with 2336 one is; the wording follows that count.
  for (const auto& c : kCounts) {
    EXPECT_THAT(CutIncompleteRecordQuestion({"ACME.ABR", c.size, 2236}, copy),
                ::testing::HasSubstr(c.kept));
  }

  ASSERT_TRUE(CutIncompleteRecord(dir.fs(), found[0], copy));
  // The file keeps only the two whole records, while the copy holds every byte as found, the four
  // extra ones too.
  EXPECT_EQ(dir.Read("ACME.ABR"), whole);
  EXPECT_EQ(dir.Read(copy), whole + "halb");
  EXPECT_TRUE(FindIncompleteRecordFiles(dir.fs(), "ACME").empty());
}

// Nothing is changed when the copy's name is taken or the file changed
// since it was found.
TEST(IncompleteRecordTest, AJournalLeftBesideIsRolledBackIntoTheKeptRecords) {
  TempDataDir dir;
  const std::string old_record(2236, 'b');
  // The second record is all 'X', followed by four extra bytes.
  dir.Write("ACME.ABR", std::string(2236, 'a') + std::string(2236, 'X') + "halb");
  const platform::FileStamp stamp = *dir.fs().Stamp("ACME.ABR");
  // The journal names this file by the inode and size stamped just now and pairs the 'b' record
  // with the 'X' record now in the file.
  dir.Write("ACME.ABR.JNL", EncodeJournal({stamp.inode, stamp.size, 2236, 2236, old_record,
                                           std::string(2236, 'X')}));
  const auto found = FindIncompleteRecordFiles(dir.fs(), "ACME");
  ASSERT_EQ(found.size(), 1u);
  ASSERT_TRUE(CutIncompleteRecord(dir.fs(), found[0], "ACME.ABR.bak"));
  // After the cut the second record is the 'b' record from the journal, and the journal is gone.
  EXPECT_EQ(dir.Read("ACME.ABR"), std::string(2236, 'a') + old_record);
  EXPECT_FALSE(dir.Exists("ACME.ABR.JNL"));
}

TEST(IncompleteRecordTest, NeitherAnExistingFileNorANewerFileIsTouched) {
  TempDataDir dir;
  dir.Write("ACME.PER", std::string(2420, 'p') + "x");
  const auto found = FindIncompleteRecordFiles(dir.fs(), "ACME");
  ASSERT_EQ(found.size(), 1u);
  // A file already under the copy's name makes the cut fail and is left as it was.
  dir.Write("ACME.PER.bak", "schon da");
  EXPECT_FALSE(CutIncompleteRecord(dir.fs(), found[0], "ACME.PER.bak"));
  EXPECT_EQ(dir.Read("ACME.PER.bak"), "schon da");

  // The file grows by a byte after it was found, so its length no longer equals found[0].size.
  dir.Write("ACME.PER", std::string(2420, 'p') + "xy");
  EXPECT_EQ(CutIncompleteRecord(dir.fs(), found[0], "ACME.PER.neu").message(),
            "Die Datei \"ACME.PER\" wurde inzwischen verändert und wird nicht gekürzt.");
  EXPECT_EQ(dir.Read("ACME.PER"), std::string(2420, 'p') + "xy");
  // Neither a copy under the new name nor any other file was left behind.
  EXPECT_THAT(dir.fs().List(""), ElementsAre("ACME.PER", "ACME.PER.bak"));
}

}  // namespace
}  // namespace store
