#include "reports/pay/payslip_body.h"

#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "store/record_files/record_sizes.h"
#include "store/records/payroll_record.h"
#include "testing/record_fixtures.h"

namespace reports {
namespace {

using store::PayrollRecord;

// A record of random bytes: every amount, number, flag and text of it is
// set, most of them differently from any other such record.
std::string RandomRecord(std::mt19937& random) {
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(store::kPayrollRecordSize, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

std::string Body(const PayrollRecord& pay, bool sheet) {
  const store::EmployeeRecord employee = testing_support::SampleEmployee(7);
  const AccountSums sums{1.5L, 12, -3, 40.25L};
  const NoteLeadWriter notes = [&](ReportTextWriter& out, PayslipNote note) {
    WriteNoteLead(
        out, note,
        note == PayslipNote::kExpense ? std::optional<std::string>("Reisekosten") : std::nullopt,
        sheet);
  };
  ReportTextWriter out;
  EXPECT_TRUE(WritePayslipBody(out, employee, pay, sums, notes, sheet));
  return out.text();
}

// The payslip decodes only what it prints: a record read that way over
// one holding other values prints as the whole record decoded.
TEST(PayslipBodyTest, ThePayslipReadsEveryFieldItPrints) {
  std::mt19937 random(27);
  const PayrollRecord sample = testing_support::SamplePayroll(7, 6, 2020);
  for (int i = 0; i < 200; ++i) {
    const std::string bytes = RandomRecord(random);
    PayrollRecord whole = store::DecodePayrollRecord(bytes);
    PayrollRecord read = store::DecodePayrollRecord(RandomRecord(random));
    PayslipFieldReader().Read(bytes, read);
    ASSERT_EQ(read.wage_type_lines, whole.wage_type_lines);
    ASSERT_EQ(read.pers_nr, whole.pers_nr);
    ASSERT_EQ(read.jahr, whole.jahr);
    ASSERT_EQ(read.monat, whole.monat);
    ASSERT_EQ(read.abrechng, whole.abrechng);
    // Random wage-type slots hold no numbers, so both print the sample's.
    whole.wage_type_lines = read.wage_type_lines = sample.wage_type_lines;
    for (const bool sheet : {false, true}) ASSERT_EQ(Body(read, sheet), Body(whole, sheet)) << i;
  }
}

}  // namespace
}  // namespace reports
