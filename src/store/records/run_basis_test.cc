#include "store/records/run_basis.h"

#include <functional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "store/records/payroll_record.h"
#include "testing/record_fixtures.h"

namespace store {
namespace {

RecordBytes Encoded(const PayrollRecord& record) {
  auto bytes = EncodePayrollRecord(record);
  EXPECT_TRUE(bytes.ok()) << bytes.message();
  return bytes.ok() ? *bytes : RecordBytes(kRunBasisOffset + kRunBasisSize, '\0');
}

RunBasis SingleParentOnAnHourlyWage() {
  RunBasis b;
  b.hourly = true;
  b.children = 3;
  b.single_parent = true;
  b.commuter_euro = 696;
  b.commuter_euro_monthly = true;
  b.base_before_part_time = 3150.5L;
  b.carinthia = true;
  b.mostly_night_work = true;
  b.manual_sixth = true;
  b.family_bonus = 125;
  b.family_bonus_children = 1;
  b.ceiling_days = 15;
  b.ampfg_auto = false;
  b.not_known = (1u << kBasisChildren) | (1u << kBasisSingleParent);
  return b;
}

RecordBytes StampedJanuary(const RunBasis& basis) {
  RecordBytes january = Encoded(testing_support::SamplePayroll(1, 1, 2020));
  EXPECT_TRUE(StampRunBasis(january, basis));
  return january;
}

TEST(RunBasisTest, AStampedPeriodGivesItsBasisBackAndKeepsItsOtherBytes) {
  const RecordBytes plain = Encoded(testing_support::SamplePayroll(1, 1, 2020));
  for (const RunBasis& basis : {RunBasis{}, SingleParentOnAnHourlyWage()}) {
    RecordBytes period = plain;
    ASSERT_TRUE(StampRunBasis(period, basis));
    EXPECT_EQ(ReadRunBasis(period), basis);
    EXPECT_TRUE(RunBasisHolds(period));
    EXPECT_EQ(ReadRunBasisUnchecked(period), basis);
    EXPECT_EQ(period.substr(0, kRunBasisOffset), plain.substr(0, kRunBasisOffset));
    EXPECT_EQ(period.substr(kRunBasisOffset + kRunBasisSize),
              plain.substr(kRunBasisOffset + kRunBasisSize));
    // The codec carries the block through a load and a store.
    const PayrollRecord loaded = DecodePayrollRecord(period);
    EXPECT_EQ(ReadRunBasis(Encoded(loaded)), basis);
  }
}

TEST(RunBasisTest, BytesThatAreNotThisPeriodsBasisReadAsNone) {
  const RecordBytes january = StampedJanuary(SingleParentOnAnHourlyWage());
  const RecordBytes february = Encoded(testing_support::SamplePayroll(1, 2, 2020));
  std::mt19937 random(77);
  const struct {
    const char* what;
    std::function<void(RecordBytes&)> change;
  } cases[] = {
      {"zeros, as another program stores a new period", [](RecordBytes&) {}},
      {"random bytes",
       [&random](RecordBytes& p) {
         for (std::size_t i = 0; i < kRunBasisSize; ++i) {
           p[kRunBasisOffset + i] = static_cast<char>(random());
         }
       }},
      {"the tag and random bytes",
       [&random](RecordBytes& p) {
         p.replace(kRunBasisOffset, 4, "VXB1");
         for (std::size_t i = 4; i < kRunBasisSize; ++i) {
           p[kRunBasisOffset + i] = static_cast<char>(random());
         }
       }},
      {"January's block in February, as a program that read January stores it",
       [&january](RecordBytes& p) {
         p.replace(kRunBasisOffset, kRunBasisSize, january.substr(kRunBasisOffset, kRunBasisSize));
       }},
  };
  for (const auto& c : cases) {
    RecordBytes period = february;
    c.change(period);
    EXPECT_EQ(ReadRunBasis(period), std::nullopt) << c.what;
    EXPECT_FALSE(RunBasisHolds(period)) << c.what;
  }
  // Unchecked, a block copied from another period reads as it was stamped.
  RecordBytes copied = february;
  copied.replace(kRunBasisOffset, kRunBasisSize, january.substr(kRunBasisOffset, kRunBasisSize));
  EXPECT_EQ(ReadRunBasisUnchecked(copied), SingleParentOnAnHourlyWage());
  EXPECT_EQ(ReadRunBasisUnchecked(february), std::nullopt);
}

// A program that does not know the block recalculates January from its
// buffer: the block stays, anything else may change.
TEST(RunBasisTest, APeriodChangedSinceItsRunHasNoBasis) {
  const RecordBytes january = StampedJanuary(SingleParentOnAnHourlyWage());
  const struct {
    const char* what;
    std::size_t offset;
  } changes[] = {{"month", 4},
                 {"personnel number", 12},
                 {"net", 620},
                 {"wage tax", 614},
                 {"partial number", 1916},
                 {"family bonus", 2218},
                 {"the basis's boxes", kRunBasisOffset + 4}};
  for (const auto& c : changes) {
    RecordBytes period = january;
    period[c.offset] = static_cast<char>(period[c.offset] ^ 0x01);
    EXPECT_EQ(ReadRunBasis(period), std::nullopt) << c.what;
  }
  // Offset 0 is the other reserved field, which such a program also fills.
  RecordBytes period = january;
  period[0] = 'x';
  EXPECT_EQ(ReadRunBasis(period), SingleParentOnAnHourlyWage());
}

TEST(RunBasisTest, AnotherPartialNumberKeepsTheBasisAndNoneStaysNone) {
  const RecordBytes january = StampedJanuary(SingleParentOnAnHourlyWage());
  const RecordBytes moved = WithPayrollPartial(january, 2);
  EXPECT_EQ(PayrollKeyOf(moved).partial, 2);
  EXPECT_EQ(ReadRunBasis(moved), SingleParentOnAnHourlyWage());

  const RecordBytes plain = Encoded(testing_support::SamplePayroll(1, 1, 2020));
  EXPECT_EQ(WithPayrollPartial(plain, 2).substr(kRunBasisOffset, kRunBasisSize),
            plain.substr(kRunBasisOffset, kRunBasisSize));
}

TEST(RunBasisTest, AValueTheBlockCannotHoldIsRefusedAndNothingWritten) {
  RunBasis too_much;
  too_much.commuter_euro = 1e39L;
  RunBasis no_days;
  no_days.ceiling_days = 0;
  no_days.ampfg_auto = true;
  for (const RunBasis& basis : {too_much, no_days}) {
    RecordBytes period = Encoded(testing_support::SamplePayroll(1, 1, 2020));
    const RecordBytes before = period;
    const platform::Status stamped = StampRunBasis(period, basis);
    EXPECT_FALSE(stamped);
    EXPECT_FALSE(stamped.message().empty());
    EXPECT_EQ(period, before);
  }
}

// The block of the version before kept neither the days of the ceiling
// nor the AMPFG box, and left their bytes zero: it reads as a basis
// without them, and the days and box of a block of this version read back
// in a block the version before reads as its own.
TEST(RunBasisTest, ABlockWithoutTheDaysReadsAsABasisWithoutThem) {
  RunBasis older = SingleParentOnAnHourlyWage();
  older.ceiling_days.reset();
  older.ampfg_auto.reset();
  older.not_known = 0;
  const RecordBytes january = StampedJanuary(older);
  EXPECT_EQ(ReadRunBasis(january), older);
  // What the version before wrote: the same bytes.
  const std::string_view block = std::string_view(january).substr(kRunBasisOffset + 32, 18);
  EXPECT_EQ(block, std::string(18, '\0'));
  // The fields the version before knows stand where it reads them.
  const RecordBytes full = StampedJanuary(SingleParentOnAnHourlyWage());
  EXPECT_EQ(full.substr(kRunBasisOffset, 4), january.substr(kRunBasisOffset, 4));
  EXPECT_EQ(full.substr(kRunBasisOffset + 6, 26), january.substr(kRunBasisOffset + 6, 26));
  const auto known_boxes = [](const RecordBytes& p) {
    const auto low = static_cast<unsigned char>(p[kRunBasisOffset + 4]);
    const auto high = static_cast<unsigned char>(p[kRunBasisOffset + 5]);
    return (low | high << 8) & 0x3FFu;
  };
  EXPECT_EQ(known_boxes(full), known_boxes(january));
}

}  // namespace
}  // namespace store
