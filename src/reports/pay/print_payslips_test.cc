#include "reports/pay/print_payslips.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/ordered_chunks.h"
#include "reports/output/report_text_writer.h"
#include "store/data_folder/note_files.h"
#include "store/records/payroll_wage_type_line.h"
#include "testing/record_fixtures.h"
#include "testing/report_baseline.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

TEST(PrintPayslipsTest, BlankLinesFromTheLineCountField) {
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
  int after = 0;
  while (lines.at(3 + before + 4 + after) == "|") ++after;
  return {before, after};
}

TEST(PrintPayslipsTest, BlankLinesAroundTheAddressStayWithinOneAndFifty) {
  const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {50, 50}, {60, 50}};
  for (const auto& [asked, written] : cases) {
    EXPECT_EQ(BlankRunsAroundAddress(asked), std::make_pair(written, written)) << asked;
  }
}

// Employees of June 2020, one after another: 1 has no payroll, 2 none or
// (`partial_first`) only a partial one, 3 a main and two partial ones, 4
// expense and advance notes (only the expense note file exists), 5 a plain
// main payroll, 6 (`failing`) a wage-type slot that holds no number, and
// 7 and 8 follow.
void WriteSplitFixture(testing_support::TempDataDir& dir, bool partial_first, bool failing) {
  std::vector<store::EmployeeRecord> employees;
  std::vector<store::PayrollRecord> pays;
  for (int n = 1; n <= 8; ++n) {
    employees.push_back(testing_support::SampleEmployee(n));
    pays.push_back(testing_support::SamplePayroll(n, 5, 2020));
    if (n > 2) pays.push_back(testing_support::SamplePayroll(n, 6, 2020));
  }
  if (partial_first) pays.push_back(testing_support::SamplePayroll(2, 6, 2020, 1));
  pays.push_back(testing_support::SamplePayroll(3, 6, 2020, 2));
  pays.push_back(testing_support::SamplePayroll(3, 6, 2020, 1));
  for (store::PayrollRecord& p : pays) {
    if (p.pers_nr == 4 && p.monat == 6) {
      p.spesenersatz = 120.5L;
      p.vorschuss = 300;
    }
    if (failing && p.pers_nr == 6 && p.monat == 6) {
      p.wage_type_lines[1] = store::PackWageTypeLine({"7", "1.5", "Kilometergeld", "0,42"});
    }
  }
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", employees);
  testing_support::WritePayrollFile(dir.fs(), "ACME", pays);
  dir.Write(store::ExpenseNoteFileName("ACME", 4), "Reisekosten M\xE4rz");
}

// The outcome and the report file of a run.
std::pair<ReportOutcome, std::string> PayslipRun(testing_support::TempDataDir& dir, bool excel) {
  PayslipOptions options;
  options.request = {"ACME", "ABR", 6, 6, 2020, 0};
  options.excel = excel;
  options.employer.salutation = "Firma";
  options.employer.name = "Holzer OG";
  options.employer.postcode = "6020";
  options.employer.town = "Innsbruck";
  options.employer.street = "Museumstraße 8";
  ReportOutcome outcome = PrintPayslips(dir.fs(), options);
  return {std::move(outcome), dir.Read(kReportFileName)};
}

// Employees split among threads give the bytes of one pass: the first
// page after employees without a block, the notes, and a failure that
// stops the report where one pass stops it.
TEST(PrintPayslipsTest, SplitRunsWriteTheBytesOfOnePass) {
  for (const bool partial_first : {false, true}) {
    for (const bool failing : {false, true}) {
      for (const bool excel : {false, true}) {
        const std::string run = std::string(partial_first ? "partial first, " : "") +
                                (failing ? "failing, " : "") + (excel ? "sheet" : "print");
        testing_support::TempDataDir dir;
        WriteSplitFixture(dir, partial_first, failing);
        const auto [outcome, bytes] = PayslipRun(dir, excel);
        ASSERT_EQ(outcome.done(), !failing) << run;
        EXPECT_NE(bytes.find("Reisekosten M\xE4rz"), std::string::npos) << run;
        // The first page head has a form feed only after a partial block.
        EXPECT_EQ(bytes.find('\f') < bytes.find("Holzer OG"), partial_first) << run;
        for (const std::size_t threads : {2, 3, 4, 8}) {
          const platform::ScopedChunkSplitting split(threads);
          const auto [split_outcome, split_bytes] = PayslipRun(dir, excel);
          EXPECT_EQ(split_outcome.status, outcome.status) << run << ", " << threads;
          EXPECT_EQ(split_outcome.messages, outcome.messages) << run << ", " << threads;
          EXPECT_EQ(split_bytes, bytes) << run << ", " << threads;
        }
      }
    }
  }
}

// The leave and time sums of a payslip count the month's periods and every
// period before it, earlier years included, each period once with its last
// record, whatever the order of the records in the file; later periods do
// not count.
TEST(PrintPayslipsTest, AccountSumsCountEveryPeriodUpToTheMonthOnce) {
  struct Period {
    std::int32_t pers_nr, year, month, partial;
    long double leave, time;
  };
  const Period periods[] = {
      {1, 2020, 6, 0, 0.5L, 2},  {1, 2019, 12, 0, 2, 1.5L}, {2, 2020, 7, 0, 7, 7},
      {1, 2020, 5, 0, 10, 10},   {1, 2020, 7, 0, 100, 100}, {1, 2020, 5, 0, 1, 0.25L},
      {1, 2020, 6, 1, 1.5L, -1}, {2, 2019, 6, 0, 3, 3},
  };
  std::vector<store::PayrollRecord> pays;
  for (const Period& period : periods) {
    store::PayrollRecord& p = pays.emplace_back(
        testing_support::SamplePayroll(period.pers_nr, period.month, period.year, period.partial));
    p.urlaubs_konto_tage = period.leave;
    p.zeit_konto_std = period.time;
  }
  const std::vector<store::EmployeeRecord> employees = {testing_support::SampleEmployee(1),
                                                        testing_support::SampleEmployee(2)};
  testing_support::TempDataDir dir;
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", employees);
  testing_support::WritePayrollFile(dir.fs(), "ACME", pays);
  std::string every_employee;
  for (const std::int32_t only : {0, 1}) {
    PayslipOptions options;
    options.request = {"ACME", "ABR", 6, 6, 2020, only};
    ASSERT_TRUE(PrintPayslips(dir.fs(), options).done()) << only;
    const std::string bytes = dir.Read(kReportFileName);
    std::vector<std::string> sums;
    std::istringstream lines(bytes);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.starts_with("Urlaub") || line.starts_with("Zeitkonto")) sums.push_back(line);
    }
    // The main block and the partial one of June each print them.
    const std::vector<std::string> expected = {
        "Urlaub   :        2.00 Gesamt:         5.00",
        "Zeitkonto:        1.00 Gesamt:         2.75",
        "Urlaub   :        2.00 Gesamt:         5.00",
        "Zeitkonto:        1.00 Gesamt:         2.75",
    };
    EXPECT_EQ(sums, expected) << only;
    // Employee 2 has no payslip of June.
    if (only == 0) every_employee = bytes;
    if (only == 1) {
      EXPECT_EQ(bytes, every_employee);
    }
  }
}

}  // namespace
}  // namespace reports
