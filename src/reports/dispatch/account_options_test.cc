#include "reports/dispatch/account_options.h"

#include <sys/stat.h>

#include <string>

#include <gtest/gtest.h>

#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using testing_support::TempDataDir;

const char* const kDataFiles[] = {"K_Vodrix.ini", "K_LG.txt", "K_LDDK.txt", "K_BN.txt"};

// The set in the data directory and the program "Grendak" in the program
// folder.
void WriteSet(TempDataDir& data, TempDataDir& program) {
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
    ASSERT_TRUE((data.Exists(missing) ? data : program).fs().Remove(missing));
    const AccountOptions options = LoadAccountOptions(data.fs(), program.path());
    EXPECT_FALSE(options.from_set);
    EXPECT_EQ(options.accounts, BuiltInAccounts().accounts);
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
  EXPECT_FALSE(AccountOptionsSetAvailable(data.fs(), data.path()));
}

TEST(AccountOptionsTest, ReadOnlyFilesCountButHeldOnesDoNot) {
  TempDataDir data;
  TempDataDir program;
  WriteSet(data, program);
  ::chmod((program.path() / "Grendak").c_str(), 0555);
  ::chmod((data.path() / "K_BN.txt").c_str(), 0444);
  EXPECT_TRUE(AccountOptionsSetAvailable(data.fs(), program.path()));
  testing_support::HeldFile held(data.fs(), "K_LDDK.txt");
  EXPECT_FALSE(AccountOptionsSetAvailable(data.fs(), program.path()));
}

TEST(AccountOptionsTest, BuiltInAccountsFollowTheKeyTable) {
  const AccountOptions built_in = BuiltInAccounts();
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
  ASSERT_TRUE(data.fs().Remove("K_Vodrix.ini"));
  data.Write("k_vodrix.INI", "[K_Vodrix]\r\nedit9=6010\r\nedit13=K\xE4se1\r\n");
  program.Write("K_Vodrix.ini", "[K_Vodrix]\r\nedit9=1111\r\nedit16=1111\r\n");
  const AccountOptions options = LoadAccountOptions(data.fs(), program.path());
  EXPECT_TRUE(options.from_set);
  EXPECT_EQ(options.Account(AccountKey::kGrossPayDebit), "6010");
  EXPECT_EQ(options.Account(AccountKey::kAdvanceCredit), "Käse1");
  EXPECT_EQ(options.Account(AccountKey::kPayoutCredit), "");
}

TEST(AccountOptionsTest, NoteFileIsCopiedAsItStandsOrNamedAsNotFound) {
  TempDataDir data;
  data.Write("K_LG.txt", "  6000 L\xF6hne\r\n  3670 Verbindlichkeiten\r\n");
  ReportTextWriter out;
  ASSERT_TRUE(WriteAccountNote(out, data.fs(), AccountNote::kBookingList));
  ASSERT_TRUE(WriteAccountNote(out, data.fs(), AccountNote::kContributions));
  EXPECT_EQ(out.text(),
            "  6000 Löhne\r\n  3670 Verbindlichkeiten\r\n\r\n"
            "K_BN.TXT nicht gefunden\r\n");
}

}  // namespace
}  // namespace reports
