#include "store/record_files/following_removal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/record_files/record_bytes.h"
#include "store/record_files/record_sizes.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using Kind = FollowingRemoval::Kind;
using testing_support::TempDataDir;

RecordBytes Child(std::int32_t id, std::int32_t parent) {
  RecordBytes record(kEmployeeRecordSize, 'x');
  PutInt32(record, 0, id);
  PutInt32(record, 1192, parent);
  return record;
}

const std::vector<FollowingRemoval> kOfSeven = {
    {Kind::kRecords, "Kinder", "ACME.KIN", kEmployeeRecordSize, 1192},
    {Kind::kFile, "Notizen", "ACME_PersNr_7_Notizen.TXT"},
    {Kind::kFolder, "Ordner", "ACME_PersNr_7"}};

// Every spelling of a file goes, and every empty spelling of a folder; the
// key's records go from the further file, whose other records stay in
// their order; what bears another number or another employer's name
// stays. A second time nothing is there, which is no failure.
TEST(FollowingRemovalTest, EverySpellingAndEveryRecordOfTheKeyGoesAndNothingElse) {
  TempDataDir dir;
  dir.Write("ACME.KIN", Child(1, 7) + Child(2, 70) + Child(3, 7) + Child(4, 8));
  const std::vector<std::string> own = {"ACME_PersNr_7_Notizen.TXT", "acme_persnr_7_notizen.TXT",
                                        "ACME_PERSNR_7_NOTIZEN.txt"};
  const std::vector<std::string> others = {"ACME_PersNr_70_Notizen.TXT", "ACM_PersNr_7_Notizen.TXT",
                                           "ACMEA_PersNr_7_Notizen.TXT",
                                           "ACME_PersNr_7_Notizen.TXT.bak"};
  for (const std::string& name : own) dir.Write(name, "7");
  for (const std::string& name : others) dir.Write(name, name);
  for (const char* folder : {"ACME_PersNr_7", "acme_persnr_7", "ACME_PersNr_70"}) {
    std::filesystem::create_directory(dir.path() / folder);
  }
  EXPECT_EQ(RemoveFollowing(dir.fs(), 7, kOfSeven), std::vector<std::string>());
  EXPECT_EQ(dir.Read("ACME.KIN"), Child(2, 70) + Child(4, 8));
  for (const std::string& name : own) EXPECT_FALSE(dir.Exists(name)) << name;
  for (const std::string& name : others) EXPECT_EQ(dir.Read(name), name);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "ACME_PersNr_7"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "acme_persnr_7"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "ACME_PersNr_70"));
  EXPECT_FALSE(dir.Exists("ACME.KIN.JNL"));

  EXPECT_EQ(RemoveFollowing(dir.fs(), 7, kOfSeven), std::vector<std::string>());
  std::filesystem::remove(dir.path() / "ACME.KIN");
  EXPECT_EQ(RemoveFollowing(dir.fs(), 7, kOfSeven), std::vector<std::string>());
  EXPECT_FALSE(dir.Exists("ACME.KIN"));
}

// A folder that holds documents stays, named as spelled on the disk, with
// its documents; what cannot be written stays too, named with its cause,
// and the rest goes all the same.
TEST(FollowingRemovalTest, WhatStaysIsNamedAndTheRestGoes) {
  TempDataDir dir;
  dir.Write("ACME.KIN", Child(1, 7) + Child(4, 8));
  std::filesystem::permissions(dir.path() / "ACME.KIN", std::filesystem::perms::owner_read |
                                                            std::filesystem::perms::group_read |
                                                            std::filesystem::perms::others_read);
  dir.Write("ACME_PersNr_7_Notizen.TXT", "7");
  dir.Write("acme_persnr_7/Vertrag.pdf", "%PDF");
  EXPECT_EQ(RemoveFollowing(dir.fs(), 7, kOfSeven),
            (std::vector<std::string>{
                "Kinder: Die Datei \"ACME.KIN\" ist schreibgeschützt.",
                "Ordner: Der Ordner \"acme_persnr_7\" enthält Dateien und wird nicht mit dem "
                "Dienstnehmer gelöscht."}));
  EXPECT_EQ(dir.Read("ACME.KIN"), Child(1, 7) + Child(4, 8));
  EXPECT_FALSE(dir.Exists("ACME_PersNr_7_Notizen.TXT"));
  EXPECT_EQ(dir.Read("acme_persnr_7/Vertrag.pdf"), "%PDF");
}

}  // namespace
}  // namespace store
