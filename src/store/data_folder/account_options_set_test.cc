#include "store/data_folder/account_options_set.h"

#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::TempDataDir;

AccountOptionsSet SampleSet() {
  AccountOptionsSet set;
  set.accounts[0] = "6610";
  set.accounts[12] = "Käse";
  set.accounts[15] = "123456";  // longer values that stood in the file stay whole
  set.notes[0] = {"  3680 Finanzamt", "", "  6600 Kommunalsteuer"};
  set.notes[1] = {"  6000 Löhne"};
  return set;
}

std::string SampleIni() {
  std::string ini = "[K_Vodrix]\r\n";
  for (int i = 1; i <= kAccountFieldCount; ++i) {
    const char* value = i == 1 ? "6610" : i == 13 ? "K\xE4se" : i == 16 ? "123456" : "";
    ini += "edit" + std::to_string(i) + "=" + value + "\r\n";
  }
  return ini;
}

// Fails the nth atomic write, or the nth rename, with the platform's
// message for the file it was given.
class FailingFileSystem : public platform::LocalFileSystem {
 public:
  FailingFileSystem(std::filesystem::path root, int fail_write, int fail_rename)
      : LocalFileSystem(std::move(root)), fail_write_(fail_write), fail_rename_(fail_rename) {}

  platform::Status WriteAtomic(const std::string& name, const std::string& bytes) override {
    if (++writes_ == fail_write_) return Refused(name);
    return LocalFileSystem::WriteAtomic(name, bytes);
  }
  platform::Status Rename(const std::string& from, const std::string& to) override {
    if (++renames_ == fail_rename_) return Refused(from);
    return LocalFileSystem::Rename(from, to);
  }

 private:
  static platform::Status Refused(const std::string& name) {
    return platform::Status::Error("E/A-Fehler 30 bei Datei \"" + name + "\": schreibgeschützt");
  }
  int fail_write_, fail_rename_;
  int writes_ = 0, renames_ = 0;
};

TEST(AccountOptionsSetTest, SavedSetIsReadBackAndStandsAsWindows1252WithCrLf) {
  TempDataDir dir;
  ASSERT_TRUE(SaveAccountOptionsSet(dir.fs(), SampleSet()));
  EXPECT_EQ(dir.Read("K_Vodrix.ini"), SampleIni());
  EXPECT_EQ(dir.Read("K_LDDK.txt"), "  3680 Finanzamt\r\n\r\n  6600 Kommunalsteuer\r\n");
  EXPECT_EQ(dir.Read("K_LG.txt"), "  6000 L\xF6hne\r\n");
  EXPECT_EQ(dir.Read("K_BN.txt"), "");
  EXPECT_EQ(dir.fs().List(""),
            (std::vector<std::string>{"K_BN.txt", "K_LDDK.txt", "K_LG.txt", "K_Vodrix.ini"}));

  auto fields = ReadAccountFields(dir.fs());
  ASSERT_TRUE(fields);
  EXPECT_EQ(*fields, SampleSet().accounts);
  for (AccountNote note :
       {AccountNote::kMonthlyTax, AccountNote::kBookingList, AccountNote::kContributions}) {
    auto lines = ReadAccountNoteLines(dir.fs(), note);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, SampleSet().notes[static_cast<int>(note)]) << AccountNoteFileName(note);
  }
}

TEST(AccountOptionsSetTest, FilesOfAnotherSpellingAreReadAndReplacedUnderTheirOwnNames) {
  TempDataDir dir;
  dir.Write("k_vodrix.INI", "[Fremd]\r\nx=1\r\n[K_VODRIX]\r\nEdit1=1111\r\nedit22=bleibt\r\n");
  dir.Write("K_LDDK.TXT", "alt\nzweite");
  auto fields = ReadAccountFields(dir.fs());
  ASSERT_TRUE(fields);
  EXPECT_EQ((*fields)[0], "1111");
  EXPECT_EQ(*ReadAccountNoteLines(dir.fs(), AccountNote::kMonthlyTax),
            (std::vector<std::string>{"alt", "zweite"}));

  AccountOptionsSet set;
  set.accounts[1] = "3680";
  ASSERT_TRUE(SaveAccountOptionsSet(dir.fs(), set));
  EXPECT_EQ(dir.fs().List(""),
            (std::vector<std::string>{"K_BN.txt", "K_LDDK.TXT", "K_LG.txt", "k_vodrix.INI"}));
  std::string ini = "[Fremd]\r\nx=1\r\n[K_VODRIX]\r\nedit1=\r\nedit22=bleibt\r\nedit2=3680\r\n";
  for (int i = 3; i <= kAccountFieldCount; ++i) ini += "edit" + std::to_string(i) + "=\r\n";
  EXPECT_EQ(dir.Read("k_vodrix.INI"), ini);
  EXPECT_EQ(dir.Read("K_LDDK.TXT"), "");
}

TEST(AccountOptionsSetTest, MissingFilesGiveAnEmptySet) {
  TempDataDir dir;
  auto fields = ReadAccountFields(dir.fs());
  ASSERT_TRUE(fields);
  EXPECT_EQ(*fields, AccountFields{});
  auto lines = ReadAccountNoteLines(dir.fs(), AccountNote::kBookingList);
  ASSERT_TRUE(lines);
  EXPECT_TRUE(lines->empty());
}

TEST(AccountOptionsSetTest, AFailedWriteOrRenameLeavesEveryOldFileAsItWas) {
  const std::vector<std::pair<std::string, std::string>> old = {
      {"K_LDDK.txt", "alt 1\r\n"},
      {"K_LG.txt", "alt 2\r\n"},
      {"K_BN.txt", "alt 3\r\n"},
      {"K_Vodrix.ini", "[Fremd]\r\na=b\r\n[K_Vodrix]\r\nedit1=4711\r\n"}};
  const struct {
    int fail_write;
    int fail_rename;
    const char* file;  // named in the message
  } cases[] = {{1, 0, "K_LDDK.txt"},
               {2, 0, "K_LG.txt"},
               {3, 0, "K_BN.txt"},
               {4, 0, "K_Vodrix.ini"},
               {0, 1, "K_LDDK.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TempDataDir dir;
    for (const auto& [name, bytes] : old) dir.Write(name, bytes);
    FailingFileSystem failing(dir.path(), c.fail_write, c.fail_rename);
    const platform::Status saved = SaveAccountOptionsSet(failing, SampleSet());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.message(),
              "E/A-Fehler 30 bei Datei \"" + std::string(c.file) + "\": schreibgeschützt");
    for (const auto& [name, bytes] : old) EXPECT_EQ(dir.Read(name), bytes) << name;
    EXPECT_EQ(dir.fs().List("").size(), old.size()) << "no staged copy is left";
  }
}

// A file of the set that another writer would not touch (read-only, held
// by another program, no regular file) stops the save before anything is
// staged: its message, and every file as it was.
TEST(AccountOptionsSetTest, AnUnavailableFileOfTheSetStopsTheSaveBeforeAnythingIsReplaced) {
  using platform::Availability;
  const std::vector<std::pair<std::string, std::string>> old = {
      {"K_LDDK.txt", "alt 1\r\n"}, {"K_BN.txt", "alt 3\r\n"}, {"K_Vodrix.ini", "[K_Vodrix]\r\n"}};
  const struct {
    const char* file;
    Availability kind;
  } cases[] = {
      {"K_Vodrix.ini", Availability::kReadOnly}, {"K_BN.txt", Availability::kReadOnly},
      {"K_Vodrix.ini", Availability::kHeld},     {"K_BN.txt", Availability::kHeld},
      {"K_BN.txt", Availability::kNotRegular},
  };
  for (const auto& c : cases) {
    TempDataDir dir;
    for (const auto& [name, bytes] : old) dir.Write(name, bytes);
    const std::string expected = platform::FileAccessText(c.file, {c.kind});
    SCOPED_TRACE(expected);
    const std::filesystem::path path = dir.path() / c.file;
    std::unique_ptr<testing_support::HeldFile> held;
    if (c.kind == Availability::kReadOnly) ::chmod(path.c_str(), 0444);
    if (c.kind == Availability::kHeld) {
      held = std::make_unique<testing_support::HeldFile>(dir.fs(), c.file);
    }
    if (c.kind == Availability::kNotRegular) {
      std::filesystem::remove(path);
      ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    }
    EXPECT_EQ(SaveAccountOptionsSet(dir.fs(), SampleSet()).message(), expected);
    for (const auto& [name, bytes] : old) {
      if (name != c.file || c.kind != Availability::kNotRegular) {
        EXPECT_EQ(dir.Read(name), bytes) << name;
      }
    }
    EXPECT_EQ(std::filesystem::is_fifo(path), c.kind == Availability::kNotRegular);
    EXPECT_FALSE(dir.Exists("K_LG.txt")) << "nothing is written";
    for (const std::string& name : dir.fs().List("")) EXPECT_FALSE(name.ends_with(".neu"));
  }
}

// The INI file stands but cannot be read.
class UnreadableIniFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;
  platform::Result<std::string> Read(const std::string& name) const override {
    if (name == kAccountIniFileName) return platform::Status::Error("nicht lesbar");
    return LocalFileSystem::Read(name);
  }
};

TEST(AccountOptionsSetTest, AnUnreadableIniFileIsNeitherShownEmptyNorOverwritten) {
  TempDataDir dir;
  dir.Write("K_Vodrix.ini", "[Fremd]\r\na=b\r\n");
  UnreadableIniFileSystem unreadable(dir.path());
  EXPECT_EQ(ReadAccountFields(unreadable).message(), "nicht lesbar");
  EXPECT_EQ(SaveAccountOptionsSet(unreadable, SampleSet()).message(), "nicht lesbar");
  EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"K_Vodrix.ini"});
}

}  // namespace
}  // namespace store
