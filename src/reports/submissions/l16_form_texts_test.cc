#include "reports/submissions/l16_form_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/records/run_basis.h"
#include "testing/record_fixtures.h"

namespace reports {
namespace {

TEST(FormatAmountTest, FixedTwoDecimalsPaddedOnTheLeft) {
  EXPECT_EQ(FormatAmount15(0), "           0,00");
  EXPECT_EQ(FormatAmount15(-1234.5L), "       -1234,50");
  EXPECT_EQ(FormatAmount15(509.625L), "         509,63");
  EXPECT_EQ(FormatAmount15(0.1L + 0.2L - 0.3L), "           0,00");
  EXPECT_EQ(FormatAmount15(123456789012.34L), "123456789012,00");
  EXPECT_EQ(FormatAmount15(12345678901234.5L), "12345678901200,00");
  EXPECT_EQ(FormatAmount8(12.5L), "   12,50");
  EXPECT_EQ(FormatAmount8(123456.789L), "123456,79");
}

// The text the form prints at a place of the page; "-" where none.
std::string At(const std::vector<L16Text>& texts, int x, int y, int page = 1) {
  for (const L16Text& t : texts) {
    if (t.page == page && t.x == x && t.y == y) return t.text;
  }
  return "-";
}

// The family bonus box and its children agree with the bonus the form
// shows: granted in January for one child, ended since, it stays flagged
// with that child; without a bonus granted, the record's stand.
TEST(L16FormTextsTest, TheFamilyBonusIsFlaggedWhereTheYearGrantedOne) {
  store::EmployeeRecord employee = testing_support::SampleEmployee(1);
  employee.kfabo = 0;
  store::PayrollRecord january = testing_support::SamplePayroll(1, 1, 2020);
  january.fabo_betrag = 125;
  auto bytes = store::EncodePayrollRecord(january);
  ASSERT_TRUE(bytes.ok());
  store::RunBasis basis;
  basis.family_bonus = 125;
  basis.family_bonus_children = 1;
  ASSERT_TRUE(store::StampRunBasis(*bytes, basis));
  const std::vector<store::PayrollRecord> granted = {store::DecodePayrollRecord(*bytes)};
  L16FormOptions options;
  options.year = 2020;
  const store::L16Period period{1, 1, 1, 31};
  auto texts = L16FormTexts(employee, granted, period, options);
  EXPECT_EQ(At(texts, 811, 446), "J");
  EXPECT_EQ(At(texts, 791, 491), "1");

  store::PayrollRecord without = testing_support::SamplePayroll(1, 1, 2020);
  without.fabo_betrag = 0;
  employee.kfabo = 2;
  texts = L16FormTexts(employee, std::vector{without}, period, options);
  EXPECT_EQ(At(texts, 811, 446), "J");
  EXPECT_EQ(At(texts, 791, 491), "2");
}

// A period of 2020 as a run on `basis` stores it.
store::PayrollRecord Stamped(int month, bool sole_earner, const store::RunBasis& basis) {
  store::PayrollRecord p = testing_support::SamplePayroll(1, month, 2020);
  p.alleinverdiener = sole_earner;
  auto bytes = store::EncodePayrollRecord(p);
  EXPECT_TRUE(bytes.ok());
  EXPECT_TRUE(store::StampRunBasis(*bytes, basis));
  return store::DecodePayrollRecord(*bytes);
}

// The form shows the credits and the children as the file does: as the
// year's months were calculated where they have a basis, else today's
// record (single parent and sole earner of two). No month deducted the
// commuter euro: neither the record's 300 nor a basis's 120 is shown.
TEST(L16FormTextsTest, TheRecordsValuesFollowTheMonthsBasesWhereTheyHaveOne) {
  store::EmployeeRecord employee = testing_support::SampleEmployee(1);
  employee.gr_pendl_pausch = true;
  employee.alleinverdiener = true;
  employee.anzahl_kinder = 2;
  employee.bpend = 300;
  store::RunBasis one_child;
  one_child.children = 1;
  one_child.commuter_euro = 120;
  store::RunBasis single_parent = one_child;
  single_parent.single_parent = true;
  const struct {
    const char* what;
    std::vector<store::PayrollRecord> periods;
    const char* sole_earner;
    const char* single_parent;
    const char* children;
    const char* commuter_euro;
  } cases[] = {
      {"no basis: the record's",
       {testing_support::SamplePayroll(1, 1, 2020)},
       "J",
       "J",
       "2",
       "    0,00"},
      {"no credit in the year", {Stamped(1, false, one_child)}, "N", "N", "1", "    0,00"},
      {"each credit in its month",
       {Stamped(1, false, single_parent), Stamped(2, true, one_child)},
       "J",
       "J",
       "1",
       "    0,00"},
  };
  L16FormOptions options;
  options.year = 2020;
  const store::L16Period period{1, 2, 1, 29};
  for (const auto& c : cases) {
    const auto texts = L16FormTexts(employee, c.periods, period, options);
    EXPECT_EQ(At(texts, 546, 321), c.sole_earner) << c.what;
    EXPECT_EQ(At(texts, 673, 321), c.single_parent) << c.what;
    EXPECT_EQ(At(texts, 800, 362), c.children) << c.what;
    EXPECT_EQ(At(texts, 366, 26, 2), c.commuter_euro) << c.what;
  }
}

// The form's commuter euro is the file's: what the months deducted, a
// month without its basis by its stored deduction where that is the
// twelfth of today's annual amount; not that amount (120). January 60 a
// year with its basis, July 120 without one.
TEST(L16FormTextsTest, TheCommuterEuroIsWhatTheMonthsDeducted) {
  store::EmployeeRecord employee = testing_support::SampleEmployee(1);
  employee.bpend = 120;
  store::RunBasis sixty;
  sixty.commuter_euro = 60;
  sixty.commuter_euro_monthly = true;
  store::PayrollRecord january = testing_support::SamplePayroll(1, 1, 2020);
  january.sonst_sz_lst = -5;
  auto bytes = store::EncodePayrollRecord(january);
  ASSERT_TRUE(bytes.ok());
  ASSERT_TRUE(store::StampRunBasis(*bytes, sixty));
  store::PayrollRecord july = testing_support::SamplePayroll(1, 7, 2020);
  july.sonst_sz_lst = -10;
  const std::vector<store::PayrollRecord> periods = {store::DecodePayrollRecord(*bytes), july};
  L16FormOptions options;
  options.year = 2020;
  const auto texts = L16FormTexts(employee, periods, store::L16Period{1, 7, 1, 31}, options);
  EXPECT_EQ(At(texts, 366, 26, 2), "   15,00");
}

}  // namespace
}  // namespace reports
