/*
 * Checks BrowseTarget against small sets of stored numbers, with the existence test built from a
 * set or a lambda.
 */
#include "payroll/window/employee_browse.h"

#include <set>

#include <gtest/gtest.h>

namespace payroll {
namespace {

// With max 6, next from 6 gives 7, which is not below max, so it returns nothing; previous from
// 100 is clamped to 5, which exists.
TEST(BrowseTargetTest, EmployeesOneTwoAndFive) {
  const std::set<std::int32_t> stored = {1, 2, 5};
  const auto exists = [&](std::int32_t n) { return stored.count(n) > 0; };
  const std::int32_t max = 6;
  struct Case {
    BrowseStep step;
    std::int32_t shown;
    std::optional<std::int32_t> target;
  };
  const Case cases[] = {
      {BrowseStep::kNext, 2, 5},
      {BrowseStep::kNext, 5, std::nullopt},
      {BrowseStep::kNext, 6, std::nullopt},  // a new employee's number
      {BrowseStep::kPrevious, 5, 2},
      {BrowseStep::kPrevious, 6, 5},
      {BrowseStep::kPrevious, 1, std::nullopt},
      {BrowseStep::kPrevious, 100, 5},
      {BrowseStep::kFirst, 5, 1},
      {BrowseStep::kLast, 1, 5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BrowseTarget(c.step, c.shown, max, exists), c.target)
        << static_cast<int>(c.step) << " from " << c.shown;
  }
}

// Previous from 4 tests 3 and 2, finds neither and stops at 1 untested; first from 1 tests 1 to 3
// before reaching 4.
TEST(BrowseTargetTest, PreviousStopsAtOneEvenWhenItIsMissing) {
  const auto exists = [](std::int32_t n) { return n == 4; };
  EXPECT_EQ(BrowseTarget(BrowseStep::kPrevious, 4, 5, exists), 1);
  EXPECT_EQ(BrowseTarget(BrowseStep::kFirst, 1, 5, exists), 4);
}

// With max 1, every step returns nothing before the test is asked.
TEST(BrowseTargetTest, EmptyFileDoesNothing) {
  const auto none = [](std::int32_t) { return false; };
  for (BrowseStep step :
       {BrowseStep::kNext, BrowseStep::kPrevious, BrowseStep::kFirst, BrowseStep::kLast}) {
    EXPECT_EQ(BrowseTarget(step, 1, 1, none), std::nullopt);
  }
}

}  // namespace
}  // namespace payroll
