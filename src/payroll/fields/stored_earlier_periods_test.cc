#include "payroll/fields/stored_earlier_periods.h"

#include <vector>

#include <gtest/gtest.h>

#include "store/record_files/record_file.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace payroll {
namespace {

using testing_support::SamplePayroll;

TEST(StoredEarlierPeriodsTest, EachKeyOfTheEmployeesYearOnceWithItsLastRecord) {
  testing_support::TempDataDir dir;
  store::PayrollRecord replaced = SamplePayroll(4, 2, 2020);
  replaced.brutto = 1234.5L;
  replaced.innerh_sechstel = 99;
  const std::vector<store::PayrollRecord> file = {
      SamplePayroll(4, 1, 2020),  SamplePayroll(4, 2, 2020),    SamplePayroll(5, 2, 2020),
      SamplePayroll(4, 12, 2019), SamplePayroll(4, 2, 2020, 1), replaced};
  testing_support::WritePayrollFile(dir.fs(), "ACME", file);
  const auto periods = StoredEarlierPeriods(dir.fs(), "ACME").OfYear(4, 2020);
  ASSERT_TRUE(periods.ok()) << periods.message();
  ASSERT_EQ(periods->size(), 3u);
  const calc::EarlierPeriod& february = (*periods)[1];
  EXPECT_EQ(february.month, 2);
  EXPECT_EQ(february.partial, 0);
  EXPECT_EQ(february.gross, 1234.5L);
  EXPECT_EQ(february.within_sixth, 99);
  EXPECT_EQ((*periods)[2].partial, 1);
}

// Periods that could not be read are no periods not stored: only a
// missing file has none.
TEST(StoredEarlierPeriodsTest, MissingFileHasNoPeriodsHeldOrDamagedOneFails) {
  testing_support::TempDataDir dir;
  EXPECT_TRUE(StoredEarlierPeriods(dir.fs(), "ACME").OfYear(1, 2020)->empty());
  EXPECT_FALSE(NewestStoredPeriod(dir.fs(), "ACME", 1)->has_value());
  const std::vector<store::PayrollRecord> file = {SamplePayroll(1, 1, 2020)};
  testing_support::WritePayrollFile(dir.fs(), "ACME", file);
  {
    testing_support::HeldFile held(dir.fs(), "ACME.ABR");
    const auto periods = StoredEarlierPeriods(dir.fs(), "ACME").OfYear(1, 2020);
    ASSERT_FALSE(periods.ok());
    EXPECT_EQ(periods.message(), store::kFileInUseText);
    const auto newest = NewestStoredPeriod(dir.fs(), "ACME", 1);
    ASSERT_FALSE(newest.ok());
    EXPECT_EQ(newest.message(), store::kFileInUseText);
  }
  dir.Write("ACME.ABR", dir.Read("ACME.ABR") + "x");
  const auto damaged = StoredEarlierPeriods(dir.fs(), "ACME").OfYear(1, 2020);
  ASSERT_FALSE(damaged.ok());
  EXPECT_NE(damaged.message().find("ACME.ABR"), std::string::npos) << damaged.message();
}

}  // namespace
}  // namespace payroll
