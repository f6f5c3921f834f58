/*
 * Checks leaving the group box. Lower-case or heading text falls back to "A1" and counts as a
 * worker. Accepted codes set the three outcomes independently: "N14" sets all three, while "N24"
 * sets only marginal and the question.
 */
#include "calc/insurance/contribution_groups.h"

#include <gtest/gtest.h>

namespace calc {
namespace {

TEST(ContributionGroupsTest, LeavingTheGroupBox) {
  struct Case {
    const char* text;
    const char* group;
    bool worker, marginal, question;
  };
  const Case cases[] = {
      {"a1", "A1", true, false, false},        {"Lehrlinge seit 2016:", "A1", true, false, false},
      {"N14", "N14", true, true, true},        {"N24", "N24", false, true, true},
      {"D1", "D1", false, false, false},       {"A4y", "A4y", true, false, true},
      {"D3w", "D3w", false, false, true},      {"-", "-", false, false, false},
      {"NKand", "NKand", false, false, false},
  };
  for (const auto& c : cases) {
    const OldGroupExit e = LeaveOldContributionGroup(c.text);
    EXPECT_EQ(e.group, c.group) << c.text;
    EXPECT_EQ(e.worker, c.worker) << c.text;
    EXPECT_EQ(e.marginal, c.marginal) << c.text;
    // Groups that are not levy-exempt must leave the question empty.
    EXPECT_EQ(e.question, c.question ? kLevyExemptQuestion : "") << c.text;
  }
}

}  // namespace
}  // namespace calc
