/*
 * Checks the shared list helpers: remarks split by character count, social status named only for 1
 * to 3, and the employee file read without the payroll file. It also checks that a held employee
 * file reports kInUse with the in-use text, and a file that is not whole records reports kFailed
 * with the damaged-file text. NotateReport turns report bytes into lines, and each line's end
 * shows as "|".
 */
#include "reports/lists/employee_list_frame.h"

#include <string>

#include <gtest/gtest.h>

#include "store/data_folder/employer_files.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "testing/record_fixtures.h"
#include "testing/report_baseline.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using Lines = std::vector<std::string>;

Lines Remark(const std::string& remark) {
  ReportTextWriter out;
  WriteListRemark(out, "Bemerkung: ", remark);
  return testing_support::NotateReport(out.Bytes());
}

// Fifty characters stay on one line however many bytes their UTF-8 takes.
TEST(EmployeeListFrameTest, RemarkIsSplitAfterFiftyCharacters) {
  // Each "ä" takes two bytes in UTF-8, so this string is 100 bytes but exactly 50 characters,
  // right at the split limit.
  const std::string fifty_umlauts = [] {
    std::string s;
    for (int i = 0; i < 50; ++i) s += "ä";
    return s;
  }();
  EXPECT_EQ(Remark(""), Lines{"Bemerkung: |"});
  EXPECT_EQ(Remark(fifty_umlauts), Lines{"Bemerkung: " + fifty_umlauts + "|"});
  // A single character past fifty already forces the split, and only that character goes to the
  // continuation line.
  EXPECT_EQ(Remark(fifty_umlauts + "Ö"),
            (Lines{"Bemerkung: " + fifty_umlauts + "-|", std::string(22, ' ') + "Ö|"}));
  // Halves of different letters show exactly where the cut falls: every 'a' before the hyphen,
  // every 'b' on the continuation line.
  const std::string hundred = std::string(50, 'a') + std::string(50, 'b');
  EXPECT_EQ(Remark(hundred), (Lines{"Bemerkung: " + std::string(50, 'a') + "-|",
                                    std::string(22, ' ') + std::string(50, 'b') + "|"}));
}

TEST(EmployeeListFrameTest, SocialStatusNamesOnlyTheThreeKnownNumbers) {
  const std::pair<int, const char*> cases[] = {
      {1, "S: 1 = Lehrling|"}, {2, "S: 2 = Arbeiter|"}, {3, "S: 3 = Angestellter|"},
      {0, "S: 0 = |"},         {4, "S: 4 = |"},         {12, "S: 12 = |"}};
  for (const auto& [status, line] : cases) {
    ReportTextWriter out;
    WriteSocialStatus(out, "S: ", status);
    EXPECT_EQ(testing_support::NotateReport(out.Bytes()), Lines{line}) << status;
  }
}

// The lists need no payroll file; the employee file's troubles are named.
TEST(EmployeeListFrameTest, ReadsTheEmployeeFileAlone) {
  testing_support::TempDataDir dir;
  const store::EmployeeRecord employee = testing_support::SampleEmployee(4);
  // Personnel number 4 is written as one record, so Keys() must give exactly {4}.
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
  auto read = ReadListedEmployees(dir.fs(), {"ACME", "PER"});
  ASSERT_TRUE(read.done());
  EXPECT_EQ(read.value.Keys(), std::vector<std::int32_t>{4});
  {
    // The file is held only inside this scope, so the damaged-file check below can rewrite
    // ACME.PER.
    testing_support::HeldFile held(dir.fs(), "ACME.PER");
    read = ReadListedEmployees(dir.fs(), {"ACME", "PER"});
    EXPECT_EQ(read.status, store::StoreStatus::kInUse);
    EXPECT_EQ(read.messages, Lines{store::kEmployeeFileInUseText});
  }
  // One byte more than a record size is not a whole number of records and must come back as
  // kFailed with the damaged-file text.
  dir.Write("ACME.PER", std::string(store::kEmployeeRecordSize + 1, 'x'));
  read = ReadListedEmployees(dir.fs(), {"ACME", "PER"});
  EXPECT_EQ(read.status, store::StoreStatus::kFailed);
  EXPECT_EQ(read.messages, Lines{store::DamagedFileText("ACME.PER", store::kEmployeeRecordSize)});
}

}  // namespace
}  // namespace reports
