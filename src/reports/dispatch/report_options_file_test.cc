/*
 * Tests the report options file against a temporary data folder. They check the exact bytes
 * written for the default options and that saving unchanged options writes nothing. They also
 * cover how thirteen, fourteen or fewer fields parse, that a failed look or read is reported
 * rather than taken for a missing file, and how the monthly levy file is named.
 */
#include "reports/dispatch/report_options_file.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files/file_errors.h"
#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

// Thirteen texts in struct order, since field 2 is not kept; the last, "0", is the levy exemption,
// so the file gets all 14 fields.
StoredReportOptions Defaults() {
  return {"3", "0,42", "1", "4", "0", "2", "0", "0,00", "0", "0,00", "0,00", "6", "0"};
}

// Field lengths 1+3+4+1+1+1+1+1+4+1+4+4+1+1 give 28 characters, plus 13 separators make 41;
// nothing follows the last field.
TEST(ReportOptionsFileTest, DefaultsGiveTheFortyOneCharactersWithoutLineEnd) {
  testing_support::TempDataDir dir;
  ASSERT_TRUE(SaveReportOptionsFile(dir.fs(), "DEMO", Defaults()));
  EXPECT_EQ(dir.Read("DEMODruOpt.dat"), "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0");
}

// Each "OK" saves the options; the same options again change no file, so
// they cost no flush, and changed ones are still written.
TEST(ReportOptionsFileTest, SavingTheSameOptionsAgainWritesNothing) {
  testing_support::TempDataDir dir;
  ASSERT_TRUE(SaveReportOptionsFile(dir.fs(), "DEMO", Defaults()));
  // This file system is set to fail at its first counted operation; because the stored bytes
  // already match, no write is tried, so the failure never fires.
  testing_support::FailingFileSystem failing(dir.path(), /*fail_at=*/1);
  EXPECT_TRUE(SaveReportOptionsFile(failing, "DEMO", Defaults()));
  EXPECT_FALSE(failing.failed());

  StoredReportOptions changed = Defaults();
  changed.municipal_rate = "2";
  // Changed options need a write, which fails here; the old bytes remain in the file because the
  // rewrite is atomic.
  EXPECT_FALSE(SaveReportOptionsFile(failing, "DEMO", changed));
  EXPECT_TRUE(failing.failed());
  EXPECT_EQ(dir.Read("DEMODruOpt.dat"), "3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0");
  ASSERT_TRUE(SaveReportOptionsFile(dir.fs(), "DEMO", changed));
  EXPECT_EQ(dir.Read("DEMODruOpt.dat"), "2;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;0");
}

TEST(ReportOptionsFileTest, ReadsThirteenOrFourteenFieldsAndNothingFromAnEmptyFile) {
  struct Case {
    const char* text;
    const char* address_lines;
    std::optional<std::string> exempt;
  };
  // A ";" after field 13 leaves no text, so there is no field 14; a fifteenth field is never read;
  // three fields leave the later ones empty.
  const Case cases[] = {
      {"3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;7", "6", "7"},
      {"3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6", "6", std::nullopt},
      {"3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;", "6", std::nullopt},
      {"3;4,5;0,42;1;4;0;2;0;0,00;0;0,00;0,00;6;7;8", "6", "7"},
      {"3;9,9;0,5", "", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto o = ParseReportOptions(c.text);
    ASSERT_TRUE(o) << c.text;
    EXPECT_EQ(o->municipal_rate, "3") << c.text;
    EXPECT_EQ(o->address_lines, c.address_lines) << c.text;
    EXPECT_EQ(o->levy_exempt, c.exempt) << c.text;
  }
  // Fields are placed by position: "9,9" lands in the unkept second slot, so "0,5" becomes the DZ
  // rate.
  EXPECT_EQ(ParseReportOptions("3;9,9;0,5")->dz_rate, "0,5");
  // An empty text means no stored options, not fourteen empty fields.
  EXPECT_FALSE(ParseReportOptions(""));
}

// A look for the stored options or a read of them that fails is told,
// naming the file: taken for no options, the defaults would be shown and
// saved over the stored ones at the next "OK".
TEST(ReportOptionsFileTest, AFailedLookOrReadIsToldNotTakenForNoOptions) {
  testing_support::TempDataDir dir;
  ASSERT_TRUE(SaveReportOptionsFile(dir.fs(), "DEMO", Defaults()));
  // Failing the first and then the second access of the file covers both the look and the read;
  // each must surface as the read error text naming the file.
  for (const int fail_at : {1, 2}) {
    testing_support::LookFailingFileSystem fs(dir.path());
    fs.ArmReads("DEMODruOpt.dat", EIO, fail_at);
    const auto loaded = LoadReportOptionsFile(fs, "DEMO");
    EXPECT_TRUE(fs.failed()) << "read " << fail_at;
    EXPECT_EQ(loaded.message(),
              platform::FileErrorText(platform::FileStep::kRead, "DEMODruOpt.dat", EIO))
        << "read " << fail_at;
  }
}

// "03" and "3" name the same file; "12" keeps both digits because only leading zeros are dropped.
TEST(ReportOptionsFileTest, LevyFileNamesTheMonthWithoutLeadingZero) {
  EXPECT_EQ(DgaReportOptionsFileName("ACME", "2020", "03"), "ACME20203DGADruOpt.dat");
  EXPECT_EQ(DgaReportOptionsFileName("ACME", "2020", "3"), "ACME20203DGADruOpt.dat");
  EXPECT_EQ(DgaReportOptionsFileName("ACME", "2020", "12"), "ACME202012DGADruOpt.dat");
  EXPECT_EQ(FormatMonthLevyOptions({"3", "4", "1", "2,5", "0"}), "3;4;1;2,5;0");
}

}  // namespace
}  // namespace reports
