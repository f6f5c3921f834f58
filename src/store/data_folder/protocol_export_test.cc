/*
 * Tests the CSV export on a temporary data folder. Entries are appended with a fixed clock, and
 * the clock is then moved to the export moment, so file names and date texts are known exactly.
 * The cases cover the exact bytes and the opened folder, a missing versus an empty protocol, names
 * that collide across dates and within one second, and looks that fail on the protocol or on an
 * export name.
 */
#include "store/data_folder/protocol_export.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files/file_errors.h"
#include "store/data_folder/protocol.h"
#include "store/data_folder/protocol_actions.h"
#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using Moment = platform::DateTime;

TEST(ProtocolExportTest, WritesTheFileByteForByteAndOpensItsFolder) {
  testing_support::TempDataDir dir;
  // The fields run year, month, day, hour, minute and second, as the name 20201109080400 and the
  // date text 5.3.2020 9:7:3 below bear out.
  platform::FixedClock clock(Moment{2020, 3, 5, 9, 7, 3});
  ASSERT_TRUE(AppendProtocolEntry(dir.fs(), clock, "ACME", ReportAction("Lohnkonto"), 1, 0, 0));
  clock.Set(Moment{2020, 3, 15, 14, 0, 5});
  ASSERT_TRUE(AppendProtocolEntry(dir.fs(), clock, "ACME", PurgeAction(2, 20190315), 0, 0, 0));
  platform::RecordingShellLauncher shell;
  clock.Set(Moment{2020, 11, 9, 8, 4, 0});
  ASSERT_TRUE(ExportProtocolCsv(dir.fs(), clock, shell, "ACME"));

  // The expected bytes are Windows-1252, so the umlauts of the purge text are the single bytes
  // \xE4 and \xF6. The record's date text stays unpadded, while the file name is padded.
  EXPECT_EQ(dir.Read("CSVBerichte/ACME_Protokoll20201109080400.csv"),
            "BenutzerID;Datum Uhrzeit;VorgangTyp;PersonalID;AbrechnungID\r\n"
            "1;5.3.2020 9:7:3;Bericht Lohnkonto;0;0\r\n"
            "0;15.3.2020 14:0:5;2 Eintr\xE4ge gel\xF6scht vor 20190315!;0;0\r\n");
  ASSERT_EQ(shell.calls().size(), 1u);
  EXPECT_TRUE(shell.calls()[0].open);
  // The shell gets the folder's full path under the data root, not the path of the file.
  EXPECT_EQ(shell.calls()[0].program, (dir.path() / "CSVBerichte").string());
}

TEST(ProtocolExportTest, EmptyProtocolGivesTheHeadingAndMissingOneNothing) {
  testing_support::TempDataDir dir;
  platform::FixedClock clock(Moment{2020, 3, 5, 9, 7, 3});
  platform::RecordingShellLauncher shell;
  ASSERT_TRUE(ExportProtocolCsv(dir.fs(), clock, shell, "ACME"));
  // Without a protocol file, no export folder is made and the shell is not called.
  EXPECT_FALSE(dir.fs().DirectoryExists("CSVBerichte"));
  EXPECT_TRUE(shell.calls().empty());

  // A zero-length protocol exists but holds no records, so the export holds only the heading line.
  dir.Write("ACME.DSP", "");
  ASSERT_TRUE(ExportProtocolCsv(dir.fs(), clock, shell, "ACME"));
  EXPECT_EQ(dir.Read("CSVBerichte/ACME_Protokoll20200305090703.csv"),
            "BenutzerID;Datum Uhrzeit;VorgangTyp;PersonalID;AbrechnungID\r\n");
}

TEST(ProtocolExportTest, NoExportReplacesAnother) {
  testing_support::TempDataDir dir;
  platform::FixedClock clock(Moment{2020, 1, 11, 9, 7, 3});
  ASSERT_TRUE(AppendProtocolEntry(dir.fs(), clock, "ACME", ReportAction("Lohnkonto"), 1, 0, 0));
  platform::RecordingShellLauncher shell;
  // Without zero padding 11 January and 1 November gave one name.
  ASSERT_TRUE(ExportProtocolCsv(dir.fs(), clock, shell, "ACME"));
  clock.Set(Moment{2020, 11, 1, 9, 7, 3});
  ASSERT_TRUE(ExportProtocolCsv(dir.fs(), clock, shell, "ACME"));
  // The clock has not moved, so this export finds the name taken and writes the "_2" copy.
  ASSERT_TRUE(ExportProtocolCsv(dir.fs(), clock, shell, "ACME"));  // the same second
  EXPECT_EQ(dir.fs().List("CSVBerichte"),
            (std::vector<std::string>{"ACME_Protokoll20200111090703.csv",
                                      "ACME_Protokoll20201101090703.csv",
                                      "ACME_Protokoll20201101090703_2.csv"}));
  EXPECT_EQ(shell.calls().size(), 3u);
}

// A look at the protocol or at an export's name that fails is named and
// exports nothing, never taken for a protocol without entries or a name
// still free.
TEST(ProtocolExportTest, AFailedLookIsNamedAndExportsNothing) {
  // Each name is armed in turn. The protocol's look fails before anything is loaded, and the first
  // export name's look fails after the protocol has been read.
  for (const char* file : {"ACME.DSP", "ACME_Protokoll20200305090703.csv"}) {
    for (const int err : {EIO, EACCES}) {
      testing_support::TempDataDir dir;
      platform::FixedClock clock(Moment{2020, 3, 5, 9, 7, 3});
      ASSERT_TRUE(AppendProtocolEntry(dir.fs(), clock, "ACME", ReportAction("Lohnkonto"), 1, 0, 0));
      platform::RecordingShellLauncher shell;
      testing_support::FileFailingFileSystem failing(dir.path());
      failing.ArmReads(file, err, 1);
      const platform::Status exported = ExportProtocolCsv(failing, clock, shell, "ACME");
      ASSERT_FALSE(exported.ok()) << file << " " << err;
      // The message must carry the system's reason for err, so the failure is named instead of
      // being taken for an empty protocol or a free name.
      EXPECT_NE(exported.message().find(platform::OsErrorReason(err)), std::string::npos)
          << exported.message();
      // Neither case may leave an export file or open the folder.
      EXPECT_TRUE(dir.fs().List("CSVBerichte").empty()) << file;
      EXPECT_TRUE(shell.calls().empty()) << file;
    }
  }
}

}  // namespace
}  // namespace store
