#include "payroll/fields/window_own_values.h"

#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace payroll {
namespace {

// A new month's boxes: the commuter euro deducted monthly and the AMPFG
// refund computed, as the employee's latest month had them; a basis of an
// earlier version kept only the first, and without a month the window's
// opening state stands.
TEST(WindowOwnValuesTest, ANewMonthStartsAsTheLatestMonthsBasisKeptIt) {
  store::RunBasis both;
  both.commuter_euro_monthly = true;
  both.ceiling_days = 15;
  both.ampfg_auto = false;
  store::RunBasis earlier;
  earlier.commuter_euro_monthly = true;
  const struct {
    const char* what;
    std::optional<store::RunBasis> latest;
    bool monthly;
    bool ampfg_auto;
  } cases[] = {
      {"no month", std::nullopt, false, true},
      {"a basis", both, true, false},
      {"an earlier version's basis", earlier, true, true},
  };
  for (const auto& c : cases) {
    const std::vector<WindowValue> boxes = NewMonthsBoxes(c.latest);
    ASSERT_EQ(boxes.size(), 2u) << c.what;
    EXPECT_EQ(boxes[0].control, "CheckBox32") << c.what;
    EXPECT_EQ(boxes[0].checked, c.monthly) << c.what;
    EXPECT_EQ(boxes[1].control, "AMPFGautoCheckBox") << c.what;
    EXPECT_EQ(boxes[1].checked, c.ampfg_auto) << c.what;
  }
}

}  // namespace
}  // namespace payroll
