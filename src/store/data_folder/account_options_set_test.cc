#include "store/data_folder/account_options_set.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/file_errors.h"
#include "platform/files/temporary_files.h"
#include "store/data_folder/account_set_files.h"
#include "testing/failing_file_system.h"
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

// The set as a reader finds it, as the window shows it.
AccountOptionsSet StoredSet(const platform::FileSystem& fs) {
  AccountOptionsSet set;
  auto files = ReadAccountSetFiles(fs);
  EXPECT_TRUE(files) << files.message();
  if (!files) return set;
  set.accounts = AccountFieldsOf((*files)[kAccountSetIniIndex].bytes.value_or(""));
  for (int i = 0; i < kAccountNoteCount; ++i) {
    set.notes[i] = AccountNoteLinesOf((*files)[i].bytes.value_or(""));
  }
  return set;
}

// Fails the atomic writes whose numbers (from 1) are given, with the
// platform's message for the file it was given.
class FailingFileSystem : public platform::LocalFileSystem {
 public:
  FailingFileSystem(std::filesystem::path root, std::vector<int> fail_writes)
      : LocalFileSystem(std::move(root)), fail_writes_(std::move(fail_writes)) {}

  platform::Status WriteAtomic(const std::string& name, const std::string& bytes) override {
    ++writes_;
    for (const int n : fail_writes_) {
      if (n == writes_) {
        return platform::Status::Error("E/A-Fehler 30 bei Datei \"" + name +
                                       "\": schreibgeschützt");
      }
    }
    return LocalFileSystem::WriteAtomic(name, bytes);
  }

 private:
  std::vector<int> fail_writes_;
  int writes_ = 0;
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

  EXPECT_EQ(StoredSet(dir.fs()), SampleSet());
}

TEST(AccountOptionsSetTest, FilesOfAnotherSpellingAreReadAndReplacedUnderTheirOwnNames) {
  TempDataDir dir;
  dir.Write("k_vodrix.INI", "[Fremd]\r\nx=1\r\n[K_VODRIX]\r\nEdit1=1111\r\nedit22=bleibt\r\n");
  dir.Write("K_LDDK.TXT", "alt\nzweite");
  const AccountOptionsSet stored = StoredSet(dir.fs());
  EXPECT_EQ(stored.accounts[0], "1111");
  EXPECT_EQ(stored.notes[0], (std::vector<std::string>{"alt", "zweite"}));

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
  auto files = ReadAccountSetFiles(dir.fs());
  ASSERT_TRUE(files);
  EXPECT_EQ(*files, AccountSetFiles{});
  EXPECT_EQ(StoredSet(dir.fs()), AccountOptionsSet{});
}

const std::vector<std::pair<std::string, std::string>> kOldFiles = {
    {"K_LDDK.txt", "alt 1\r\n"},
    {"K_LG.txt", "alt 2\r\n"},
    {"K_BN.txt", "alt 3\r\n"},
    {"K_Vodrix.ini", "[Fremd]\r\na=b\r\n[K_Vodrix]\r\nedit1=4711\r\n"}};

// A file that cannot be written after others were replaced: those are put
// back, and the failure names the file.
TEST(AccountOptionsSetTest, AFailedWriteLeavesEveryOldFileAsItWas) {
  for (int fail_write = 1; fail_write <= 4; ++fail_write) {
    const std::string file = kOldFiles[fail_write - 1].first;
    SCOPED_TRACE(file);
    TempDataDir dir;
    for (const auto& [name, bytes] : kOldFiles) dir.Write(name, bytes);
    FailingFileSystem failing(dir.path(), {fail_write});
    const platform::Status saved = SaveAccountOptionsSet(failing, SampleSet());
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.message(), "E/A-Fehler 30 bei Datei \"" + file + "\": schreibgeschützt");
    for (const auto& [name, bytes] : kOldFiles) EXPECT_EQ(dir.Read(name), bytes) << name;
    EXPECT_EQ(dir.fs().List("").size(), kOldFiles.size()) << "no record, marker or temporary";
  }
}

// The second file cannot be written, nor the first put back: the record
// stays, so that readers keep the old set whole, and the next save puts
// it back before it writes its own.
TEST(AccountOptionsSetTest, WhatCannotBePutBackIsPutBackByTheNextSave) {
  TempDataDir dir;
  for (const auto& [name, bytes] : kOldFiles) dir.Write(name, bytes);
  const AccountOptionsSet old = StoredSet(dir.fs());
  FailingFileSystem failing(dir.path(), {2, 3});
  EXPECT_FALSE(SaveAccountOptionsSet(failing, SampleSet()).ok());
  EXPECT_EQ(dir.Read("K_LDDK.txt"), "  3680 Finanzamt\r\n\r\n  6600 Kommunalsteuer\r\n");
  EXPECT_TRUE(dir.Exists(kAccountSetRecord));
  EXPECT_EQ(StoredSet(dir.fs()), old);

  AccountOptionsSet next = old;
  next.accounts[1] = "3680";
  ASSERT_TRUE(SaveAccountOptionsSet(dir.fs(), next));
  EXPECT_EQ(StoredSet(dir.fs()), next);
  EXPECT_EQ(dir.Read("K_LDDK.txt"), "alt 1\r\n");
  EXPECT_EQ(dir.fs().List("").size(), kOldFiles.size());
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
  auto files = ReadAccountSetFiles(unreadable);
  ASSERT_TRUE(files);
  EXPECT_EQ((*files)[kAccountSetIniIndex].failure, "nicht lesbar");
  EXPECT_EQ(SaveAccountOptionsSet(unreadable, SampleSet()).message(), "nicht lesbar");
  EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{"K_Vodrix.ini"});
}

// A window loaded the stored set and changed some of it; another program
// saved meanwhile. The window's save writes what it changed over the
// other's save, and refuses where both changed one thing differently.
TEST(AccountOptionsSetTest, AWindowsSaveKeepsWhatAnotherProgramSavedMeanwhile) {
  using Change = std::function<void(AccountOptionsSet&)>;
  const auto account = [](int number, const char* value) -> Change {
    return [=](AccountOptionsSet& set) { set.accounts[number - 1] = value; };
  };
  const auto note = [](AccountNote which, const char* line) -> Change {
    return [=](AccountOptionsSet& set) { set.notes[static_cast<int>(which)] = {line}; };
  };
  const Change nothing = [](AccountOptionsSet&) {};
  const struct {
    const char* name;
    Change other;
    Change window;
    bool refused;
  } cases[] = {
      {"nobody else saved", nothing, account(1, "6611"), false},
      {"other accounts", account(9, "6010"), account(1, "6611"), false},
      {"the same account to the same value", account(1, "6611"), account(1, "6611"), false},
      {"the same account to another value", account(1, "6612"), account(1, "6611"), true},
      {"other notes", note(AccountNote::kBookingList, "B"), note(AccountNote::kMonthlyTax, "A"),
       false},
      {"the same note", note(AccountNote::kMonthlyTax, "B"), note(AccountNote::kMonthlyTax, "A"),
       true},
      {"an account and a note", note(AccountNote::kContributions, "B"), account(21, "3601"), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDataDir dir;
    dir.Write("K_Vodrix.ini", "[Fremd]\r\na=b\r\n");
    ASSERT_TRUE(SaveAccountOptionsSet(dir.fs(), SampleSet()));
    const AccountOptionsSet loaded = StoredSet(dir.fs());
    AccountOptionsSet other = loaded;
    c.other(other);
    ASSERT_TRUE(SaveAccountOptionsSet(dir.fs(), other));
    const std::string other_ini = dir.Read("K_Vodrix.ini");
    AccountOptionsSet edited = loaded;
    c.window(edited);

    auto saved = SaveAccountOptionsChanges(dir.fs(), loaded, edited);
    if (c.refused) {
      EXPECT_EQ(saved.message(), kAccountOptionsSavedMeanwhileText);
      EXPECT_EQ(StoredSet(dir.fs()), other);
      EXPECT_EQ(dir.Read("K_Vodrix.ini"), other_ini);
    } else {
      AccountOptionsSet both = other;
      c.window(both);
      ASSERT_TRUE(saved) << saved.message();
      EXPECT_EQ(*saved, both);
      EXPECT_EQ(StoredSet(dir.fs()), both);
      EXPECT_EQ(dir.Read("K_Vodrix.ini").rfind("[Fremd]\r\na=b\r\n", 0), 0u);
    }
    EXPECT_EQ(dir.fs().List("").size(), 4u) << "no record, marker or temporary";
  }
}

// A record cut short by a crash, or damaged, reads as none: the save that
// wrote it had not touched a file yet.
TEST(AccountOptionsSetTest, OnlyAWholeRecordCounts) {
  AccountSetFiles files;
  files[0].bytes = "alt 1\r\n";
  files[2].bytes = "";
  files[kAccountSetIniIndex].bytes = "[K_Vodrix]\r\nedit1=4711\r\n";
  const std::string record = EncodeAccountSetRecord(files);
  EXPECT_EQ(DecodeAccountSetRecord(record), files);
  for (std::size_t size = 0; size < record.size(); ++size) {
    EXPECT_FALSE(DecodeAccountSetRecord(record.substr(0, size))) << size;
  }
  for (std::size_t at = 0; at < record.size(); ++at) {
    std::string damaged = record;
    damaged[at] ^= 0x20;
    EXPECT_FALSE(DecodeAccountSetRecord(damaged)) << at;
  }
}

// While another save holds the marker longer than any save takes, a save
// says so and writes nothing; a marker whose save did not end is not
// waited for, and the refusal names the release: at once for one with its
// text, after asking to try again for an empty one, whose maker may still
// be making it.
TEST(AccountOptionsSetTest, ASaveWaitsForAnotherOnlyAsLongAsASaveTakes) {
  TempDataDir dir;
  {
    auto held = dir.fs().CreateLocked(kAccountOptionsMarker);
    ASSERT_TRUE(held);
    EXPECT_EQ(SaveAccountOptionsSet(dir.fs(), SampleSet()).message(), kAccountSetBeingSavedText);
    EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{kAccountOptionsMarker});
  }
  EXPECT_EQ(SaveAccountOptionsSet(dir.fs(), SampleSet()).message(),
            "Die Daten sind durch die leere Sperrdatei \"K_Vodrix.SKT\" gesperrt: Ein anderes "
            "Programm legt sie gerade an, oder ein beendetes Programm hat sie zurückgelassen. "
            "Bitte versuchen Sie es gleich noch einmal. Wenn diese Meldung bleibt, wählen Sie "
            "bitte im Hauptmenü der Lohnverrechnung: \"Extras / Lohndaten freigeben\".");
  dir.Write(kAccountOptionsMarker, "Kontierung speichern");
  EXPECT_EQ(SaveAccountOptionsSet(dir.fs(), SampleSet()).message(), kAccountSetLeftText);
  EXPECT_EQ(dir.fs().List(""), std::vector<std::string>{kAccountOptionsMarker});
}

// A save killed while it replaced the files left its record, the first
// file replaced and a temporary of the second: readers take the old set
// from the record, and the next save puts it back, removes the temporary
// and writes its own.
TEST(AccountOptionsSetTest, AKilledSaveLeavesTheOldSetUntilTheNextSavePutsItBack) {
  TempDataDir dir;
  for (const auto& [name, bytes] : kOldFiles) dir.Write(name, bytes);
  auto files = ReadAccountSetFiles(dir.fs());
  ASSERT_TRUE(files);
  const AccountOptionsSet old = StoredSet(dir.fs());
  dir.Write(kAccountSetRecord, EncodeAccountSetRecord(*files));
  dir.Write("K_LDDK.txt", "neu\r\n");
  const std::string killed_temporary =
      "K_LG.txt.~999999~" + platform::ThisHost() + "~0123456789abcdef.tmp";
  dir.Write(killed_temporary, "neu\r\n");
  EXPECT_EQ(StoredSet(dir.fs()), old);

  ASSERT_TRUE(SaveAccountOptionsSet(dir.fs(), SampleSet()));
  EXPECT_EQ(StoredSet(dir.fs()), SampleSet());
  EXPECT_EQ(dir.fs().List(""),
            (std::vector<std::string>{"K_BN.txt", "K_LDDK.txt", "K_LG.txt", "K_Vodrix.ini"}));
  EXPECT_EQ(dir.Read("K_Vodrix.ini").rfind("[Fremd]\r\na=b\r\n", 0), 0u)
      << "the INI file's other sections come from the old set";
}

// A killed save's record is settled by the next save and read around by a
// reader, whose looks at the record or at a file the record says was
// missing may fail: the set is put back whole, or read as the record holds
// it, or the failure names the file and the cause (never another program
// at work). The record is never dropped with the set half put back.
TEST(AccountOptionsSetTest, AFailedLookBesideAKilledSaveKeepsItsRecord) {
  // The old set lacks "K_BN.txt", which the killed save had made.
  const std::vector<std::pair<std::string, std::string>> old_files = {kOldFiles[0], kOldFiles[1],
                                                                      kOldFiles[3]};
  const auto prepare = [&](TempDataDir& dir) {
    for (const auto& [name, bytes] : old_files) dir.Write(name, bytes);
    auto files = ReadAccountSetFiles(dir.fs());
    ASSERT_TRUE(files);
    dir.Write(kAccountSetRecord, EncodeAccountSetRecord(*files));
    dir.Write("K_LDDK.txt", "neu\r\n");
    dir.Write("K_BN.txt", "neu\r\n");
  };
  std::string old_set;
  {
    TempDataDir dir;
    for (const auto& [name, bytes] : old_files) dir.Write(name, bytes);
    auto files = ReadAccountSetFiles(dir.fs());
    ASSERT_TRUE(files);
    old_set = EncodeAccountSetRecord(*files);
  }
  for (const std::string armed : {kAccountSetRecord, "K_BN.txt"}) {
    // A reader, with each of its reads failing once, or all of them.
    const auto read = [&](int fail_at, bool lasting, int* reads) {
      TempDataDir dir;
      prepare(dir);
      testing_support::LookFailingFileSystem fs(dir.path());
      if (lasting) {
        fs.Arm(armed, EIO, fail_at, true);
      } else {
        fs.ArmReads(armed, EIO, fail_at);
      }
      auto files = ReadAccountSetFiles(fs);
      *reads = fs.steps();
      return files;
    };
    int reader_reads = 0;
    ASSERT_TRUE(read(std::numeric_limits<int>::max(), false, &reader_reads));
    for (int fail_at = 0; fail_at <= reader_reads; ++fail_at) {
      // 0: every read from the first on.
      SCOPED_TRACE(armed + (fail_at == 0 ? ", every read" : ", read " + std::to_string(fail_at)));
      int unused = 0;
      const auto files = read(std::max(fail_at, 1), fail_at == 0, &unused);
      if (files) {
        EXPECT_EQ(EncodeAccountSetRecord(*files), old_set);
      } else {
        EXPECT_NE(files.message().find("\"" + armed), std::string::npos) << files.message();
      }
    }
    const auto run = [&](TempDataDir& dir, int err, int fail_at, int* reads) {
      prepare(dir);
      testing_support::LookFailingFileSystem fs(dir.path());
      fs.ArmReads(armed, err, fail_at);
      const platform::Status settled = SettleAccountSet(fs);
      *reads = fs.steps();
      return settled;
    };
    int reads = 0;
    {
      TempDataDir clean;
      ASSERT_TRUE(run(clean, EIO, std::numeric_limits<int>::max(), &reads));
      ASSERT_GT(reads, 0) << armed;
    }
    for (const int err : {EIO, EACCES}) {
      for (int fail_at = 1; fail_at <= reads; ++fail_at) {
        SCOPED_TRACE(armed + ", read " + std::to_string(fail_at) + ": " +
                     platform::OsErrorReason(err));
        TempDataDir dir;
        int unused = 0;
        const platform::Status settled = run(dir, err, fail_at, &unused);
        if (settled) {
          std::vector<std::string> names;
          for (const auto& [name, bytes] : old_files) {
            names.push_back(name);
            EXPECT_EQ(dir.Read(name), bytes) << name;
          }
          EXPECT_EQ(dir.fs().List(""),
                    (std::vector<std::string>{"K_LDDK.txt", "K_LG.txt", "K_Vodrix.ini"}));
        } else {
          EXPECT_NE(settled.message().find("\"" + armed), std::string::npos) << settled.message();
          EXPECT_NE(settled.message().find(platform::OsErrorReason(err)), std::string::npos)
              << settled.message();
          EXPECT_TRUE(dir.Exists(kAccountSetRecord));
        }
      }
    }
  }
}

}  // namespace
}  // namespace store
