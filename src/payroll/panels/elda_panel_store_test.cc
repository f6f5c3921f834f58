#include "payroll/panels/elda_panel_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <gtest/gtest.h>

#include "testing/failing_file_system.h"
#include "testing/temp_data_dir.h"

namespace payroll {
namespace {

std::vector<std::string> ResetValues() {
  std::vector<std::string> values;
  for (const EldaStoreField& f : EldaStoreFields()) values.emplace_back(f.reset_text);
  return values;
}

TEST(EldaPanelStoreTest, ResetPanelLine) {
  EXPECT_EQ(EncodeEldaPanelLine(ResetValues()),
            "0;;;;;AUT;;;;;;;;;;0;;0;0;;;0;;A;;;;;;;;;;;;0;;;;;;0;");
}

TEST(EldaPanelStoreTest, ReaderTakesOneRecord) {
  const std::string full = EncodeEldaPanelLine(ResetValues());
  struct Case {
    std::string text;
    std::size_t field;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"1;01.02.2020;", 0, "1"},
      {"1;01.02.2020;", 1, "01.02.2020"},
      {"1;01.02.2020;", 2, std::nullopt},  // not reached: left as it was
      {"1;01.02.2020;\r\n", 2, std::nullopt},
      {"1;;x", 1, ""},
      {"1;;x", 2, "x"},
      // A line end after the last field starts no second record: the
      // test-data mark stays.
      {"1" + full.substr(1) + "\r\n", 0, "1"},
      {"1" + full.substr(1) + "\n", 0, "1"},
      {"1" + full.substr(1) + "\r\n", 5, "AUT"},
      {"1" + full.substr(1) + "0;x;", 0, "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DecodeEldaPanelLine(c.text)[c.field], c.value) << c.text;
  }
}

// A ";" or a line break in a text would shift every later value on reload.
TEST(EldaPanelStoreTest, TextsAreCleanedAndTheRestReadsBackInPlace) {
  testing_support::TempDataDir dir;
  std::vector<std::string> values = ResetValues();
  values[0] = "1";
  values[28] = "Kündigung; einvernehmlich";
  values[25] = "Wien\r\n1010";
  values[40] = "31.05.2020";
  ASSERT_TRUE(WriteEldaPanelStore(dir.fs(), "ACME_EldaVM_7.DAT", values));
  const std::string line = dir.Read("ACME_EldaVM_7.DAT");
  EXPECT_EQ(std::count(line.begin(), line.end(), ';'), 42);
  dir.Write("ACME_EldaVM_7.DAT", line + "\r\n");
  const auto read = ReadEldaPanelStoreFile(dir.fs(), "ACME_EldaVM_7.DAT");
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read->has_value());
  std::vector<std::string> expected = values;
  expected[28] = "Kündigung, einvernehmlich";
  expected[25] = "Wien  1010";
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ((**read)[i], expected[i]) << i;
}

TEST(EldaPanelStoreTest, NameOnlyFromAValidNumber) {
  EXPECT_EQ(ValidPersNr("7"), 7);
  EXPECT_EQ(ValidPersNr(""), std::nullopt);
  EXPECT_EQ(ValidPersNr("0"), std::nullopt);
  EXPECT_EQ(ValidPersNr("../7"), std::nullopt);
  EXPECT_EQ(ValidPersNr("7/x"), std::nullopt);
  EXPECT_EQ(EldaPanelStoreName("ACME", 7), "ACME_EldaVM_7.DAT");
}

TEST(EldaPanelStoreTest, FileIsWindows1252AndReadsBack) {
  testing_support::TempDataDir dir;
  std::vector<std::string> values = ResetValues();
  values[28] = "Lösung";
  ASSERT_TRUE(WriteEldaPanelStore(dir.fs(), "ACME_EldaVM_7.DAT", values));
  EXPECT_NE(dir.Read("ACME_EldaVM_7.DAT").find("L\xF6sung;"), std::string::npos);
  const auto read = ReadEldaPanelStoreFile(dir.fs(), "acme_eldavm_7.dat");
  ASSERT_TRUE(read.ok());
  ASSERT_TRUE(read->has_value());
  EXPECT_EQ((**read)[28], "Lösung");
  const auto missing = ReadEldaPanelStoreFile(dir.fs(), "ACME_EldaVM_8.DAT");
  ASSERT_TRUE(missing.ok());
  EXPECT_FALSE(missing->has_value());
}

// A full disk or a read-only store is no lost connection: the failure is
// told as what it is, naming the file, and the old store stays. A failed
// read names the file and the cause as well.
TEST(EldaPanelStoreTest, FailuresSayTheirReason) {
  const std::string name = EldaPanelStoreName("ACME", 7);
  testing_support::TempDataDir dir;
  ASSERT_TRUE(WriteEldaPanelStore(dir.fs(), name, ResetValues()));
  const std::string old = dir.Read(name);
  // The first step: the write of the new store.
  testing_support::FailingFileSystem write_fails(dir.path(), 1);
  EXPECT_EQ(WriteEldaPanelStore(write_fails, name, ResetValues()).message(),
            platform::FileErrorText(platform::FileStep::kWrite, name, ENOSPC));
  // The look for the store and its read.
  for (const int fail_at : {1, 2}) {
    testing_support::FileFailingFileSystem read_fails(dir.path());
    read_fails.ArmReads(name, EIO, fail_at);
    EXPECT_EQ(ReadEldaPanelStoreFile(read_fails, name).message(),
              std::string(kEldaStoreReadFailedText) + "\n" +
                  platform::FileErrorText(platform::FileStep::kRead, name, EIO))
        << "read " << fail_at;
  }
  ::chmod((dir.path() / name).c_str(), 0444);
  EXPECT_EQ(WriteEldaPanelStore(dir.fs(), name, ResetValues()).message(),
            platform::FileAccessText(name, {platform::Availability::kReadOnly}));
  EXPECT_EQ(dir.Read(name), old);
}

// A link in place of the store is no lost connection: the message names
// the file as a link, and the file the link points to stays as it was.
TEST(EldaPanelStoreTest, LinkInPlaceOfTheStoreIsNamedAsSuch) {
  testing_support::TempDataDir dir;
  testing_support::TempDataDir outside;
  outside.Write("notizen.txt", "fremd");
  std::filesystem::create_symlink(outside.path() / "notizen.txt", dir.path() / "DEMO_EldaVM_1.DAT");
  const std::string name = EldaPanelStoreName("DEMO", 1);
  EXPECT_EQ(WriteEldaPanelStore(dir.fs(), name, ResetValues()).message(),
            "Die Datei \"DEMO_EldaVM_1.DAT\" ist eine Verknüpfung und wird nicht verwendet.");
  EXPECT_EQ(outside.Read("notizen.txt"), "fremd");
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / name));
}

}  // namespace
}  // namespace payroll
