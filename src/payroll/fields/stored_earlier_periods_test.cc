/*
 * Checks these functions against files in temporary data directories. OfYear should keep one
 * record per key of the employee's year. The newest basis should belong to the latest period by
 * year, month and partial number, wherever the file holds it. Only a missing file should count as
 * empty; a held or damaged one should fail with its reason.
 */
#include "payroll/fields/stored_earlier_periods.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "store/record_files/record_file.h"
#include "store/records/run_basis.h"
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
  // Of these six records, person 5's February and the 2019 December drop out. The two February
  // partial-0 records collapse into the later one. That leaves January, February and February
  // partial 1: three periods.
  const std::vector<store::PayrollRecord> file = {
      SamplePayroll(4, 1, 2020),  SamplePayroll(4, 2, 2020),    SamplePayroll(5, 2, 2020),
      SamplePayroll(4, 12, 2019), SamplePayroll(4, 2, 2020, 1), replaced};
  testing_support::WritePayrollFile(dir.fs(), "ACME", file);
  const auto periods = StoredEarlierPeriods(dir.fs(), "ACME").OfYear(4, 2020);
  ASSERT_TRUE(periods.ok()) << periods.message();
  ASSERT_EQ(periods->size(), 3u);
  // Index 1 being February partial 0 expects the periods in month order, then partial order.
  const calc::EarlierPeriod& february = (*periods)[1];
  EXPECT_EQ(february.month, 2);
  EXPECT_EQ(february.partial, 0);
  EXPECT_EQ(february.gross, 1234.5L);
  EXPECT_EQ(february.within_sixth, 99);
  EXPECT_EQ((*periods)[2].partial, 1);
}

// The latest month is the last by year, month and partial number,
// wherever the file holds it; a latest month without a basis gives none,
// though an earlier one has one.
TEST(StoredEarlierPeriodsTest, TheNewestBasisIsTheLatestMonthsOwn) {
  // Encodes the record, stamps a basis whose commuter_euro_monthly flag marks the record, and sets
  // the stamped bytes as the record's raw so the basis goes with it.
  const auto with_basis = [](store::PayrollRecord period, bool monthly) {
    auto bytes = store::EncodePayrollRecord(period);
    store::RunBasis basis;
    basis.commuter_euro_monthly = monthly;
    if (!bytes || !store::StampRunBasis(*bytes, basis)) ADD_FAILURE() << "no basis";
    period.raw = *bytes;
    return period;
  };
  // January 2021 carries true and December 2020 carries false, so the expected flag shows which
  // month NewestStoredBasis picked. Person 5's record must never be chosen for person 4.
  const store::PayrollRecord january = with_basis(SamplePayroll(4, 1, 2021), true);
  const store::PayrollRecord december = with_basis(SamplePayroll(4, 12, 2020), false);
  const store::PayrollRecord others = with_basis(SamplePayroll(5, 2, 2021), false);
  const struct {
    const char* what;
    std::vector<store::PayrollRecord> file;
    std::optional<bool> monthly;
  } cases[] = {
      {"no month", {others}, std::nullopt},
      {"written before an older month", {january, december, others}, true},
      {"an older month written last", {december, january}, true},
      {"a later partial month without one",
       {january, SamplePayroll(4, 1, 2021, 1), december},
       std::nullopt},
  };
  // Each case writes into a fresh directory, so no file carries over from one case to the next.
  for (const auto& c : cases) {
    testing_support::TempDataDir dir;
    testing_support::WritePayrollFile(dir.fs(), "ACME", c.file);
    const auto newest = NewestStoredBasis(dir.fs(), "ACME", 4);
    ASSERT_TRUE(newest.ok()) << c.what << ": " << newest.message();
    ASSERT_EQ(newest->has_value(), c.monthly.has_value()) << c.what;
    if (c.monthly) {
      EXPECT_EQ((*newest)->commuter_euro_monthly, *c.monthly) << c.what;
    }
  }
  testing_support::TempDataDir dir;
  testing_support::WritePayrollFile(dir.fs(), "ACME", std::vector{january});
  // With ACME.ABR held, the expected answer is a failure with kFileInUseText, not an empty result.
  testing_support::HeldFile held(dir.fs(), "ACME.ABR");
  const auto newest = NewestStoredBasis(dir.fs(), "ACME", 4);
  ASSERT_FALSE(newest.ok());
  EXPECT_EQ(newest.message(), store::kFileInUseText);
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
    // The block scope releases the held file before the damaged-file check below.
    testing_support::HeldFile held(dir.fs(), "ACME.ABR");
    const auto periods = StoredEarlierPeriods(dir.fs(), "ACME").OfYear(1, 2020);
    ASSERT_FALSE(periods.ok());
    EXPECT_EQ(periods.message(), store::kFileInUseText);
    const auto newest = NewestStoredPeriod(dir.fs(), "ACME", 1);
    ASSERT_FALSE(newest.ok());
    EXPECT_EQ(newest.message(), store::kFileInUseText);
  }
  // One appended byte makes the file damaged. The failure message must name the file.
  dir.Write("ACME.ABR", dir.Read("ACME.ABR") + "x");
  const auto damaged = StoredEarlierPeriods(dir.fs(), "ACME").OfYear(1, 2020);
  ASSERT_FALSE(damaged.ok());
  EXPECT_NE(damaged.message().find("ACME.ABR"), std::string::npos) << damaged.message();
}

}  // namespace
}  // namespace payroll
