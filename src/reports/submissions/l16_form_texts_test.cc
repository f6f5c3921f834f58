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

// The text the form prints at a place of page 1; "-" where none.
std::string At(const std::vector<L16Text>& texts, int x, int y) {
  for (const L16Text& t : texts) {
    if (t.page == 1 && t.x == x && t.y == y) return t.text;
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

}  // namespace
}  // namespace reports
