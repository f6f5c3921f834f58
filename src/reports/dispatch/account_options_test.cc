/*
 * Tests the choice between set and built-in accounts, using a temporary data directory and a
 * separate temporary program folder. Each test writes the full set with WriteSet. It then removes,
 * renames, locks or rewrites one part and checks availability, the loaded accounts or the printed
 * notes. UnreadableFileSystem lets a file pass the availability check and then fail on reading.
 * The last test writes the set's record by hand to show that accounts and notes come from one
 * state.
 */
#include "reports/dispatch/account_options.h"

#include <sys/stat.h>

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "store/data_folder/account_set_files.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using testing_support::TempDataDir;

const char* const kDataFiles[] = {"K_Vodrix.ini", "K_LG.txt", "K_LDDK.txt", "K_BN.txt"};

// The set in the data directory and the program "Grendak" in the program
// folder.
void WriteSet(TempDataDir& data, TempDataDir& program) {
  // Empty files are enough here, because availability only asks whether each file can be read.
  for (const char* name : kDataFiles) data.Write(name, "");
  program.Write("Grendak",
                "\x7F"
                "ELF");
}

TEST(AccountOptionsTest, EveryFileAndTheInstalledProgramAreNeededForTheSet) {
  for (const char* missing : {"K_Vodrix.ini", "Grendak", "K_LG.txt", "K_LDDK.txt", "K_BN.txt"}) {
    SCOPED_TRACE(missing);
    TempDataDir data;
    TempDataDir program;
    WriteSet(data, program);
    // Picks the directory that holds the name: the four data files are in data, and only "Grendak"
    // is in program.
    ASSERT_TRUE((data.Exists(missing) ? data : program).fs().Remove(missing));
    const auto options = LoadAccountOptions(data.fs(), program.path());
    ASSERT_TRUE(options);
    EXPECT_FALSE(options->from_set);
    EXPECT_EQ(options->accounts, BuiltInAccounts().accounts);
  }
}

TEST(AccountOptionsTest, AProgramFileOfTheOtherPlatformInTheDataDirectoryIsNoInstalledProgram) {
  TempDataDir data;
  TempDataDir program;
  WriteSet(data, program);
  data.Write("Grendak.exe", "MZ");
  EXPECT_TRUE(AccountOptionsSetAvailable(data.fs(), program.path()));
  ASSERT_TRUE(program.fs().Remove("Grendak"));
  EXPECT_FALSE(AccountOptionsSetAvailable(data.fs(), program.path()));
  // Here the program folder argument is data's own path, which holds "Grendak.exe" but not
  // "Grendak", so the check fails: it looks for the exact name "Grendak".
  EXPECT_FALSE(AccountOptionsSetAvailable(data.fs(), data.path()));
}

TEST(AccountOptionsTest, ReadOnlyFilesCountButHeldOnesDoNot) {
  TempDataDir data;
  TempDataDir program;
  WriteSet(data, program);
  ::chmod((program.path() / "Grendak").c_str(), 0555);
  ::chmod((data.path() / "K_BN.txt").c_str(), 0444);
  // Read-only modes still pass, since the check asks for reading only and the program only needs
  // to exist.
  EXPECT_TRUE(AccountOptionsSetAvailable(data.fs(), program.path()));
  testing_support::HeldFile held(data.fs(), "K_LDDK.txt");
  // While HeldFile holds one note file, the whole set counts as unavailable.
  EXPECT_FALSE(AccountOptionsSetAvailable(data.fs(), program.path()));
}

TEST(AccountOptionsTest, BuiltInAccountsFollowTheKeyTable) {
  const AccountOptions built_in = BuiltInAccounts();
  // Account(key) reads index key - 1: kDbDebit is 1, so index 0; kMunicipalTaxCredit is 8, so
  // index 7.
  EXPECT_EQ(built_in.Account(AccountKey::kDbDebit), "6610");
  EXPECT_EQ(built_in.Account(AccountKey::kMunicipalTaxCredit), "3645");
  EXPECT_EQ(built_in.Account(AccountKey::kGrossPayDebit), "6000");
  EXPECT_EQ(built_in.Account(AccountKey::kGarnishmentCredit), "3xxx");
  EXPECT_EQ(built_in.Account(AccountKey::kWithheldContributionsCredit), "2xxx");
  EXPECT_EQ(built_in.Account(AccountKey::kPayoutCredit), "3670");
  EXPECT_EQ(built_in.Account(AccountKey::kSocialInsuranceLiabilitiesCredit), "3600");
}

TEST(AccountOptionsTest, AccountsComeFromTheDataDirectoryNotTheProgramFolder) {
  TempDataDir data;
  TempDataDir program;
  WriteSet(data, program);
  // The name "k_vodrix.INI", cased differently, still passes the check and is read, so the data
  // file system matches these names without regard to case.
  ASSERT_TRUE(data.fs().Remove("K_Vodrix.ini"));
  data.Write("k_vodrix.INI", "[K_Vodrix]\r\nedit9=6010\r\nedit13=K\xE4se1\r\n");
  program.Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit9=1111\r\nedit16=1111\r\n");
  const auto options = LoadAccountOptions(data.fs(), program.path());
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->from_set);
  EXPECT_EQ(options->Account(AccountKey::kGrossPayDebit), "6010");
  // The INI byte \xE4 comes back as ä. edit16 appears only in the program folder's copy, so it
  // stays empty.
  EXPECT_EQ(options->Account(AccountKey::kAdvanceCredit), "Käse1");
  EXPECT_EQ(options->Account(AccountKey::kPayoutCredit), "");
}

TEST(AccountOptionsTest, NoteFileIsCopiedAsItStandsOrNamedAsNotFound) {
  TempDataDir data;
  TempDataDir program;
  WriteSet(data, program);
  data.Write("K_LG.txt", "  6000 L\xF6hne\r\n  3670 Verbindlichkeiten\r\n");
  auto options = LoadAccountOptions(data.fs(), program.path());
  ASSERT_TRUE(options);
  // Dropping one note after loading produces the not-found line without touching the files.
  options->notes[static_cast<int>(AccountNote::kContributions)].reset();
  ReportTextWriter out;
  WriteAccountNote(out, *options, AccountNote::kBookingList);
  WriteAccountNote(out, *options, AccountNote::kContributions);
  // The note keeps its own CRLF line ends and EndLine adds one more, which gives the empty line
  // before the next note.
  EXPECT_EQ(out.text(),
            "  6000 Löhne\r\n  3670 Verbindlichkeiten\r\n\r\n"
            "K_BN.TXT nicht gefunden\r\n");
}

// A file that passed the test but then cannot be read: a note file counts
// as not found, the INI file gives empty accounts.
class UnreadableFileSystem : public platform::LocalFileSystem {
 public:
  UnreadableFileSystem(std::filesystem::path root, std::string unreadable)
      : LocalFileSystem(std::move(root)), unreadable_(std::move(unreadable)) {}
  // Only Read fails, and only for one name, so the availability check still passes and the failure
  // falls between check and read.
  platform::Result<std::string> Read(const std::string& name) const override {
    if (name == unreadable_) return platform::Status::Error("nicht lesbar");
    return LocalFileSystem::Read(name);
  }

 private:
  std::string unreadable_;
};

TEST(AccountOptionsTest, AFileUnreadableAfterItsTestPrintsAsNothingOrNotFound) {
  TempDataDir data;
  TempDataDir program;
  WriteSet(data, program);
  data.Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit1=4711\r\n");
  data.Write("K_BN.txt", "  3600 \xD6GK\r\n");
  UnreadableFileSystem unreadable_note(data.path(), "K_BN.txt");
  auto options = LoadAccountOptions(unreadable_note, program.path());
  ASSERT_TRUE(options);
  // With only the note unreadable, the INI values still load.
  EXPECT_EQ(options->Account(AccountKey::kDbDebit), "4711");
  ReportTextWriter out;
  WriteAccountNote(out, *options, AccountNote::kContributions);
  EXPECT_EQ(out.text(), "K_BN.TXT nicht gefunden\r\n");

  UnreadableFileSystem unreadable_ini(data.path(), "K_Vodrix.ini");
  options = LoadAccountOptions(unreadable_ini, program.path());
  ASSERT_TRUE(options);
  // An unreadable INI file gives empty accounts while from_set stays true and the notes still
  // load.
  EXPECT_TRUE(options->from_set);
  EXPECT_EQ(options->Account(AccountKey::kDbDebit), "");
  EXPECT_EQ(options->notes[static_cast<int>(AccountNote::kContributions)], "  3600 \xD6GK\r\n");
}

// A save of the set at work (or killed) has replaced the first note file
// only: the report prints the set as it was, accounts and notes alike.
TEST(AccountOptionsTest, AccountsAndNotesComeFromOneStateOfTheSet) {
  TempDataDir data;
  TempDataDir program;
  WriteSet(data, program);
  data.Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit1=4711\r\n");
  data.Write("K_LDDK.txt", "  4711 alt\r\n");
  auto before = store::ReadAccountSetFiles(data.fs());
  ASSERT_TRUE(before);
  // The record holds the state read just before. Once the note file changes next, the files and
  // the record disagree, as they do partway through a save.
  data.Write(store::kAccountSetRecord, store::EncodeAccountSetRecord(*before));
  data.Write("K_LDDK.txt", "  4712 neu\r\n");

  const auto options = LoadAccountOptions(data.fs(), program.path());
  ASSERT_TRUE(options);
  EXPECT_EQ(options->Account(AccountKey::kDbDebit), "4711");
  // The account and the note both come from the record's earlier state, not from the rewritten
  // K_LDDK.txt.
  EXPECT_EQ(options->notes[static_cast<int>(AccountNote::kMonthlyTax)], "  4711 alt\r\n");
}

}  // namespace
}  // namespace reports
