#include "store/sharing/lock_marker.h"

#include <gtest/gtest.h>

#include <chrono>

#include "testing/momentary_marker_file_system.h"
#include "testing/temp_data_dir.h"

namespace store {
namespace {

using testing_support::MomentaryMarkerFileSystem;
using testing_support::TempDataDir;

TEST(LockMarkerTest, NamesAreCutToThirteenCharacters) {
  EXPECT_EQ(MarkerName("ACME", kMarkerEmployee), "ACME.SPE");
  EXPECT_EQ(MarkerName("ABCDEFGHI", kMarkerEmployee), "ABCDEFGHI.SPE");
  EXPECT_EQ(MarkerName("ABCDEFGHIJ", kMarkerEmployee), "ABCDEFGHIJ.SP");
  EXPECT_EQ(MarkerName("ABCDEFGHIJKL", kMarkerEmployee), "ABCDEFGHIJKL.");
  EXPECT_EQ(MarkerName("ABCDEFGHIJKL", kMarkerPayroll), "ABCDEFGHIJKL.");
  EXPECT_EQ(MarkerName("Größenwahn", kMarkerEmployee), "Größenwahn.SP");
}

TEST(LockMarkerTest, TakesBothMarkersWithTextAndRemovesThemAfterwards) {
  TempDataDir dir;
  {
    auto guard = TakeMarkers(dir.fs(), "ACME", {kMarkerPayroll, kMarkerEmployee}, kMarkerTextData);
    ASSERT_TRUE(guard.ok());
    EXPECT_EQ(dir.Read("ACME.SAB"), "Daten (Typ) bearbeiten");
    EXPECT_TRUE(dir.Exists("ACME.SPE"));
  }
  EXPECT_FALSE(dir.Exists("ACME.SAB"));
  EXPECT_FALSE(dir.Exists("ACME.SPE"));
}

TEST(LockMarkerTest, MarkerTextIsWindows1252) {
  TempDataDir dir;
  auto guard = TakeMarkers(dir.fs(), "ACME", {kMarkerAddress}, kMarkerTextAddress);
  ASSERT_TRUE(guard.ok());
  EXPECT_EQ(dir.Read("ACME.SAD"), "Konto anlegen / \xB4\xE4ndern");
}

TEST(LockMarkerTest, ExistingSecondMarkerRefusesAndCreatesNothing) {
  TempDataDir dir;
  dir.Write("ACME.SPE", "fremd");
  auto guard = TakeMarkers(dir.fs(), "ACME", {kMarkerPayroll, kMarkerEmployee}, kMarkerTextData);
  ASSERT_FALSE(guard.ok());
  EXPECT_EQ(guard.message(), kMarkerRefusalText);
  EXPECT_FALSE(dir.Exists("ACME.SAB"));
  EXPECT_EQ(dir.Read("ACME.SPE"), "fremd");  // someone else's, left alone
}

TEST(LockMarkerTest, GuardRemovesOnlyWhatItCreatedAlsoWhenWorkFails) {
  TempDataDir dir;
  auto work = [&]() -> platform::Status {
    auto guard =
        TakeMarkers(dir.fs(), "ABCDEFGHIJKL", {kMarkerPayroll, kMarkerEmployee}, kMarkerTextData);
    if (!guard) return guard.status();
    EXPECT_TRUE(dir.Exists("ABCDEFGHIJKL."));  // both names coincide
    return platform::Status::Error("Fehler mitten in der Arbeit");
  };
  EXPECT_FALSE(work());
  EXPECT_FALSE(dir.Exists("ABCDEFGHIJKL."));
}

TEST(LockMarkerTest, ReleaseDeletesTheGivenMarkersOnly) {
  TempDataDir dir;
  for (const char* name : {"ACME.SAB", "ACME.SDP", "ACME.SKO"}) dir.Write(name, "x");
  const auto deleted = ReleaseMarkers(
      dir.fs(), "ACME",
      {kMarkerPayroll, kMarkerAddress, kMarkerEmployee, kMarkerLocations, kMarkerCostCentres});
  EXPECT_EQ(deleted, (std::vector<std::string>{"ACME.SAB", "ACME.SKO"}));
  EXPECT_TRUE(dir.Exists("ACME.SDP"));
}

TEST(LockMarkerTest, AMarkerRemovedJustAsItsCreationFailedIsTakenAfterAll) {
  TempDataDir dir;
  MomentaryMarkerFileSystem fs(dir.path(), "ACME.SPE", 0, /*gone_at_creation=*/true);
  auto guard = TakeMarkers(fs, "ACME", {kMarkerEmployee}, kMarkerTextData);
  ASSERT_TRUE(guard.ok()) << guard.message();
  EXPECT_EQ(dir.Read("ACME.SPE"), "Daten (Typ) bearbeiten");
}

// A marker held for a moment is waited out; one that stays past the wait
// is left alone and nothing is created.
TEST(LockMarkerTest, WaitingTakesAMarkerOnlyOnceItsHolderLetItGo) {
  const struct {
    int lookups;  // how often the other program's marker is still seen
    bool taken;
  } cases[] = {{3, true}, {1000000, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lookups);
    TempDataDir dir;
    MomentaryMarkerFileSystem fs(dir.path(), "PaketNr.SPN", c.lookups);
    auto taken = WaitForMarkerFiles(fs, {"PaketNr.SPN"}, "XML-Paketnummer",
                                    std::chrono::milliseconds(c.taken ? 10000 : 20));
    ASSERT_TRUE(taken.ok()) << taken.message();
    EXPECT_EQ(taken->has_value(), c.taken);
    EXPECT_EQ(dir.Read("PaketNr.SPN"), c.taken ? "XML-Paketnummer" : "fremd");
  }
}

}  // namespace
}  // namespace store
