// What the pay-period reports do when their record files cannot be read or
// hold a value that is no number: each says so in its messages, never a
// silently empty report, and the report text file holds exactly what the
// routine wrote before it stopped.
#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/tax_year.h"
#include "platform/files/file_errors.h"
#include "platform/text/cp1252.h"
#include "reports/dispatch/check_missing_payroll.h"
#include "reports/lists/employee_birth_dates.h"
#include "reports/lists/employee_data_sheets.h"
#include "reports/output/report_text_writer.h"
#include "reports/pay/employee_times.h"
#include "reports/pay/leave_accounts.h"
#include "reports/pay/payroll_accounts.h"
#include "reports/pay/print_payslips.h"
#include "reports/pay/print_wage_type_details.h"
#include "reports/pay/transfer_list.h"
#include "reports/submissions/monthly_tax_report.h"
#include "reports/submissions/municipal_tax_return.h"
#include "store/data_folder/employer_files.h"
#include "store/data_folder/switch_file.h"
#include "store/record_files/record_file.h"
#include "store/record_files/record_sizes.h"
#include "store/records/payroll_wage_type_line.h"
#include "testing/failing_file_system.h"
#include "testing/record_fixtures.h"
#include "testing/report_baseline.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using store::StoreStatus;
using Lines = std::vector<std::string>;

// Status and messages of a routine, taken out of its own outcome type so that every report fits
// the same case table.
struct Outcome {
  StoreStatus status;
  Lines messages;
};

using Routine = std::function<Outcome(platform::FileSystem&)>;

// A one-month request for the sixth month on base ACME and the payroll extension ABR.
const ReportRequest kJune = {"ACME", "ABR", 6, 6, 2020, 0};

Outcome Payslips(platform::FileSystem& fs) {
  // This is the same field order as the baseline runner's PayslipOptions: request, excel off, six
  // lines, and an empty employer.
  auto outcome = PrintPayslips(fs, {kJune, false, 6, {}});
  return {outcome.status, outcome.messages};
}

Outcome Details(platform::FileSystem& fs) {
  store::EmployerStrings employer;
  employer.name = "ACME";
  auto outcome = PrintWageTypeDetails(fs, {kJune, employer});
  return {outcome.status, outcome.messages};
}

// With its files unreadable, the pre-check must not claim any employee is missing, so its list
// stays empty and it asks no question.
Outcome PreCheck(platform::FileSystem& fs) {
  const MissingPayrollCheck check = CheckMissingPayroll(fs, kJune, MissingPayrollMode::kStandAlone);
  EXPECT_TRUE(check.missing.empty());
  return {check.status, check.messages};
}

Outcome Transfer(platform::FileSystem& fs, TransferListMode mode) {
  TransferListOptions options;
  options.request = kJune;
  // Personnel number 3 is the sample employee every case writes.
  options.request.pers_nr = 3;
  options.mode = mode;
  options.employer.name = "ACME";
  // The data folder also stands in as the program folder, so no options program is found there.
  options.program_dir = fs.Root();
  auto outcome = PrintTransferList(fs, options);
  return {outcome.status, outcome.messages};
}

Outcome TransferList(platform::FileSystem& fs) {
  return Transfer(fs, TransferListMode::kTransferList);
}

Outcome Confirmation(platform::FileSystem& fs) {
  return Transfer(fs, TransferListMode::kConfirmation);
}

Outcome Accounts(platform::FileSystem& fs, AccountSheet sheet) {
  PayrollAccountsOptions options;
  options.request = kJune;
  options.sheet = sheet;
  options.employer.name = "ACME";
  auto outcome = PrintPayrollAccounts(fs, options);
  return {outcome.status, outcome.messages};
}

Outcome AccountSheets(platform::FileSystem& fs) {
  return Accounts(fs, AccountSheet::kPayrollAccounts);
}

Outcome CompanyTotals(platform::FileSystem& fs) {
  return Accounts(fs, AccountSheet::kCompanyTotals);
}

Outcome Times(platform::FileSystem& fs) {
  auto outcome = PrintEmployeeTimes(fs, kJune);
  return {outcome.status, outcome.messages};
}

Outcome Leave(platform::FileSystem& fs) {
  auto outcome = PrintLeaveAndTimeAccounts(fs, {kJune, 2020});
  return {outcome.status, outcome.messages};
}

Outcome MunicipalReturn(platform::FileSystem& fs) {
  MunicipalTaxReturnOptions options;
  options.base = "ACME";
  options.year = 2020;
  options.rate = 3;
  options.employer.tax_office_no = "12";
  options.employer.tax_no = "3456789";
  options.employer.municipality_code = "90001";
  options.employer.postcode = "1100";
  options.employer.town = "Wien";
  options.tax_year = &calc::TaxYear2020();
  auto outcome = WriteMunicipalTaxReturn(fs, options);
  // A failed read must leave no XML behind as well as no listing.
  EXPECT_FALSE(outcome.xml_written);
  return {outcome.report.status, outcome.report.messages};
}

// Only the DB rate is set, so every other rate stays at its default.
MonthlyTaxOptions MonthlyTaxJune() {
  MonthlyTaxOptions options;
  options.request = kJune;
  options.rates.db_rate = 3.9L;
  options.employer.name = "ACME";
  return options;
}

Outcome MonthlyTax(platform::FileSystem& fs) {
  auto outcome = PrintMonthlyTaxReport(fs, MonthlyTaxJune());
  return {outcome.status, outcome.messages};
}

// The details report writes this heading before it reads the files, so these lines are all that
// may stand in the report after any read failure. Each "|" marks a CR LF line end in the notation.
const Lines kDetailsHead = {"Lohnkonten-Details|",
                            "enthält Details über die Lohnarten der lfd. Bezüge|",
                            "|",
                            "Dienstgeber:  ACME|",
                            "|",
                            "Für den Zeitraum von:  6 bis  6/2020|"};
// The pre-check's heading is also written before reading; the rule under it is 94 dashes plus the
// end marker.
const Lines kPreCheckHead = {
    "Für folgende nicht abgemeldete Dienstnehmer wurde im Zeitraum 6/2020 keine Abrechnung "
    "erfasst!|",
    "|", "Personal-Nr. Name                           Ein-/Austrittsdatum|",
    std::string(94, '-') + "|"};

TEST(ReportFailuresTest, FilesThatCannotBeReadAreNamed) {
  // The message expected for a payroll file whose length does not fit its record size.
  const std::string damaged = store::DamagedFileText("ACME.ABR", store::kPayrollRecordSize);
  enum Trouble { kPayrollHeld, kEmployeesHeld, kPayrollDamaged };
  struct Case {
    const char* name;
    Routine routine;
    Trouble trouble;
    Outcome outcome;
    Lines report;
  };
  // The municipal return must leave the earlier report as it was, so its cases expect the notated
  // form of the text every case writes first.
  const Lines earlier = testing_support::NotateReport("ein früherer Bericht\r\n");
  const Case cases[] = {
      {"payslips",
       Payslips,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       {}},
      {"payslips",
       Payslips,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       {}},
      {"payslips", Payslips, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, {}},
      {"details",
       Details,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       kDetailsHead},
      {"details",
       Details,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       kDetailsHead},
      {"details", Details, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, kDetailsHead},
      {"pre-check",
       PreCheck,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       kPreCheckHead},
      {"pre-check",
       PreCheck,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       kPreCheckHead},
      {"pre-check", PreCheck, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, kPreCheckHead},
      // No sums at all rather than sums of 0.00 that look valid.
      {"transfer list",
       TransferList,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       {}},
      {"transfer list",
       TransferList,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       {}},
      {"transfer list", TransferList, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, {}},
      {"confirmation",
       Confirmation,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       {}},
      {"confirmation",
       Confirmation,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       {}},
      {"confirmation", Confirmation, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, {}},
      {"account sheets",
       AccountSheets,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       {}},
      {"account sheets",
       AccountSheets,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       {}},
      {"account sheets", AccountSheets, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, {}},
      // Never a totals sheet of zeros that looks like a month without pay.
      {"company totals",
       CompanyTotals,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       {}},
      {"company totals",
       CompanyTotals,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       {}},
      {"company totals", CompanyTotals, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, {}},
      {"working hours",
       Times,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       {}},
      {"working hours",
       Times,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       {}},
      {"working hours", Times, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, {}},
      {"leave", Leave, kPayrollHeld, {StoreStatus::kInUse, {store::kPayrollFileInUseText}}, {}},
      {"leave", Leave, kEmployeesHeld, {StoreStatus::kInUse, {store::kEmployeeFileInUseText}}, {}},
      {"leave", Leave, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, {}},
      // Neither a listing of zeros nor an XML file: the file is not touched.
      {"municipal return",
       MunicipalReturn,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       earlier},
      {"municipal return",
       MunicipalReturn,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       earlier},
      {"municipal return",
       MunicipalReturn,
       kPayrollDamaged,
       {StoreStatus::kFailed, {damaged}},
       earlier},
      // Never a transfer list of zeros or a base of -1095.00.
      {"monthly tax",
       MonthlyTax,
       kPayrollHeld,
       {StoreStatus::kInUse, {store::kPayrollFileInUseText}},
       {}},
      {"monthly tax",
       MonthlyTax,
       kEmployeesHeld,
       {StoreStatus::kInUse, {store::kEmployeeFileInUseText}},
       {}},
      {"monthly tax", MonthlyTax, kPayrollDamaged, {StoreStatus::kFailed, {damaged}}, {}},
  };
  const store::EmployeeRecord employee = testing_support::SampleEmployee(3);
  for (const Case& c : cases) {
    testing_support::TempDataDir dir;
    testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
    // The payroll file always exists, so it can be held. In the damaged case it gets seven stray
    // bytes, which the reader names through the text built above.
    dir.Write("ACME.ABR", c.trouble == kPayrollDamaged ? std::string(7, 'x') : "");
    // Every case starts with an earlier report, so an empty expectation proves the routine emptied
    // the file rather than never touching it.
    dir.Write(kReportFileName, "ein früherer Bericht\r\n");
    // The hold is declared after the folder, so it is released before the folder goes away at the
    // end of each case.
    std::optional<testing_support::HeldFile> hold;
    if (c.trouble != kPayrollDamaged) {
      hold.emplace(dir.fs(), c.trouble == kEmployeesHeld ? "ACME.PER" : "ACME.ABR");
    }
    const Outcome outcome = c.routine(dir.fs());
    // The trouble is streamed as its number, which gives each failing case its position in the
    // Trouble enum.
    EXPECT_EQ(outcome.status, c.outcome.status) << c.name << " " << c.trouble;
    EXPECT_EQ(outcome.messages, c.outcome.messages) << c.name << " " << c.trouble;
    EXPECT_EQ(testing_support::NotateReport(dir.Read(kReportFileName)), c.report)
        << c.name << " " << c.trouble;
    // No case may leave a package number or an XML folder, whichever report it runs.
    EXPECT_FALSE(dir.Exists("PaketNr.dat")) << c.name;
    EXPECT_FALSE(dir.Exists("XML")) << c.name;
  }
}

// A negative rate is refused before anything is read, and the report file
// is left empty: the heading the pre-check wrote must not stand as the
// report. A rate of 0 is taken.
TEST(ReportFailuresTest, MonthlyTaxRefusesANegativeRate) {
  // Each of the three rates is made negative in turn while the others keep MonthlyTaxJune's
  // values.
  long double MonthlyTaxRates::*const rates[] = {
      &MonthlyTaxRates::db_rate, &MonthlyTaxRates::dz_rate, &MonthlyTaxRates::municipal_rate};
  for (long double MonthlyTaxRates::*rate : rates) {
    testing_support::TempDataDir dir;
    // The report file starts with the pre-check heading in CP1252, so the check below shows the
    // refusal empties it.
    dir.Write(kReportFileName,
              platform::ToCp1252("Für folgende nicht abgemeldete Dienstnehmer wurde im Zeitraum "
                                 "6/2020 keine Abrechnung erfasst!\r\n"));
    dir.Write("ACME.ABR", "");
    // The payroll file is held, so if the routine read before checking the rates, the message
    // would be the in-use text instead of the refusal.
    testing_support::HeldFile hold(dir.fs(), "ACME.ABR");
    MonthlyTaxOptions options = MonthlyTaxJune();
    options.rates.*rate = -0.01L;
    const ReportOutcome outcome = PrintMonthlyTaxReport(dir.fs(), options);
    EXPECT_EQ(outcome.status, StoreStatus::kRefused);
    EXPECT_EQ(outcome.messages, Lines{kNegativeLevyRateText});
    EXPECT_EQ(dir.Read(kReportFileName), "");
  }
  testing_support::TempDataDir dir;
  const store::EmployeeRecord employee = testing_support::SampleEmployee(3);
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
  dir.Write("ACME.ABR", "");
  MonthlyTaxOptions options = MonthlyTaxJune();
  // With every rate at exactly 0 the report runs. Its file must begin with the heading, which
  // rfind at position 0 checks as a prefix test.
  options.rates = {};
  EXPECT_TRUE(PrintMonthlyTaxReport(dir.fs(), options).done());
  EXPECT_EQ(dir.Read(kReportFileName).rfind("LOHNSTEUER, DB, DZ, KOMMUNALSTEUER\r\n", 0), 0u);
}

TEST(ReportFailuresTest, MunicipalReturnStopsOnALocationsFileThatCannotBeRead) {
  testing_support::TempDataDir dir;
  const store::EmployeeRecord employee = testing_support::SampleEmployee(3);
  testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
  dir.Write("ACME.ABR", "");
  // A hundred stray bytes in the locations file. The expected message below is built with the
  // employee record size.
  dir.Write("ACME.STO", std::string(100, 'x'));
  dir.Write(kReportFileName, "alt\r\n");
  MunicipalTaxReturnOptions options;
  options.base = "ACME";
  options.year = 2020;
  options.rate = 3;
  // A location other than the default, so the return has to read the locations file.
  options.location = 2;
  options.tax_year = &calc::TaxYear2020();
  const auto outcome = WriteMunicipalTaxReturn(dir.fs(), options);
  EXPECT_EQ(outcome.report.status, StoreStatus::kFailed);
  EXPECT_EQ(outcome.report.messages,
            Lines{store::DamagedFileText("ACME.STO", store::kEmployeeRecordSize)});
  // The earlier report stays as it was, so nothing was written before the return stopped.
  EXPECT_EQ(dir.Read(kReportFileName), "alt\r\n");
  EXPECT_FALSE(dir.Exists("PaketNr.dat"));
}

// The employer's switch against the allowance changes the return: a look
// at it that fails stops the return, named, before anything is written.
TEST(ReportFailuresTest, MunicipalReturnStopsOnAFailedLookAtTheAllowanceSwitch) {
  const std::string name = store::NoMunicipalAllowanceSwitch("ACME");
  // Both an input/output error and a denied access must stop the return with the error the look
  // produced.
  for (const int err : {EIO, EACCES}) {
    testing_support::TempDataDir dir;
    const store::EmployeeRecord employee = testing_support::SampleEmployee(3);
    testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
    dir.Write("ACME.ABR", "");
    // A switch file with content, so it is present and the failed look happens on it.
    dir.Write(name, "ACME ohne Freibetrag für KommSt berechnen");
    dir.Write(kReportFileName, "alt\r\n");
    testing_support::LookFailingFileSystem fs(dir.path());
    // Looks at the switch file fail with the given error; other files are read normally.
    fs.ArmLooks(name, err, 1);
    const Outcome outcome = MunicipalReturn(fs);
    EXPECT_EQ(outcome.status, StoreStatus::kFailed);
    EXPECT_EQ(outcome.messages,
              Lines{platform::FileErrorText(platform::FileStep::kRead, name, err)});
    EXPECT_EQ(dir.Read(kReportFileName), "alt\r\n");
  }
}

// The employee lists read the employee file alone: a payroll file held by
// another program does not stop them, the employee file does.
TEST(ReportFailuresTest, EmployeeListsNeedOnlyTheEmployeeFile) {
  const store::EmployeeRecord employee = testing_support::SampleEmployee(3);
  const EmployeeListRequest request{"ACME", "PER"};
  // First the payroll file is held, then the employee file; the lists must succeed in the first
  // case and stop in the second.
  for (const bool employees_held : {false, true}) {
    testing_support::TempDataDir dir;
    testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
    dir.Write("ACME.ABR", "");
    testing_support::HeldFile hold(dir.fs(), employees_held ? "ACME.PER" : "ACME.ABR");
    const auto sheets = PrintEmployeeDataSheets(dir.fs(), request);
    // Both lists write the same report file, so each is read before the next routine replaces it.
    const Lines sheet = testing_support::NotateReport(dir.Read(kReportFileName));
    const auto dates = PrintEmployeeBirthDates(dir.fs(), request);
    const Lines date_list = testing_support::NotateReport(dir.Read(kReportFileName));
    if (employees_held) {
      EXPECT_EQ(sheets.status, StoreStatus::kInUse);
      EXPECT_EQ(sheets.messages, Lines{store::kEmployeeFileInUseText});
      // The data sheets leave the file empty when they stop, while the birth date list still
      // writes its closing line.
      EXPECT_TRUE(sheet.empty());
      EXPECT_EQ(dates.messages, Lines{store::kEmployeeFileInUseText});
      EXPECT_EQ(date_list, Lines{"|"});  // the closing empty line only
    } else {
      EXPECT_TRUE(sheets.done());
      EXPECT_EQ(sheet.at(0), "DIENSTNEHMER-DATEN von ACME|");
      EXPECT_TRUE(dates.done());
      EXPECT_EQ(date_list.at(0), "DIENSTNEHMER-GEBURTSDATEN von ACME|");
    }
  }
}

TEST(ReportFailuresTest, AWageTypeThatIsNoNumberStopsTheReportWhereItStands) {
  store::EmployeeRecord employee = testing_support::SampleEmployee(3);
  store::PayrollRecord pay = testing_support::SamplePayroll(3, 6, 2020);
  // The second wage type line gets "1.5", with a point, where the other number of the line uses a
  // comma. Reading it fails with the message checked below.
  pay.wage_type_lines[1] = store::PackWageTypeLine({"7", "1.5", "Kilometergeld", "0,42"});
  // The text of the first wage type slot, in notation, which the payslip and details reports write
  // before they reach the bad line.
  const std::string first_slot = store::UnpackWageTypeLine(pay.wage_type_lines[0]).text + "|";
  // The heading of the transfer list and confirmation ends in a rule of 97 underscores.
  const std::string heading_end = std::string(97, '_') + "|";
  const struct {
    Routine routine;
    std::string last_written;  // the last line written but one
    const char* why;
  } cases[] = {
      {Payslips, first_slot, "the first slot is the last thing written"},
      {Details, first_slot, "the first slot is the last thing written"},
      // The sums of a period are taken before its block is written.
      {TransferList, "", "only the heading is written"},
      {Confirmation, "", "only the heading is written"},
  };
  for (const auto& c : cases) {
    testing_support::TempDataDir dir;
    testing_support::WriteEmployeeFile(dir.fs(), "ACME", {&employee, 1});
    testing_support::WritePayrollFile(dir.fs(), "ACME", {&pay, 1});
    const Outcome outcome = c.routine(dir.fs());
    EXPECT_EQ(outcome.status, StoreStatus::kFailed);
    EXPECT_EQ(outcome.messages, Lines{"'1.5' ist kein gültiger Gleitkommawert"});
    const Lines report = testing_support::NotateReport(dir.Read(kReportFileName));
    // At least two lines must exist so the second-to-last line can be indexed below.
    ASSERT_GE(report.size(), 2u);
    if (c.last_written.empty()) {
      // For the transfer reports the sums fail before any block is written, so the heading rule is
      // the last line.
      EXPECT_EQ(report.back(), heading_end) << c.why;
    } else {
      // The last line is left out here, so the check is the line written just before it.
      EXPECT_EQ(report[report.size() - 2], c.last_written) << c.why;
    }
  }
}

}  // namespace
}  // namespace reports
