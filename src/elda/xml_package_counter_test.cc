#include "elda/xml_package_counter.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace elda {
namespace {

using testing_support::TempDataDir;

TEST(XmlPackageCounterTest, StartsAtOneWhenTheFileIsMissingAndCountsOn) {
  TempDataDir dir;
  auto first = NextXmlPackageNumber(dir.fs());
  ASSERT_TRUE(first) << first.message();
  EXPECT_EQ(*first, 1);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "1");
  auto second = NextXmlPackageNumber(dir.fs());
  ASSERT_TRUE(second);
  EXPECT_EQ(*second, 2);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "2");
}

TEST(XmlPackageCounterTest, IgnoresBlanksAndLineEndsAroundTheNumber) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", " 41\r\n");
  auto next = NextXmlPackageNumber(dir.fs());
  ASSERT_TRUE(next) << next.message();
  EXPECT_EQ(*next, 42);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "42");
}

TEST(XmlPackageCounterTest, RefusesWhatIsNoCounterAndLeavesTheFile) {
  const struct {
    const char* stored;
    const char* message;
  } cases[] = {
      {"", kPackageCounterNoNumberText},
      {"\r\n", kPackageCounterNoNumberText},
      {"12a", kPackageCounterNoNumberText},
      {"-3", kPackageCounterNoNumberText},
      {"4 2", kPackageCounterNoNumberText},
      {"99999999", kPackageCounterExhaustedText},
      {"1234567890123456789012", kPackageCounterExhaustedText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    TempDataDir dir;
    dir.Write("PaketNr.dat", c.stored);
    auto next = NextXmlPackageNumber(dir.fs());
    ASSERT_FALSE(next);
    EXPECT_EQ(next.message(), c.message);
    EXPECT_EQ(dir.Read("PaketNr.dat"), c.stored);
  }
}

TEST(XmlPackageCounterTest, LargestCounterStillFits) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "99999998");
  auto next = NextXmlPackageNumber(dir.fs());
  ASSERT_TRUE(next);
  EXPECT_EQ(*next, kLargestPackageCounter);
}

TEST(XmlPackageCounterTest, HeldFileIsNotResetButRefused) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "7");
  {
    testing_support::HeldFile held(dir.fs(), "PaketNr.dat");
    auto next = NextXmlPackageNumber(dir.fs());
    ASSERT_FALSE(next);
    EXPECT_EQ(next.message(), kPackageCounterInUseText);
  }
  EXPECT_EQ(dir.Read("PaketNr.dat"), "7");
}

// A read-only counter is not "in use": the message says what it is.
TEST(XmlPackageCounterTest, ReadOnlyFileIsRefusedAsSuch) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "7");
  ::chmod((dir.path() / "PaketNr.dat").c_str(), 0444);
  auto next = NextXmlPackageNumber(dir.fs());
  ASSERT_FALSE(next);
  EXPECT_EQ(
      next.message(),
      "Die Datei \"PaketNr.dat\" ist schreibgeschützt. Daher wurde keine XML-Datei erstellt.");
  EXPECT_EQ(dir.Read("PaketNr.dat"), "7");
}

TEST(XmlPackageCounterTest, FailedWriteKeepsTheStoredCounter) {
  TempDataDir dir;
  dir.Write("PaketNr.dat", "7");
  testing_support::ReplaceFailingFileSystem failing(dir.path());
  auto next = NextXmlPackageNumber(failing);
  ASSERT_FALSE(next);
  EXPECT_EQ(dir.Read("PaketNr.dat"), "7");
}

}  // namespace
}  // namespace elda
