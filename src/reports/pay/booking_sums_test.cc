/*
 * Tests BookingSums::Add on periods built from a sample payroll: how the wage tax is split by
 * social-status group, how wage-type slots add up by code, and that a slot whose quantity is no
 * number makes the whole period fail. Each test builds periods with Pay and Slot, adds them, and
 * reads the month, group and wage-type sums.
 */
#include "reports/pay/booking_sums.h"

#include <gtest/gtest.h>

#include "store/records/payroll_wage_type_line.h"
#include "testing/record_fixtures.h"

namespace reports {
namespace {

// A sample period with the given social status and every wage-type slot emptied, so that only the
// slots a test fills count.
store::PayrollRecord Pay(int social_status) {
  store::PayrollRecord pay = testing_support::SamplePayroll(1, 3, 2020);
  pay.soziale_stellung = social_status;
  for (std::string& slot : pay.wage_type_lines) slot.clear();
  return pay;
}

// Quantity and rate are text with a decimal comma, as the record stores them; the line's text is
// always "Zulage".
std::string Slot(const char* code, const char* quantity, const char* rate) {
  return store::PackWageTypeLine({code, quantity, "Zulage", rate, true, true, true});
}

TEST(BookingSumsTest, GroupsTakeTheWageTaxBeforeTheBonusExceptTheLastGroup) {
  const struct {
    int social_status;
    int group;
    long double group_wage_tax;
  } cases[] = {{1, 0, 175}, {2, 1, 175}, {3, 2, 175}, {4, 3, 120}, {0, 3, 120}, {-7, 3, 120}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.social_status);
    store::PayrollRecord pay = Pay(c.social_status);
    pay.lohnsteuer_betrag = 100;
    pay.lst_sz = 50;
    pay.sonst_sz_lst = 25;
    pay.lst_gesamt = 120;  // after the family bonus
    BookingSums sums;
    ASSERT_TRUE(sums.Add(pay));
    ASSERT_TRUE(sums.Add(pay));
    EXPECT_EQ(sums.month[kWageTaxSum], 240);
    EXPECT_EQ(sums.month[kPayoutSum], 2 * pay.auszahlungsbetrag);
    // Every other group must stay at zero, so a period is counted in exactly one group.
    for (int g = 0; g < kGroupCount; ++g) {
      const MainSums& main = sums.groups[g].main;
      EXPECT_EQ(main[kWageTaxSum], g == c.group ? 2 * c.group_wage_tax : 0) << g;
      EXPECT_EQ(main[kGrossSum], g == c.group ? 2 * pay.brutto_gesamt : 0) << g;
    }
  }
}

// Code 120 sums its two slots, 2 × 10.50 + 1 × 5 = 26, and code 7 gives -1.5 × 2 = -3. Both
// periods carry a salary of 2000, but only the salaried one, with no hourly pay, adds to the
// salary detail; the hourly one adds its 1240 to the normal-hours detail.
TEST(BookingSumsTest, WageTypesAddUpByCodeAndSalaryOnlyWithoutHourlyPay) {
  store::PayrollRecord salaried = Pay(3);
  salaried.gehalt = 2000;
  salaried.lohn_normalstunden = 0;
  salaried.wage_type_lines[0] = Slot("120", "2", "10,50");
  salaried.wage_type_lines[4] = Slot("120", "1", "5");
  salaried.wage_type_lines[9] = Slot("7", "-1,5", "2");
  store::PayrollRecord hourly = Pay(3);
  hourly.gehalt = 2000;
  hourly.lohn_normalstunden = 1240;

  BookingSums sums;
  ASSERT_TRUE(sums.Add(salaried));
  ASSERT_TRUE(sums.Add(hourly));
  const GroupSums& group = sums.groups[2];
  EXPECT_EQ(group.details[0], 2000);  // "   Gehalt:"
  EXPECT_EQ(group.details[1], 1240);  // "   Normalstunden:"
  EXPECT_EQ(group.wage_types[120], 26);
  EXPECT_EQ(group.wage_types[7], -3);
  EXPECT_EQ(group.wage_types[0], 0);
}

// The second slot's quantity fails to convert, so Add returns the conversion message. The month
// and group sums stay zero, so nothing of the period is added, not even its valid first slot.
TEST(BookingSumsTest, SlotThatHoldsNoNumberAddsNothing) {
  store::PayrollRecord pay = Pay(2);
  pay.wage_type_lines[0] = Slot("120", "2", "10,50");
  pay.wage_type_lines[1] = Slot("130", "1,2,3", "4");
  BookingSums sums;
  const platform::Status status = sums.Add(pay);
  EXPECT_EQ(status.message(), "'1,2,3' ist kein gültiger Gleitkommawert");
  EXPECT_EQ(sums.month[kGrossSum], 0);
  EXPECT_EQ(sums.groups[1].wage_types[120], 0);
}

}  // namespace
}  // namespace reports
