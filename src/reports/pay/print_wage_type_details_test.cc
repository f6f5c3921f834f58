#include "reports/pay/print_wage_type_details.h"

#include <sys/stat.h>

#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files/file_errors.h"
#include "platform/ordered_chunks.h"
#include "reports/output/report_text_writer.h"
#include "store/records/payroll_wage_type_line.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

struct Printed {
  store::StoreStatus status;
  std::vector<std::string> messages;
  std::string bytes;  // the report file
};

// `fs` (default: the directory's own) is the one the report uses.
Printed Print(testing_support::TempDataDir& dir, int pers_nr = 0,
              platform::FileSystem* fs = nullptr) {
  WageTypeDetailsOptions options;
  options.request = {"ACME", "ABR", 1, 12, 2020, pers_nr};
  options.employer.name = "ACME";
  const ReportOutcome outcome = PrintWageTypeDetails(fs ? *fs : dir.fs(), options);
  return {outcome.status, outcome.messages, dir.Read(kReportFileName)};
}

// Seven employees; the first has no period of 2020, the fourth a partial
// payroll, and with `failing` the fourth's August holds a quantity that is
// no number.
void WriteEmployer(testing_support::TempDataDir& dir, bool failing) {
  std::vector<store::EmployeeRecord> employees;
  std::vector<store::PayrollRecord> payrolls;
  for (int n = 1; n <= 7; ++n) employees.push_back(testing_support::SampleEmployee(n));
  payrolls.push_back(testing_support::SamplePayroll(1, 12, 2019));
  for (int month = 1; month <= 12; ++month) {
    for (int n = 2; n <= 7; ++n) {
      store::PayrollRecord p = testing_support::SamplePayroll(n, month, 2020);
      p.ueberstunden50 = n % 3 * 2.5L;
      p.lohn_gehalt_ueberstunden50 = p.ueberstunden50 * 24.5L * 1.5L;
      if (failing && n == 4 && month == 8) {
        p.wage_type_lines[1] = store::PackWageTypeLine({"7", "1.5", "Kilometergeld", "0,42"});
      }
      payrolls.push_back(p);
      if (n == 4 && month == 3) {
        payrolls.push_back(testing_support::SamplePayroll(n, month, 2020, 1));
        payrolls.back().bemerkungen = "Nachzahlung für März";
      }
    }
  }
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", employees);
  testing_support::WritePayrollFile(dir.fs(), "ACME", payrolls);
}

// However the employees are split among threads, the report is the one
// pass's, up to the same failure.
TEST(PrintWageTypeDetailsTest, ChunksGiveTheBytesOfOnePass) {
  for (const bool failing : {false, true}) {
    testing_support::TempDataDir dir;
    WriteEmployer(dir, failing);
    Printed one_pass;
    {
      platform::ScopedChunkSplitting split(1);
      one_pass = Print(dir);
    }
    if (failing) {
      EXPECT_EQ(one_pass.status, store::StoreStatus::kFailed);
      EXPECT_EQ(one_pass.messages,
                std::vector<std::string>{"'1.5' ist kein gültiger Gleitkommawert"});
      EXPECT_EQ(one_pass.bytes.find("P E R S O N A L - N R . : 5"), std::string::npos);
    } else {
      EXPECT_TRUE(one_pass.messages.empty());
      EXPECT_NE(one_pass.bytes.find("P E R S O N A L - N R . : 7"), std::string::npos);
    }
    EXPECT_NE(one_pass.bytes.find("Teil-Abrechnung 1"), std::string::npos);
    for (const std::size_t threads : {3, 4, 8}) {
      platform::ScopedChunkSplitting split(threads);
      const Printed split_run = Print(dir);
      EXPECT_EQ(split_run.status, one_pass.status) << threads << " threads, failing " << failing;
      EXPECT_EQ(split_run.messages, one_pass.messages) << threads;
      EXPECT_EQ(split_run.bytes, one_pass.bytes) << threads << " threads, failing " << failing;
    }
  }
}

TEST(PrintWageTypeDetailsTest, OneEmployeeOnly) {
  testing_support::TempDataDir dir;
  WriteEmployer(dir, false);
  platform::ScopedChunkSplitting split(4);
  const Printed printed = Print(dir, 5);
  EXPECT_TRUE(printed.messages.empty());
  EXPECT_NE(printed.bytes.find("P E R S O N A L - N R . : 5\r\n"), std::string::npos);
  EXPECT_EQ(printed.bytes.find("P E R S O N A L - N R . : 4"), std::string::npos);
  EXPECT_EQ(printed.bytes.find("P E R S O N A L - N R . : 6"), std::string::npos);
}

// The split report is written while it is made. A report file that is
// refused, or a disk that fails at any of its writes, is said after the
// report's own failure (if any), and the file keeps the start of the one
// pass's text (a refused one its old bytes).
TEST(PrintWageTypeDetailsTest, AFailedWriteIsSaidAfterTheReportsOwnFailure) {
  for (const bool failing : {false, true}) {
    SCOPED_TRACE(failing);
    testing_support::TempDataDir dir;
    WriteEmployer(dir, failing);
    Printed one_pass;
    {
      platform::ScopedChunkSplitting split(1);
      one_pass = Print(dir);
    }
    platform::ScopedChunkSplitting split(3);

    dir.Write(kReportFileName, "alt");
    ::chmod((dir.path() / kReportFileName).c_str(), 0444);
    std::vector<std::string> messages = one_pass.messages;
    messages.push_back(
        platform::FileAccessText(kReportFileName, {platform::Availability::kReadOnly}));
    const Printed refused = Print(dir);
    EXPECT_EQ(refused.status, store::StoreStatus::kFailed);
    EXPECT_EQ(refused.messages, messages);
    EXPECT_EQ(refused.bytes, "alt");
    ::chmod((dir.path() / kReportFileName).c_str(), 0644);

    messages = one_pass.messages;
    messages.push_back(
        platform::FileErrorText(platform::FileStep::kWrite, kReportFileName, ENOSPC));
    int failed_steps = 0;
    for (int step = 1;; ++step) {
      SCOPED_TRACE(step);
      testing_support::FailingFileSystem disk(dir.path(), step);
      const Printed printed = Print(dir, 0, &disk);
      if (!disk.failed()) {
        EXPECT_EQ(printed.messages, one_pass.messages);
        EXPECT_EQ(printed.bytes, one_pass.bytes);
        break;
      }
      ++failed_steps;
      EXPECT_EQ(printed.status, store::StoreStatus::kFailed);
      EXPECT_EQ(printed.messages, messages);
      EXPECT_LT(printed.bytes.size(), one_pass.bytes.size());
      EXPECT_EQ(printed.bytes, one_pass.bytes.substr(0, printed.bytes.size()));
    }
    EXPECT_GT(failed_steps, 2) << "written while it was made";
  }
}

}  // namespace
}  // namespace reports
