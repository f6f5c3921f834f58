#include "elda/l16_totals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "platform/text/decimal.h"
#include "store/record_files/real6.h"
#include "store/record_files/record_bytes.h"
#include "store/record_files/record_sizes.h"
#include "store/records/payroll_record.h"
#include "store/records/run_basis.h"

namespace elda {
namespace {

store::PayrollRecord Month(int month) {
  store::PayrollRecord p;
  p.pers_nr = 3;
  p.jahr = 2020;
  p.monat = month;
  return p;
}

constexpr char kWho[] = "des Dienstnehmers 3 Huber";

TEST(L16TotalsTest, EachMonthlyTermIsRoundedToCentsBeforeItIsAdded) {
  std::vector<store::PayrollRecord> periods = {Month(3), Month(4)};
  periods[0].brutto = 0.125L;  // halves go away from zero
  periods[1].brutto = 0.375L;
  periods[0].lst_gesamt = -0.125L;
  periods[1].lst_gesamt = 100.004L;  // 0.004 is lost in each month
  periods[0].spesenersatz = 0.004L;
  periods[1].spesenersatz = 0.004L;
  const auto t = SumL16Totals(periods, kWho);
  ASSERT_TRUE(t) << t.message();
  EXPECT_EQ(t->brutto, 13 + 38);
  EXPECT_EQ(t->lst_gesamt, -13 + 10000);
  EXPECT_EQ(t->spesenersatz, 0);
}

// A stored period that granted `bonus` for `children` as its run claimed.
store::PayrollRecord WithBonus(int month, long double bonus, std::int32_t children) {
  store::PayrollRecord p = Month(month);
  p.fabo_betrag = bonus;
  auto bytes = store::EncodePayrollRecord(p);
  EXPECT_TRUE(bytes.ok());
  store::RunBasis basis;
  basis.family_bonus = bonus;
  basis.family_bonus_children = children;
  EXPECT_TRUE(store::StampRunBasis(*bytes, basis));
  return store::DecodePayrollRecord(*bytes);
}

// The flag and children agree with the amount: where the year's periods
// granted a bonus, the children the last such month was calculated with,
// else the record's, else one; where none did, the record's.
TEST(L16TotalsTest, TheFamilyBonusIsFlaggedWithTheChildrenOfTheLastMonthThatGrantedIt) {
  std::vector<store::PayrollRecord> periods = {WithBonus(3, 250, 2), WithBonus(1, 125, 1),
                                               WithBonus(4, 0, 0)};
  auto t = SumL16Totals(periods, kWho);
  ASSERT_TRUE(t) << t.message();
  EXPECT_EQ(t->fabo_betrag, 37500);
  EXPECT_EQ(t->year.last_bonus_month, 3);
  const std::int32_t last_children =
      L16ValuesOfYear(t->year, store::EmployeeRecord(), true).family_bonus.children;
  const struct {
    const char* what;
    bool granted;
    std::int32_t last;
    std::int32_t record;
    bool flag;
    std::int32_t children;
  } cases[] = {
      {"the last month's basis", true, last_children, 0, true, 2},
      {"no basis: the record's", true, 0, 3, true, 3},
      {"no basis, none in the record", true, 0, 0, true, 1},
      {"none granted: the record's", false, last_children, 2, true, 2},
      {"none granted or claimed", false, 0, 0, false, 0},
  };
  for (const auto& c : cases) {
    const L16FamilyBonus bonus = FamilyBonusOfYear(c.granted, c.last, c.record);
    EXPECT_EQ(bonus.flag, c.flag) << c.what;
    EXPECT_EQ(bonus.children, c.children) << c.what;
  }
}

// A period of `month` as a run on `basis` stores it; `changed` where a
// program that keeps the block has stored the period anew since.
store::PayrollRecord Calculated(int month, const store::RunBasis& basis, bool changed) {
  auto bytes = store::EncodePayrollRecord(Month(month));
  EXPECT_TRUE(bytes.ok());
  EXPECT_TRUE(store::StampRunBasis(*bytes, basis));
  if (changed) (*bytes)[620] ^= 0x01;  // the net
  return store::DecodePayrollRecord(*bytes);
}

// Only a basis whose checksum holds counts: a changed June's block, with
// the single-parent credit of two children, neither flags the credit nor
// gives its values; March's does, but June may have granted the credit,
// so the record's flag stands. Without any that holds, the record's.
// March's commuter euro was not deducted monthly: none in any case.
TEST(L16TotalsTest, ABasisThatDoesNotHoldCountsForNothing) {
  store::RunBasis march;
  march.children = 1;
  march.commuter_euro = 60;
  store::RunBasis june;
  june.children = 2;
  june.single_parent = true;
  june.free_employee = true;
  store::EmployeeRecord record;
  record.gr_pendl_pausch = true;
  record.anzahl_kinder = 3;
  const struct {
    const char* what;
    std::vector<store::PayrollRecord> periods;
    L16RecordValues values;
  } cases[] = {
      {"March's",
       {Calculated(3, march, false), Calculated(6, june, true)},
       {false, true, 1, 0, false, false, {false, 0}}},
      {"June's",
       {Calculated(3, march, false), Calculated(6, june, false)},
       {false, true, 2, 0, true, false, {false, 0}}},
      {"the record's",
       {Calculated(3, march, true), Calculated(6, june, true)},
       {false, true, 3, 0, false, false, {false, 0}}},
  };
  for (const auto& c : cases) {
    const auto t = SumL16Totals(c.periods, kWho);
    ASSERT_TRUE(t) << t.message();
    EXPECT_EQ(L16ValuesOfYear(t->year, record, false), c.values) << c.what;
  }
}

// A month as a run stores it: the monthly deduction of `annual` where
// the box is ticked, or a typed other wage tax (`typed`) where it is not;
// its basis cleared (`kNone`), as a program that keeps none stores it, or
// changed since (`kChanged`).
// The month's basis holds, is missing, or no longer fits the period; or
// holds, marking the monthly box as taken without the result telling it.
enum class Kept { kHolds, kNone, kChanged, kBoxNotKnown };
store::PayrollRecord CommuterMonth(int month, long double annual, bool monthly,
                                   Kept kept = Kept::kHolds, long double typed = 0,
                                   int partial = 0) {
  store::PayrollRecord p = Month(month);
  p.abrechng = partial;
  p.sonst_sz_lst = monthly && annual > 0 ? -platform::RoundDecimal(annual / 12, 2) : typed;
  auto bytes = store::EncodePayrollRecord(p);
  EXPECT_TRUE(bytes.ok());
  store::RunBasis basis;
  basis.commuter_euro = annual;
  basis.commuter_euro_monthly = monthly;
  if (kept == Kept::kBoxNotKnown) basis.not_known = 1u << store::kBasisCommuterEuroMonthly;
  EXPECT_TRUE(store::StampRunBasis(*bytes, basis));
  if (kept == Kept::kNone) {
    bytes->replace(store::kRunBasisOffset, store::kRunBasisSize, store::kRunBasisSize, '\0');
  }
  if (kept == Kept::kChanged) (*bytes)[620] ^= 0x01;  // the net
  return store::DecodePayrollRecord(*bytes);
}

std::vector<store::PayrollRecord> Months(int first, int last, long double annual, bool monthly,
                                         Kept kept = Kept::kHolds) {
  std::vector<store::PayrollRecord> months;
  for (int month = first; month <= last; ++month) {
    months.push_back(CommuterMonth(month, annual, monthly, kept));
  }
  return months;
}

std::vector<store::PayrollRecord> operator+(std::vector<store::PayrollRecord> a,
                                            const std::vector<store::PayrollRecord>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The commuter euro of the statement is what the year's months deducted,
// each month's deduction in cents: the stored one, which the year's wage
// tax shows, where it is the twelfth of the commuter euro of the month's
// basis, ticked or not, or of today's record (300 a year unless the row
// says otherwise), as the box deducts it; any other negative other wage
// tax was typed, and is no commuter euro. A basis counts where it holds.
// The record's annual amount itself never counts.
TEST(L16TotalsTest, TheCommuterEuroIsWhatTheMonthsDeducted) {
  const struct {
    const char* what;
    std::vector<store::PayrollRecord> periods;
    std::int64_t cents;
    long double record = 300;
  } cases[] = {
      {"60 a year to June, 120 from July", Months(1, 6, 60, true) + Months(7, 12, 120, true),
       6 * 500 + 6 * 1000},
      {"the months from July without a basis, the record's twelfth",
       Months(1, 6, 60, true) + Months(7, 12, 120, true, Kept::kNone), 6 * 500 + 6 * 1000, 120},
      {"the months from July with a basis changed since, the record's twelfth",
       Months(1, 6, 60, true) + Months(7, 12, 120, true, Kept::kChanged), 6 * 500 + 6 * 1000, 120},
      {"the months from July without a basis, no twelfth of the record",
       Months(1, 6, 60, true) + Months(7, 12, 120, true, Kept::kNone), 6 * 500},
      {"the months from July with a basis changed since, no twelfth of the record",
       Months(1, 6, 60, true) + Months(7, 12, 120, true, Kept::kChanged), 6 * 500},
      {"each twelfth rounded: 8,33 a month", Months(1, 12, 100, true), 12 * 833},
      {"without the monthly box from July", Months(1, 6, 60, true) + Months(7, 12, 120, false),
       6 * 500},
      {"a typed deduction where the box was not ticked",
       {CommuterMonth(3, 120, false, Kept::kHolds, -7.5L)},
       0},
      {"the same month without its basis", {CommuterMonth(3, 120, false, Kept::kNone, -7.5L)}, 0},
      {"the same month changed since", {CommuterMonth(3, 120, false, Kept::kChanged, -7.5L)}, 0},
      {"the same month without its basis, the record's twelfth",
       {CommuterMonth(3, 120, false, Kept::kNone, -7.5L)},
       750,
       90},
      {"a deduction typed without any commuter euro, no basis",
       {CommuterMonth(1, 0, false, Kept::kNone, -5)},
       0,
       0},
      {"the same with its basis", {CommuterMonth(1, 0, false, Kept::kHolds, -5)}, 0, 0},
      {"the box unticked over the deduction of the basis's commuter euro",
       {CommuterMonth(6, 58, false, Kept::kHolds, -4.83L)},
       483},
      {"the box off as the result could not tell: the deduction stored",
       {CommuterMonth(3, 58, false, Kept::kBoxNotKnown, -4.83L)},
       483},
      {"a cent off the basis's twelfth", {CommuterMonth(6, 58, false, Kept::kHolds, -4.84L)}, 0},
      {"a positive other wage tax", {CommuterMonth(3, 0, false, Kept::kNone, 30)}, 0},
      {"a partial payroll of a month deducts once more",
       {CommuterMonth(3, 60, true), CommuterMonth(3, 60, true, Kept::kHolds, 0, 1)},
       2 * 500},
      {"no month at all", {}, 0},
  };
  for (const auto& c : cases) {
    store::EmployeeRecord record;
    record.bpend = c.record;
    const auto t = SumL16Totals(c.periods, kWho);
    ASSERT_TRUE(t) << c.what << ": " << t.message();
    EXPECT_EQ(L16ValuesOfYear(t->year, record, false).commuter_euro, c.cents) << c.what;
  }
}

TEST(L16TotalsTest, ADeductionBeyondCentsNamesTheEmployeeAndTheMonth) {
  store::PayrollRecord p = Month(7);
  p.sonst_sz_lst = -1e14L;
  const auto t = SumL16Totals({&p, 1}, kWho);
  ASSERT_FALSE(t);
  EXPECT_EQ(t.message(),
            "Der Betrag \"LSt sonstige Sonderzahlungen\" des Dienstnehmers 3 Huber im Monat "
            "7/2020 ist zu groß. Die Datei wurde nicht erstellt.");
}

TEST(L16TotalsTest, CompositeSumsRoundTheirTermsAsTheyAreDefined) {
  store::PayrollRecord p = Month(6);
  // Added before rounding: 100.004 + 0.004 = 100.008 gives 100.01.
  p.sv_abz_ges = 100.004L;
  p.sv_dn_gesamt = 80.004L;
  p.service_entgelt_e_card = 0.004L;
  // Rounded one by one: 1000.004 + 50.004 - 20.004 gives 1030.00.
  p.sv_beitragsgrundlage = 1000.004L;
  p.special_excess_in_current_basis = 50.004L;
  p.sueberschreitung = 20.004L;
  p.sv_beitrags_grundlage_sonderzahlung = 400;
  // The tax-free pay less the allowances shown in their own boxes.
  p.freibetr = 500;
  p.freibetr_lt_mitteilg = 10;
  p.norm_arbeitszeit = 20;
  p.auslands_taet = 30;
  p.freiwill_beitr = 40;
  p.sonst_steuerfr = 50;
  p.landarb_frei = 60;
  const auto t = SumL16Totals({&p, 1}, kWho);
  ASSERT_TRUE(t) << t.message();
  EXPECT_EQ(t->sv_abz_ges, 10001);
  EXPECT_EQ(t->sv_dn_gesamt, 8001);
  EXPECT_EQ(t->sv_beitragsgrundlage, 103000);
  EXPECT_EQ(t->sv_beitrags_grundlage_sonderzahlung, 40000 + 2000 - 5000);
  EXPECT_EQ(t->freibetr, 50000 - 1000 - 2000 - 3000 - 4000 - 5000 - 6000);
  EXPECT_EQ(t->sueberschreitung, 2000);
  EXPECT_EQ(t->norm_arbeitszeit, 2000);
}

TEST(L16TotalsTest, OtherWageTaxCountsOnlyMonthsAboveZero) {
  std::vector<store::PayrollRecord> periods = {Month(1), Month(2), Month(3)};
  periods[0].sonst_sz_lst = 12.5L;
  periods[1].sonst_sz_lst = -40;
  periods[2].sonst_sz_lst = 7.25L;
  const auto t = SumL16Totals(periods, kWho);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->sonst_sz_lst, 1975);
}

TEST(L16TotalsTest, ProvisionContributionsKeepTheirPlainSumCentsAndMonths) {
  std::vector<store::PayrollRecord> periods = {Month(2), Month(3), Month(4), Month(6), Month(7)};
  periods[1].bmvg_betrag = 30.005L;
  periods[2].bmvg_betrag = 30.005L;
  periods[3].bmvg_betrag = 0.001L;
  const auto t = SumL16Totals(periods, kWho);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->bmvg_betrag_cents, 3001 + 3001 + 0);
  EXPECT_NEAR(static_cast<double>(t->bmvg_betrag), 60.011, 1e-9);
  EXPECT_EQ(t->first_bmvg_month, 3);
  EXPECT_EQ(t->last_bmvg_month, 6);

  const auto none = SumL16Totals({&periods[0], 1}, kWho);
  ASSERT_TRUE(none);
  EXPECT_EQ(none->first_bmvg_month, 12);
  EXPECT_EQ(none->last_bmvg_month, 0);
}

TEST(L16TotalsTest, AValueBeyondCentsNamesTheEmployeeTheAmountAndTheMonth) {
  store::PayrollRecord p = Month(5);
  p.sachbezuege_abre = 1e14L;
  const auto t = SumL16Totals({&p, 1}, kWho);
  ASSERT_FALSE(t);
  EXPECT_EQ(t.message(),
            "Der Betrag \"Sachbezüge\" des Dienstnehmers 3 Huber im Monat 5/2020 ist zu groß. "
            "Die Datei wurde nicht erstellt.");
}

// The rule Cents follows, in the working type alone: the decimal
// rounding within a millionth of a cent of a half, elsewhere the binary
// one, which agrees with it there.
std::optional<std::int64_t> CentsByTheRule(long double value) {
  const long double scaled = value * 100.0L;
  if (std::fabs(scaled) < 1e15L) {
    const auto whole = static_cast<std::int64_t>(scaled);
    const long double fraction = scaled - static_cast<long double>(whole);
    if (std::fabs(std::fabs(fraction) - 0.5L) > 1e-6L) {
      return whole + (fraction > 0.5L) - (fraction < -0.5L);
    }
  }
  const long double rounded = platform::RoundDecimal(value, 2) * 100.0L;
  if (!(std::fabs(rounded) < 1e15L)) return std::nullopt;
  return std::llround(rounded);
}

TEST(L16TotalsTest, CentsFollowTheRuleForStoredAndComputedAmounts) {
  std::vector<long double> values = {
      0, 0.005L, -0.005L, 0.125L, -0.375L, 91.875L, -275.625L, 0.145L, 1.005L, 2.675L,
      // Exact halves of a cent with 15 digits and with 16, where the
      // decimal rounding keeps only 15 and rounds the half to even.
      99999999999.875L, -99999999999.625L, 1000000000000.125L, -3000000000000.375L,
      9999999999999.875L, 1e13L, 1e15L, -1e16L, 5e-7L, 0.0049999995L};
  std::mt19937_64 random(27);
  for (int i = 0; i < 100000; ++i) {
    const auto mills =
        static_cast<std::int64_t>(random() % 20'000'000'000'000) - 10'000'000'000'000;
    const long double amount = static_cast<long double>(mills) / 1000.0L;
    values.push_back(amount);                                              // as computed
    values.push_back(store::RoundToReal6(amount));                         // as stored
    values.push_back(static_cast<long double>(mills / 8 * 2 + 1) / 8.0L);  // a half of a cent
    values.push_back(store::RoundToReal6(static_cast<long double>(mills % 100'000'000) / 1000.0L));
  }
  for (const long double value : values) {
    EXPECT_EQ(Cents(value), CentsByTheRule(value)) << static_cast<double>(value);
  }
}

// A period read from its bytes through L16PeriodReader sums as the whole
// decoded record does: no member the sums use is left out. Every byte of
// the record is the same, so every amount is one value near 1 and none is
// zero; a member the reader skipped would stay 0 and change a sum. The
// basis of a child makes the period's own boxes count.
TEST(L16TotalsTest, ThePeriodReaderReadsEveryMemberTheSumsUse) {
  std::string bytes(store::kPayrollRecordSize, '\x81');
  store::PutInt32(bytes, 4, 5);     // month
  store::PutInt32(bytes, 8, 2020);  // year
  store::RunBasis basis;
  basis.children = 1;
  ASSERT_TRUE(store::StampRunBasis(bytes, basis));
  const store::PayrollRecord decoded = store::DecodePayrollRecord(bytes);
  ASSERT_NE(decoded.brutto, 0);
  store::PayrollRecord read;
  L16PeriodReader().Read(bytes, read);
  EXPECT_EQ(read.jahr, 2020);
  EXPECT_EQ(read.monat, 5);
  L16Totals from_bytes;
  ASSERT_TRUE(AddL16Period(from_bytes, read, kWho, bytes));
  const auto whole = SumL16Totals({&decoded, 1}, kWho);
  ASSERT_TRUE(whole) << whole.message();
  EXPECT_EQ(from_bytes, *whole);
}

}  // namespace
}  // namespace elda
