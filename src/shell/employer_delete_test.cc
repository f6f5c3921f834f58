/*
 * Tests deletion against a temporary data folder: refusals in any letter case, which files go,
 * that missing files are skipped, and that a failed erase stops the loop.
 */
#include "shell/employer_delete.h"

#include <gtest/gtest.h>

#include "testing/temp_data_dir.h"

namespace shell {
namespace {

using testing_support::TempDataDir;

TEST(EmployerDeleteTest, RefusesDemoAndTheCurrentEmployerInAnyCase) {
  struct Case {
    const char* name;
    const char* current;
    const char* refusal;  // null: may be deleted
  };
  // "DEMO2" passes, so whole folded names are compared, not prefixes.
  const Case cases[] = {
      {"DEMO", "ACME", kDemoNotDeletableText},
      {"demo", "ACME", kDemoNotDeletableText},
      {"Demo", "demo", kDemoNotDeletableText},
      {"ACME", "ACME", kCurrentNotDeletableText},
      {"acme", "ACME", kCurrentNotDeletableText},
      {"ÖBAU", "öbau", kCurrentNotDeletableText},
      {"ACME", "BETA", nullptr},
      {"DEMO2", "ACME", nullptr},
  };
  for (const Case& c : cases) {
    const auto refusal = EmployerDeletionRefusal(c.name, c.current);
    EXPECT_EQ(refusal.value_or("allowed"), c.refusal ? c.refusal : "allowed")
        << c.name << " / " << c.current;
  }
}

TEST(EmployerDeleteTest, ErasesTheDataFilesAndLeavesTheRest) {
  TempDataDir dir;
  // ACME's protocol, children, option and document files, and another employer's files, must
  // survive.
  const char* kept[] = {
      "ACME.DSP", "ACME.KIN", "ACMEDruOpt.dat", "ACMEDGAOpt.dat", "ACME_1_Vorschuss.TXT",
      "BETA.PER", "BETA.ABR"};
  // "acme.abr" is in lower case, yet the test expects it erased for "ACME".
  for (const char* name : {"ACME.PER", "acme.abr", "ACME.ADR", "ACME.STO"}) {
    dir.Write(name, "x");
  }
  for (const char* name : kept) dir.Write(name, "x");
  ASSERT_TRUE(DeleteEmployerFiles(dir.fs(), "ACME"));
  for (const char* name : {"ACME.PER", "acme.abr", "ACME.ADR", "ACME.STO"}) {
    EXPECT_FALSE(dir.Exists(name)) << name;
  }
  for (const char* name : kept) EXPECT_TRUE(dir.Exists(name)) << name;
}

TEST(EmployerDeleteTest, MissingFilesAreNoFailure) {
  TempDataDir dir;
  // Only the .ABR file exists here; the other three are skipped.
  dir.Write("ACME.ABR", "");
  EXPECT_TRUE(DeleteEmployerFiles(dir.fs(), "ACME"));
  EXPECT_FALSE(dir.Exists("ACME.ABR"));
}

// Refuses to erase payroll files, as a file held by another program would.
class PayrollHeldFileSystem : public platform::LocalFileSystem {
 public:
  using LocalFileSystem::LocalFileSystem;
  platform::Status Remove(const std::string& name) override {
    // ends_with is case-sensitive, so only names ending in upper-case ".ABR" are refused.
    if (name.ends_with(".ABR")) return platform::Status::Error("gesperrt");
    return LocalFileSystem::Remove(name);
  }
};

TEST(EmployerDeleteTest, AFailedEraseStopsBeforeTheNextFile) {
  TempDataDir dir;
  for (const char* name : {"ACME.PER", "ACME.ABR", "ACME.ADR", "ACME.STO"}) {
    dir.Write(name, "x");
  }
  // It works on the same folder, so dir.Exists sees its removals.
  PayrollHeldFileSystem fs(dir.path());
  const platform::Status deleted = DeleteEmployerFiles(fs, "ACME");
  EXPECT_EQ(deleted.message(), "gesperrt");
  // .PER goes before .ABR fails; .ADR and .STO come later and stay.
  EXPECT_FALSE(dir.Exists("ACME.PER"));
  EXPECT_TRUE(dir.Exists("ACME.ABR"));
  EXPECT_TRUE(dir.Exists("ACME.ADR"));
  EXPECT_TRUE(dir.Exists("ACME.STO"));
}

}  // namespace
}  // namespace shell
