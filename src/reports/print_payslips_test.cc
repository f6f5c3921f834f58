/*
 * Tests how payslip printing turns the line-count text into empty lines around the address. The
 * first test feeds texts straight to BlankLinesFromText. The second writes one sample employee and
 * one payroll record into a temporary data directory, runs PrintPayslips for one month, and counts
 * the empty notated lines above and below the four address lines.
 */
#include "reports/print_payslips.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "reports/report_text_writer.h"
#include "testing/record_fixtures.h"
#include "testing/report_baseline.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

TEST(PrintPayslipsTest, BlankLinesFromTheLineCountField) {
  // The expected values show that non-digits are dropped ("1a2" gives 12), that empty text gives
  // 0, and that values above 50 are capped at 50, even when they are too long for any integer.
  // Leading zeros do not count toward that length: "00000000000000000003" still gives 3.
  const std::pair<const char*, int> cases[] = {
      {"6", 6},
      {"", 0},
      {"0", 0},
      {"007", 7},
      {"50", 50},
      {"51", 50},
      {"1a2", 12},
      {"99999999999999999999", 50},
      {"00000000000000000003", 3},
  };
  for (const auto& [text, lines] : cases) EXPECT_EQ(BlankLinesFromText(text), lines) << text;
}

// Runs of empty lines before and after the address, as the page head
// writes them for `blank_lines`.
std::pair<int, int> BlankRunsAroundAddress(int blank_lines) {
  testing_support::TempDataDir dir;
  const store::EmployeeRecord employee = testing_support::SampleEmployee(3);
  const store::PayrollRecord pay = testing_support::SamplePayroll(3, 6, 2020);
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
  testing_support::WritePayrollFile(dir.fs(), "ACME", {&pay, 1});
  PayslipOptions options;
  options.request = {"ACME", "ABR", 6, 6, 2020, 0};
  options.blank_lines = blank_lines;
  EXPECT_TRUE(PrintPayslips(dir.fs(), options).done());
  const auto lines = testing_support::NotateReport(dir.Read(kReportFileName));
  // Lines 1 to 3: the first page's empty line and the employer lines.
  int before = 0;
  while (lines.at(3 + before) == "|") ++before;
  // The address takes four lines, so the second run starts four lines after the first run ends.
  // With before = 2, it starts at index 9.
  int after = 0;
  while (lines.at(3 + before + 4 + after) == "|") ++after;
  return {before, after};
}

TEST(PrintPayslipsTest, BlankLinesAroundTheAddressStayWithinOneAndFifty) {
  // Requested counts below 1 become 1 and counts above 50 become 50, and the same count is written
  // on both sides of the address.
  const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {50, 50}, {60, 50}};
  for (const auto& [asked, written] : cases) {
    EXPECT_EQ(BlankRunsAroundAddress(asked), std::make_pair(written, written)) << asked;
  }
}

}  // namespace
}  // namespace reports
