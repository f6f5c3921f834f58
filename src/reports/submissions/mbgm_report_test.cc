/*
 * Drives WriteMbgmReport end to end on temporary data folders. The helpers write employee and
 * payroll record files for "ACME", an earlier March submission and an earlier report text, then
 * compare the ELDA file, the report text file and the result. The cases cover the file-name rule
 * and a normal run, and show that refused runs and every failing file-system step keep the earlier
 * submission. They also cover the cost-centre filter, one record per period key, the B999 rule and
 * Excel separators, and show that splitting employees among threads changes neither output nor
 * which error is reported.
 */
#include "reports/submissions/mbgm_report.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "elda/elda_frame.h"
#include "elda/field_table.h"
#include "platform/ordered_chunks.h"
#include "platform/text/cp1252.h"
#include "reports/output/report_text_writer.h"
#include "store/data_folder/employer_files.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using testing_support::TempDataDir;

// The name MbgmFileName gives for Options(): base "ACME", year text "2020" and month "3" padded to
// "03", twice.
constexpr char kMarchFile[] = "ELDA/ACME-20200303.mBGM";
// Contents of the earlier submission; a test reads the file back and compares with this to tell
// whether it was replaced.
constexpr char kOldFile[] = "an earlier submission";

// Group B001, so the employee is reported whenever a March period exists and no cost centre is
// asked for. The name's non-ASCII letters reappear in the error messages ("des Dienstnehmers 2
// Größer").
store::EmployeeRecord Employee(std::int32_t pers_nr) {
  store::EmployeeRecord e;
  e.pers_nr = pers_nr;
  e.fam_name = "Größer";
  e.vorname = "Jörg";
  e.sv_nr = "1234010180";
  e.m_bsgr = "B001";
  e.m_verg = "1";
  return e;
}

// A period with nothing but a general base at 39.35 %.
store::PayrollRecord March(std::int32_t pers_nr, long double base, std::int32_t partial = 0) {
  // A non-zero `partial` gives a separate period key, so it is reported beside the regular period
  // instead of replacing it.
  store::PayrollRecord p;
  p.pers_nr = pers_nr;
  p.monat = 3;
  p.jahr = 2020;
  p.abrechng = partial;
  p.vvon = 1;
  p.m_bsgr = "B001";
  p.sv_beitragsgrundlage = base;
  p.total_rate_current_pay = 39.35L;
  return p;
}

MbgmReportOptions Options() {
  MbgmReportOptions o;
  // Base "ACME" with the payroll file "ACME.ABR", March 2020, and personnel number 0 so that every
  // employee is chosen.
  o.request = {"ACME", "ABR", 3, 3, 2020, 0};
  o.year_text = "2020";
  o.month_text = "3";
  o.tax_year = &calc::TaxYear2020();
  o.employer.name = "Öllinger KG";
  o.employer.dvr_no = "1234";
  o.employer.sv_carrier_code = "15";
  o.version_text = "2020.12.31";
  o.session_date = "03032020";
  o.now = {2020, 3, 3, 9, 0, 0};
  return o;
}

// The records of an ELDA file, by type.
std::vector<std::string> Records(const std::string& bytes, const std::string& type) {
  std::vector<std::string> records;
  // The loop runs up to and including the size, so a piece after the last CRLF is still examined.
  // Stepping two past the end of the data moves `at` beyond the size and stops the loop.
  for (std::size_t at = 0; at <= bytes.size();) {
    std::size_t end = bytes.find("\r\n", at);
    if (end == std::string::npos) end = bytes.size();
    const std::string record = bytes.substr(at, end - at);
    if (record.compare(0, type.size(), type) == 0) records.push_back(record);
    at = end + 2;
  }
  return records;
}

// Two employees with March 2020 and an earlier submission of March.
void PrepareAcme(TempDataDir& dir) {
  const std::vector<store::EmployeeRecord> employees = {Employee(1), Employee(2)};
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", employees);
  const std::vector<store::PayrollRecord> payrolls = {March(1, 1800), March(2, 3200)};
  testing_support::WritePayrollFile(dir.fs(), "ACME", payrolls);
  // The folder must exist before the earlier submission is written into it.
  ASSERT_TRUE(dir.fs().MakeDirectories("ELDA"));
  dir.Write(kMarchFile, kOldFile);
}

class MbgmReportTest : public ::testing::Test {
 protected:
  // The earlier report text lets tests see it emptied or overwritten. The refusal test calls SetUp
  // again for each case to restore both files.
  void SetUp() override {
    PrepareAcme(dir_);
    dir_.Write(kReportFileName, "an earlier report");
  }

  TempDataDir dir_;
};

TEST(MbgmFileNameTest, NamesTheEmployeeMonthAndCancellation) {
  struct Case {
    const char* pers_nr_text;
    const char* month_text;
    bool cancellation;
    const char* name;
  };
  const Case cases[] = {
      {"", "3", false, "ACME-20200303.mBGM"},
      {"0", "3", false, "ACME-20200303.mBGM"},
      {"12", "3", true, "ACME_DN12-20200303_STO.mBGM"},
      {"007", "11", false, "ACME_DN007-20201111.mBGM"},
  };
  for (const Case& c : cases) {
    MbgmReportOptions o = Options();
    o.pers_nr_text = c.pers_nr_text;
    o.month_text = c.month_text;
    o.cancellation = c.cancellation;
    EXPECT_EQ(MbgmFileName(o), c.name);
  }
}

TEST_F(MbgmReportTest, ReplacesTheFileAndWritesTheListing) {
  const MbgmReportResult result = WriteMbgmReport(dir_.fs(), Options());
  ASSERT_TRUE(result.outcome.done()) << result.outcome.messages.front();
  EXPECT_TRUE(result.outcome.messages.empty());
  EXPECT_EQ(result.file, kMarchFile);
  const std::string file = dir_.Read(kMarchFile);
  // One G1 record for each of the two employees.
  EXPECT_EQ(Records(file, "G1").size(), 2u);
  // The package ends with a single 99 record whose fixed fields are padded with 300 spaces.
  EXPECT_EQ(Records(file, "99"), std::vector<std::string>{"99" + std::string("0000012ED000123415") +
                                                          "000012" + std::string(300, ' ')});
  EXPECT_EQ(dir_.Read(kReportFileName).rfind("mBGM - Monatliche Beitragsgrundlagenmeldung", 0), 0u);
}

// A refused run must never leave a half-made or empty submission behind.
TEST_F(MbgmReportTest, RefusedRunKeepsTheOldFileAndEmptiesTheListing) {
  struct Case {
    const char* what;
    store::StoreStatus status;
    std::string message;
  };
  const std::string mail(61, 'm');
  // Three refusals. The payroll file held open gives kInUse and its in-use text. An extra byte
  // appended to ACME.ABR gives kFailed with an uncompared message. A 61-character e-mail for a
  // 60-character field gives kFailed with the DoesNotFitText message.
  const Case cases[] = {
      {"payroll file in use", store::StoreStatus::kInUse, store::kPayrollFileInUseText},
      {"damaged payroll file", store::StoreStatus::kFailed, ""},
      {"e-mail too long", store::StoreStatus::kFailed,
       elda::DoesNotFitText({"PS", elda::kEmployerOwner}, "MAIL DG Mailadresse", 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    MbgmReportOptions o = Options();
    std::unique_ptr<testing_support::HeldFile> held;
    if (c.status == store::StoreStatus::kInUse) {
      held = std::make_unique<testing_support::HeldFile>(dir_.fs(), "ACME.ABR");
    } else if (c.message.empty()) {
      dir_.Write("ACME.ABR", dir_.Read("ACME.ABR") + "x");
    } else {
      o.employer.email = mail;
    }
    const MbgmReportResult result = WriteMbgmReport(dir_.fs(), o);
    EXPECT_EQ(result.outcome.status, c.status);
    ASSERT_EQ(result.outcome.messages.size(), 1u);
    if (!c.message.empty()) {
      EXPECT_EQ(result.outcome.messages[0], c.message);
    }
    EXPECT_TRUE(result.file.empty());
    EXPECT_EQ(dir_.Read(kMarchFile), kOldFile);
    EXPECT_EQ(dir_.Size(kReportFileName), 0);
  }
}

// Whichever step of writing fails, the submission is the old one or the
// new one whole, nothing else stays in its folder, and only a run that
// reports its file has written it.
TEST_F(MbgmReportTest, FailingStepLeavesTheOldFileOrTheNewOneWhole) {
  ASSERT_TRUE(WriteMbgmReport(dir_.fs(), Options()).outcome.done());
  const std::string written = dir_.Read(kMarchFile);
  ASSERT_NE(written, kOldFile);
  // FailingFileSystem fails the step-th file-system operation. Steps are raised until a run no
  // longer reaches the failing one, each step in a fresh folder. Exactly one file in ELDA means no
  // temporary is left behind.
  for (int step = 1;; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    TempDataDir dir;
    PrepareAcme(dir);
    testing_support::FailingFileSystem failing(dir.path(), step);
    const MbgmReportResult result = WriteMbgmReport(failing, Options());
    if (!failing.failed()) break;
    const std::string now = dir.Read(kMarchFile);
    EXPECT_TRUE(now == kOldFile || now == written);
    EXPECT_EQ(testing_support::FilesBelow(dir.path() / "ELDA").size(), 1u);
    // A named file and a done outcome must go together.
    EXPECT_EQ(!result.file.empty(), result.outcome.done());
    if (!result.file.empty()) {
      EXPECT_EQ(now, written);
    }
    if (!result.outcome.done()) {
      EXPECT_EQ(result.outcome.messages.size(), 1u);
    }
  }
}

TEST_F(MbgmReportTest, CostCentreRunWritesTheListingOnly) {
  store::EmployeeRecord second = Employee(2);
  second.kostenstelle = 7;
  const std::vector<store::EmployeeRecord> employees = {Employee(1), second};
  testing_support::WriteEmployeeFile(dir_.fs(), "ACME", employees);
  MbgmReportOptions o = Options();
  // Only employee 2 is in cost centre 7, hence "ANZM ... 1". The earlier submission stays
  // untouched because a cost-centre run writes no ELDA file.
  o.cost_centre = 7;
  o.cost_centre_text = "07";
  const MbgmReportResult result = WriteMbgmReport(dir_.fs(), o);
  EXPECT_TRUE(result.outcome.done());
  EXPECT_TRUE(result.outcome.messages.empty());
  EXPECT_TRUE(result.file.empty());
  EXPECT_EQ(dir_.Read(kMarchFile), kOldFile);
  const std::string listing = dir_.Read(kReportFileName);
  EXPECT_NE(listing.find("K O S T E N S T E L L E   N R. 07\r\n"), std::string::npos);
  EXPECT_NE(listing.find("ANZM Anzahl der mBGM im Paket 1\r\n"), std::string::npos);
}

// A period saved again counts once, with its last record; partial
// payrolls follow in the order of the file.
TEST_F(MbgmReportTest, EachPeriodOnceByItsLastRecordInFileOrder) {
  // Employee 1 has key 0 saved twice (1500, then 1800) and partial payroll 1 (400) between them.
  // Only 1800 counts for key 0, and it follows 400 because its last record comes later in the
  // file. Employee 2's partial 2 gives 3200, making three periods and three T1 records.
  const std::vector<store::PayrollRecord> payrolls = {March(1, 1500), March(1, 400, 1),
                                                      March(1, 1800), March(2, 3200, 2)};
  testing_support::WritePayrollFile(dir_.fs(), "ACME", payrolls);
  const MbgmReportResult result = WriteMbgmReport(dir_.fs(), Options());
  ASSERT_TRUE(result.outcome.done());
  std::vector<std::string> general_bases;
  for (const std::string& record : Records(dir_.Read(kMarchFile), "BS")) {
    // In a BS record the base code starts at offset 20, followed by the amount in hundredths
    // padded to 11 digits.
    if (record.substr(20, 2) == "AB") general_bases.push_back(record.substr(22));
  }
  EXPECT_EQ(general_bases, (std::vector<std::string>{"00000040000", "00000180000", "00000320000"}));
  EXPECT_EQ(Records(dir_.Read(kMarchFile), "T1").size(), 3u);
}

TEST_F(MbgmReportTest, GroupB999IsReportedOnlyWithStaffProvision) {
  // Without staff provision nobody is left to report, which gives no file and one message (the
  // nothing-to-report text). With provision the file is written and there are no messages.
  for (const bool provision : {false, true}) {
    store::EmployeeRecord first = Employee(1);
    first.m_bsgr = "B999";
    first.bmvg = provision;
    const std::vector<store::EmployeeRecord> employees = {first};
    testing_support::WriteEmployeeFile(dir_.fs(), "ACME", employees);
    const MbgmReportResult result = WriteMbgmReport(dir_.fs(), Options());
    ASSERT_TRUE(result.outcome.done());
    EXPECT_EQ(result.file.empty(), !provision);
    EXPECT_EQ(result.outcome.messages.size(), provision ? 0u : 1u);
  }
}

TEST_F(MbgmReportTest, ExcelModePutsSeparatorsBeforeTheAmounts) {
  MbgmReportOptions o = Options();
  o.excel_export = true;
  ASSERT_TRUE(WriteMbgmReport(dir_.fs(), o).outcome.done());
  // The report text file is stored in Windows-1252, so it is converted before searching for "ä".
  const std::string listing = platform::FromCp1252(dir_.Read(kReportFileName));
  EXPECT_NE(listing.find("GSUM Gesamtsumme d.Beiträge   ;;;"), std::string::npos);
}

// Employees 1 to 9 of March: 3 without a period, 4 in group B999 without
// and 5 with staff provision, 6 and 8 in cost centre 7, 7 with a partial
// payroll; deductions, provisions and service fees differ from one to the
// next.
void PrepareNineEmployees(TempDataDir& dir) {
  // Seven employees are reported in all (1, 2, 5, 6, 7, 8 and 9), but only 6 and 8 with cost
  // centre 7; the expected ANZM counts rest on this. Employee 7 has two periods.
  std::vector<store::EmployeeRecord> employees;
  std::vector<store::PayrollRecord> payrolls;
  for (int n = 1; n <= 9; ++n) {
    store::EmployeeRecord e = Employee(n);
    e.sv_nr = std::to_string(1000 + n) + "010180";
    if (n == 4 || n == 5) e.m_bsgr = "B999";
    e.bmvg = n == 5;
    if (n == 6 || n == 8) e.kostenstelle = 7;
    employees.push_back(e);
    if (n == 3) continue;
    // The amounts differ by employee, e.g. n = 2 gives base 1274.62 and a deduction of 200.27, so
    // a mixed-up or lost employee changes the sums.
    store::PayrollRecord p = March(n, 1000 + 137.31L * n);
    p.sv_abz_ges = 0.1L * n + 200.07L;
    p.bmvg_betrag = 1.53L * n;
    p.mv_zuschlag = 0.01L * n;
    p.service_entgelt_e_card = n % 2 == 0 ? 12.95L : 0;
    payrolls.push_back(p);
    if (n == 7) payrolls.push_back(March(n, 250.5L, 1));
  }
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", employees);
  testing_support::WritePayrollFile(dir.fs(), "ACME", payrolls);
}

// Employees decoded and listed on several threads give the file and the
// listing of one pass.
TEST(MbgmReportSplitTest, SplitRunsWriteWhatOnePassWrites) {
  struct Case {
    const char* what;
    bool cancellation;
    int cost_centre;
    bool excel;
  };
  const Case cases[] = {{"all", false, 0, false},
                        {"cancellation", true, 0, false},
                        {"cost centre", false, 7, false},
                        {"excel", false, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MbgmReportOptions o = Options();
    o.cancellation = c.cancellation;
    o.cost_centre = c.cost_centre;
    o.excel_export = c.excel;
    TempDataDir dir;
    PrepareNineEmployees(dir);
    // The run without ScopedChunkSplitting is the reference the split runs are compared with.
    const MbgmReportResult whole = WriteMbgmReport(dir.fs(), o);
    ASSERT_TRUE(whole.outcome.done());
    const std::string listing = dir.Read(kReportFileName);
    const std::string file = whole.file.empty() ? "" : dir.Read(whole.file);
    EXPECT_NE(listing.find("ANZM Anzahl der mBGM im Paket " +
                           std::string(c.cost_centre != 0 ? "2" : "7") + "\r\n"),
              std::string::npos);
    for (const std::size_t threads : {2, 3, 8}) {
      SCOPED_TRACE(threads);
      // Sets the splitting into this many threads for the scope. File, listing, status and
      // messages must equal the reference byte for byte.
      const platform::ScopedChunkSplitting split(threads);
      const MbgmReportResult parts = WriteMbgmReport(dir.fs(), o);
      EXPECT_EQ(parts.outcome.status, whole.outcome.status);
      EXPECT_EQ(parts.outcome.messages, whole.outcome.messages);
      EXPECT_EQ(parts.file, whole.file);
      EXPECT_EQ(dir.Read(kReportFileName), listing);
      if (!parts.file.empty()) {
        EXPECT_EQ(dir.Read(parts.file), file);
      }
    }
  }
}

// Every employee is worked out for the sums before any record is written:
// a settlement that fails stops the run with its message even after an
// employee whose record does not fit, however the employees are split
// among threads; either way the old file stays and the listing is empty.
TEST(MbgmReportSplitTest, ASettlementThatFailsComesBeforeARecordThatDoesNotFit) {
  // Employee 2's VSNR only fails when its record is rendered in the second pass, while employee
  // 6's settlement fails while planning in the first. The expected message for both cases together
  // is therefore the settlement's.
  const std::string vsnr_too_long =
      elda::DoesNotFitText({"G1", "des Dienstnehmers 2 Größer"}, "VSNR Versicherungsnummer", 10);
  const std::string amount_too_large =
      elda::DoesNotFitText({"V1", "des Dienstnehmers 6 Größer"}, "Betrag der Position Z06", 11);
  struct Case {
    const char* what;
    bool record_too_long;
    bool settlement_fails;
    std::string message;
  };
  const Case cases[] = {{"record", true, false, vsnr_too_long},
                        {"settlement", false, true, amount_too_large},
                        {"both", true, true, amount_too_large}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDataDir dir;
    PrepareNineEmployees(dir);
    std::vector<store::EmployeeRecord> employees;
    for (int n = 1; n <= 9; ++n) {
      store::EmployeeRecord e = Employee(n);
      e.sv_nr = std::to_string(1000 + n) + "010180";
      // Appending "1" makes the ten-character VSNR eleven, one beyond its field.
      if (n == 2 && c.record_too_long) e.sv_nr += "1";
      employees.push_back(e);
    }
    testing_support::WriteEmployeeFile(dir.fs(), "ACME", employees);
    if (c.settlement_fails) {
      std::vector<store::PayrollRecord> payrolls;
      for (int n = 1; n <= 9; ++n) {
        store::PayrollRecord p = March(n, 1000);
        if (n == 6) p.sw_diff_beitr_grundl = 3e9L;  // its contribution is beyond RoundMoney
        payrolls.push_back(p);
      }
      testing_support::WritePayrollFile(dir.fs(), "ACME", payrolls);
    }
    ASSERT_TRUE(dir.fs().MakeDirectories("ELDA"));
    dir.Write(kMarchFile, kOldFile);
    // One thread and three threads must fail alike: same status and single message, earlier file
    // kept, report text empty.
    for (const std::size_t threads : {1, 3}) {
      SCOPED_TRACE(threads);
      const platform::ScopedChunkSplitting split(threads);
      const MbgmReportResult result = WriteMbgmReport(dir.fs(), Options());
      EXPECT_EQ(result.outcome.status, store::StoreStatus::kFailed);
      EXPECT_EQ(result.outcome.messages, std::vector<std::string>{c.message});
      EXPECT_TRUE(result.file.empty());
      EXPECT_EQ(dir.Read(kMarchFile), kOldFile);
      EXPECT_EQ(dir.Size(kReportFileName), 0);
      EXPECT_EQ(testing_support::FilesBelow(dir.path() / "ELDA").size(), 1u);
    }
  }
}

}  // namespace
}  // namespace reports
