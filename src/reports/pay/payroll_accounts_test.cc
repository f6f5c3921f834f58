/*
 * Checks PrintPayrollAccounts end to end. The fixture writes employee and payroll files for ACME
 * into a temporary data folder, runs the report for 2020 over a range of months, and returns the
 * report file as notated lines, each ending in "|", with a form feed shown as "<FF>". The tests
 * cover an empty account sheet, one page per personnel number with form feeds between pages in
 * both layouts, the period line of both sheets, the totals sheet with no employees, and identical
 * bytes however the employees are split into chunks.
 */
#include "reports/pay/payroll_accounts.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ordered_chunks.h"
#include "reports/output/report_text_writer.h"
#include "testing/record_fixtures.h"
#include "testing/report_baseline.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using Lines = std::vector<std::string>;

class PayrollAccountsTest : public ::testing::Test {
 protected:
  // Tests call this more than once and rely on each call's files being the ones the next Run
  // reads.
  void Store(std::vector<store::EmployeeRecord> employees,
             std::vector<store::PayrollRecord> periods) {
    testing_support::WriteEmployeeFile(dir_.fs(), "ACME", employees);
    testing_support::WritePayrollFile(dir_.fs(), "ACME", periods);
  }
  // pers_nr 0 asks for every employee, and db_rate only matters on the totals sheet. Every run
  // must end as done.
  Lines Run(AccountSheet sheet, int from, int to, int pers_nr = 0, bool excel = false) {
    PayrollAccountsOptions options;
    options.request = {"ACME", "ABR", from, to, 2020, pers_nr};
    options.sheet = sheet;
    options.excel = excel;
    options.employer.name = "ACME";
    options.db_rate = 3.9L;
    EXPECT_TRUE(PrintPayrollAccounts(dir_.fs(), options).done());
    return testing_support::NotateReport(dir_.Read(kReportFileName));
  }

  testing_support::TempDataDir dir_;
};

// rfind from position 0 matches only when the line begins with start.
std::size_t CountLinesStartingWith(const Lines& lines, const std::string& start) {
  return std::count_if(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST_F(PayrollAccountsTest, NoEmployeeTakenGivesAnEmptyAccountSheet) {
  Store({}, {});
  EXPECT_TRUE(Run(AccountSheet::kPayrollAccounts, 1, 12).empty());
  Store({testing_support::SampleEmployee(1)}, {testing_support::SamplePayroll(1, 3, 2020)});
  // Employee 1 exists but personnel number 2 is asked for, so nothing is taken.
  EXPECT_TRUE(Run(AccountSheet::kPayrollAccounts, 1, 12, 2).empty());
}

// Each employee once, whatever the file holds twice; every page after the
// first starts with a form feed, in the spreadsheet layout on its empty
// line.
TEST_F(PayrollAccountsTest, OnePagePerEmployeeAlsoWithoutPayPeriods) {
  Store({testing_support::SampleEmployee(1), testing_support::SampleEmployee(2),
         testing_support::SampleEmployee(2)},
        {testing_support::SamplePayroll(1, 3, 2020)});
  for (const bool excel : {false, true}) {
    const Lines lines = Run(AccountSheet::kPayrollAccounts, 1, 12, 0, excel);
    // The second record of employee 2 adds no page, and two pages mean exactly one form feed.
    EXPECT_EQ(CountLinesStartingWith(lines, "Personal Nr: "), 2u) << excel;
    EXPECT_EQ(CountLinesStartingWith(lines, "<FF>"), 1u) << excel;
    // In the spreadsheet layout, the first line is the empty line written before the title.
    EXPECT_EQ(lines.front(), excel ? "|" : "LOHN / GEHALTS-KONTO|");
    const auto second = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& l) { return l.rfind("<FF>", 0) == 0; });
    ASSERT_NE(second, lines.end());
    EXPECT_EQ(*second, excel ? "<FF>|" : "<FF>LOHN / GEHALTS-KONTO|");
  }
  // The employee without periods: totals of zeros under empty tables.
  const Lines lines = Run(AccountSheet::kPayrollAccounts, 1, 12, 2);
  const std::string rule(210, '_');
  // The table's rule, three heading lines, two rules around no rows.
  const auto first_rule = std::find(lines.begin(), lines.end(), rule + "|");
  // Makes sure the six lines after the first rule exist before they are read.
  ASSERT_LT(first_rule - lines.begin() + 6, static_cast<long>(lines.size()));
  EXPECT_EQ(*(first_rule + 5), rule + "|");
  // The first total is 12 characters wide and the next 9, as the pay table's totals line lays them
  // out.
  EXPECT_EQ((first_rule + 6)->substr(0, 21), "        0.00     0.00");
}

TEST_F(PayrollAccountsTest, PeriodLineAndEmployerWithoutTown) {
  Store({testing_support::SampleEmployee(1)}, {});
  // Month ranges from 1 or 3 to 12 give the date form ending on 31.12.; the other ranges give the
  // two-digit month form.
  const struct {
    int from;
    int to;
    const char* line;
  } cases[] = {{1, 12, "Für den Zeitraum von: 1. 1. bis 31.12.2020|"},
               {3, 12, "Für den Zeitraum von: 1. 3. bis 31.12.2020|"},
               {4, 6, "Für den Zeitraum von:  4 bis  6/2020|"},
               {10, 11, "Für den Zeitraum von: 10 bis 11/2020|"}};
  for (const auto& c : cases) {
    const Lines lines = Run(AccountSheet::kPayrollAccounts, c.from, c.to);
    ASSERT_GE(lines.size(), 4u);
    // With no town, the employer takes a single line, followed by the empty line before the period
    // line.
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 4),
              (Lines{"LOHN / GEHALTS-KONTO|", "Dienstgeber:  ACME|", "|", c.line}));
    const Lines totals = Run(AccountSheet::kCompanyTotals, c.from, c.to);
    ASSERT_GE(totals.size(), 3u);
    // On the totals sheet, the period line is the third line.
    EXPECT_EQ(totals[2], c.line);
  }
}

TEST_F(PayrollAccountsTest, TotalsSheetOfNoEmployeeIsCompleteWithZeros) {
  Store({}, {});
  const Lines lines = Run(AccountSheet::kCompanyTotals, 1, 12);
  // The exact line count shows that every section is written although no employee is taken.
  ASSERT_EQ(lines.size(), 3u + 3u + 36u + 2u);
  const std::string zeros = std::string(10, ' ') + "0.00";
  std::string row = "Dienstgeberbeitrag" + std::string(10, ' ');
  for (int cell = 0; cell < 13; ++cell) row += zeros;
  // The Dienstgeberbeitrag row is its label padded to 28 characters, followed by 13 zero cells of
  // 14 characters each.
  EXPECT_EQ(lines[3 + 3 + 28], row + "|");
  EXPECT_EQ(lines.back(), "|");
}

// However the employees are split among threads, the sheet is the one
// pass's: the same pages, a form feed before every page but the first
// (the first employee has no period of the year).
TEST_F(PayrollAccountsTest, ChunksGiveTheBytesOfOnePass) {
  std::vector<store::EmployeeRecord> employees;
  // Employee 1's only period is of 2019, so its 2020 page has empty tables and comes first.
  std::vector<store::PayrollRecord> periods = {testing_support::SamplePayroll(1, 12, 2019)};
  for (int n = 1; n <= 6; ++n) employees.push_back(testing_support::SampleEmployee(n));
  for (int month = 1; month <= 12; ++month) {
    for (int n = 2; n <= 6; ++n) periods.push_back(testing_support::SamplePayroll(n, month, 2020));
  }
  periods.push_back(testing_support::SamplePayroll(4, 3, 2020, 1));
  Store(employees, periods);
  for (const AccountSheet sheet : {AccountSheet::kPayrollAccounts, AccountSheet::kCompanyTotals}) {
    for (const bool excel : {false, true}) {
      std::string one_pass;
      {
        // A single chunk gives the output to compare against; the raw file is compared, so form
        // feeds and line ends count too.
        platform::ScopedChunkSplitting split(1);
        Run(sheet, 1, 12, 0, excel);
        one_pass = dir_.Read(kReportFileName);
      }
      for (const std::size_t threads : {3, 4}) {
        platform::ScopedChunkSplitting split(threads);
        Run(sheet, 1, 12, 0, excel);
        EXPECT_EQ(dir_.Read(kReportFileName), one_pass) << threads << " threads, excel " << excel;
      }
    }
  }
}

}  // namespace
}  // namespace reports
