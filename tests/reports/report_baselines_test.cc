// Runs every baseline of tests/fixtures/reports through its report routine
// and compares the messages and the report text file with the expected
// ones, written by hand from the report layouts.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/tax_year.h"
#include "platform/ordered_chunks.h"
#include "platform/text/decimal.h"
#include "reports/dispatch/check_missing_payroll.h"
#include "reports/lists/children_text_report.h"
#include "reports/lists/employee_addresses.h"
#include "reports/lists/employee_birth_dates.h"
#include "reports/lists/employee_data_sheets.h"
#include "reports/lists/locations_text_report.h"
#include "reports/lists/wage_salary_list.h"
#include "reports/output/report_text_writer.h"
#include "reports/pay/employee_times.h"
#include "reports/pay/leave_accounts.h"
#include "reports/pay/payroll_accounts.h"
#include "reports/pay/print_payslips.h"
#include "reports/pay/print_wage_type_details.h"
#include "reports/pay/transfer_list.h"
#include "reports/submissions/mbgm_report.h"
#include "reports/submissions/monthly_tax_report.h"
#include "reports/submissions/municipal_tax_return.h"
#include "reports/windows/dru_opt_numbers.h"
#include "testing/report_baseline.h"
#include "testing/temp_data_dir.h"

namespace reports {
namespace {

using testing_support::BaselineRun;
using testing_support::ReportBaseline;

// What a routine gives back that the baseline checks besides the written files.
struct Returned {
  std::vector<std::string> messages;
  // Only the pre-check fills this, and only when it found employees without a payroll, so every
  // other run's baseline must leave its question empty.
  std::string question;
};

// Base and extension default to the payroll file ACME.ABR. A missing "to" repeats "from", so "from
// 6" alone asks for a single month.
ReportRequest RequestOf(const BaselineRun& b) {
  ReportRequest r;
  r.base = b.Value("base", "ACME");
  r.extension = b.Value("extension", "ABR");
  r.from_month = b.Int("from");
  r.to_month = b.Int("to", r.from_month);
  r.year = b.Int("year");
  r.pers_nr = b.Int("persnr");
  return r;
}

// Employer keys the baseline does not give become empty strings rather than failures, so a
// baseline only lists what its report prints.
store::EmployerStrings EmployerOf(const ReportBaseline& b) {
  const auto value = [&](const char* key) {
    const auto it = b.employer.find(key);
    return it == b.employer.end() ? std::string() : it->second;
  };
  store::EmployerStrings e;
  e.salutation = value("salutation");
  e.name = value("name");
  e.postcode = value("postcode");
  e.town = value("town");
  e.street = value("street");
  e.phone = value("phone");
  e.email = value("email");
  e.sv_account_no = value("svaccount");
  // Both DVR numbers take the one "dvr" value; a baseline cannot set them apart.
  e.dvr_no = e.dvr_no2 = value("dvr");
  e.sv_carrier_code = value("carrier");
  e.tax_office_no = value("taxoffice");
  e.tax_no = value("taxno");
  e.municipality_code = value("municipality");
  e.transmitter_tax_id = value("transmitter");
  return e;
}

// The transfer list reads its own options on top of the common request.
TransferListOptions TransferOptionsOf(const std::filesystem::path& program_dir,
                                      const store::EmployerStrings& employer,
                                      const BaselineRun& b) {
  TransferListOptions o;
  o.request = RequestOf(b);
  o.cost_centre = b.Int("costcentre");
  // The mode is the enum's number as written in the baseline, so "mode" values follow the
  // declaration order of TransferListMode.
  o.mode = static_cast<TransferListMode>(b.Int("mode"));
  o.wage_type_details = b.Int("details") != 0;
  o.booking_accounts = b.Int("accounts") != 0;
  o.employer = employer;
  o.program_dir = program_dir;
  return o;
}

// Rates as typed into the options window ("3,9"), as the window converts
// them.
long double RateOf(const BaselineRun& b, const char* key) {
  // A rate that does not parse is recorded as a non-fatal failure naming its key and then counts
  // as 0, so the run still goes on and its report is still compared. A missing key parses "0".
  auto rate = OptionReal6(b.Value(key, "0"));
  EXPECT_TRUE(rate) << key;
  return rate ? *rate : 0;
}

PayrollAccountsOptions AccountOptionsOf(const store::EmployerStrings& employer,
                                        const BaselineRun& b) {
  PayrollAccountsOptions o;
  o.request = RequestOf(b);
  o.sheet = static_cast<AccountSheet>(b.Int("sheet"));
  o.excel = b.Int("excel") != 0;
  o.employer = employer;
  o.db_rate = RateOf(b, "db");
  o.dz_rate = RateOf(b, "dz");
  return o;
}

// The MBGM export gets both the parsed numbers and the raw texts as typed, because it takes some
// fields as text.
MbgmReportOptions MbgmOptionsOf(const std::filesystem::path& program_dir,
                                const store::EmployerStrings& employer, const BaselineRun& b) {
  MbgmReportOptions o;
  o.request = RequestOf(b);
  o.year_text = b.Value("year");
  o.month_text = b.Value("from");
  o.pers_nr_text = b.Value("persnr");
  o.cost_centre = b.Int("costcentre");
  o.cost_centre_text = b.Value("costcentre");
  o.cancellation = b.Int("cancellation") != 0;
  o.test_data = b.Int("testdata") != 0;
  o.excel_export = b.Int("excel") != 0;
  // Only "taxyear 2019" selects the earlier year; a missing key or any other value runs 2020.
  o.tax_year = b.Int("taxyear", 2020) == 2019 ? &calc::TaxYear2019() : &calc::TaxYear2020();
  o.employer = employer;
  // This reads from the tax year chosen just above, so it must stay after that assignment.
  o.version_text = o.tax_year->version_text;
  // Session and clock come from the baseline rather than the system, so the stamped files compare
  // the same on every run.
  o.session_date = b.Session();
  o.now = b.Now();
  o.program_dir = program_dir;
  return o;
}

// The Vienna levy window's columns as a request gives them ("liable 1 1 3
// ..."), the window's defaults for those it leaves out.
LevyValues LevyOf(const BaselineRun& b) {
  // The five columns and their defaults are paired by position; each default holds one value per
  // month.
  const char* keys[] = {"exempt", "liable", "levyrate", "weeks", "deduction"};
  const char* defaults[] = {"0 0 0 0 0 0 0 0 0 0 0 0", "1 1 1 1 1 1 1 1 1 1 1 1",
                            "2 2 2 2 2 2 2 2 2 2 2 2", "5 4 5 4 5 4 5 4 4 5 4 4",
                            "0 0 0 0 0 0 0 0 0 0 0 0"};
  LevyValues levy{};
  for (int column = 0; column < 5; ++column) {
    // Each column is a line of twelve values separated by spaces, with '.' as decimal point.
    std::istringstream values(b.Value(keys[column], defaults[column]));
    for (int month = 0; month < 12; ++month) {
      std::string value;
      values >> value;
      // The values are stored column by column, twelve to a column. For example, the weeks value
      // of the third month (column 3, month 2) lands at 3 * 12 + 2 = 38. A token that does not
      // parse is stored as -999, so it shows up in the report instead of passing as zero.
      levy[column * 12 + month] = platform::ParseDecimal(value, '.').value_or(-999);
    }
  }
  return levy;
}

// "taxyear 2019" runs the return as the previous year's program does.
MunicipalTaxReturnOptions MunicipalOptionsOf(const store::EmployerStrings& employer,
                                             const BaselineRun& b) {
  MunicipalTaxReturnOptions o;
  o.base = b.Value("base", "ACME");
  // Unlike the pay reports, the return takes a whole year and one location, with no month range.
  o.year = b.Int("year");
  o.rate = RateOf(b, "rate");
  o.vienna_levy = b.Int("levy") != 0;
  o.levy = LevyOf(b);
  o.location = b.Int("location");
  o.employer = employer;
  // The same rule as for MBGM applies: only 2019 selects the earlier year.
  o.tax_year = b.Int("taxyear", 2020) == 2019 ? &calc::TaxYear2019() : &calc::TaxYear2020();
  o.addresses = {"https://www.bmf.gv.at/services/formulare.html", "https://www.statistik.at/",
                 "https://finanzonline.bmf.gv.at/"};
  o.now = b.Now();
  return o;
}

// The rates and levy inputs as typed ("3,9"); "taxyear 2019" runs the
// previous-year program's report.
MonthlyTaxOptions MonthlyTaxOptionsOf(const std::filesystem::path& program_dir,
                                      const store::EmployerStrings& employer,
                                      const BaselineRun& b) {
  MonthlyTaxOptions o;
  o.request = RequestOf(b);
  o.cost_centre_text = b.Value("costcentre");
  o.cost_centre = b.Int("costcentre");
  // The seven values fill MonthlyTaxRates in the order its members are declared, so this list has
  // to follow that order, starting with db, dz and the municipal rate.
  o.rates = {RateOf(b, "db"),    RateOf(b, "dz"),   RateOf(b, "municipal"), RateOf(b, "weeks"),
             RateOf(b, "staff"), RateOf(b, "levy"), RateOf(b, "deduction")};
  o.vienna_levy = b.Int("dga") != 0;
  o.without_allowance = b.Int("noallowance") != 0;
  o.booking_accounts = b.Int("accounts") != 0;
  o.employer = employer;
  // Layout and Vienna levy threshold both follow this one flag, so they cannot come from different
  // years.
  const bool previous = b.Int("taxyear", 2020) == 2019;
  o.layout = previous ? MonthlyTaxLayout::kPreviousYear : MonthlyTaxLayout::kCurrent;
  o.vienna_levy_threshold =
      (previous ? calc::TaxYear2019() : calc::TaxYear2020()).vienna_levy_threshold;
  o.program_dir = program_dir;
  return o;
}

// The request key "grendak 1" installs the account-options program in the
// program folder, so that an account set in the data directory counts.
Returned RunRoutine(platform::FileSystem& fs, const std::filesystem::path& program_dir,
                    const store::EmployerStrings& employer, const BaselineRun& b) {
  // The "routine" key picks the report. Each branch builds that report's own options from the run,
  // and all branches except the pre-check report only messages.
  const std::string routine = b.Value("routine");
  if (routine == "payslips") {
    const PayslipOptions options{RequestOf(b), b.Int("excel") != 0, b.Int("lines", 6), employer};
    return {PrintPayslips(fs, options).messages, ""};
  }
  if (routine == "details") {
    return {PrintWageTypeDetails(fs, {RequestOf(b), employer}).messages, ""};
  }
  if (routine == "precheck") {
    const auto mode = static_cast<MissingPayrollMode>(b.Int("mode"));
    const MissingPayrollCheck check = CheckMissingPayroll(fs, RequestOf(b), mode);
    // A question is only passed on when employees really are missing, so a question text left set
    // by the check does not count otherwise.
    return {check.messages, check.missing.empty() ? "" : check.question};
  }
  if (routine == "transfer") {
    return {PrintTransferList(fs, TransferOptionsOf(program_dir, employer, b)).messages, ""};
  }
  if (routine == "mbgm") {
    return {WriteMbgmReport(fs, MbgmOptionsOf(program_dir, employer, b)).outcome.messages, ""};
  }
  if (routine == "children") {
    // The children and locations reports take base and number directly, with no default base.
    return {ChildrenTextReport(fs, b.Value("base"), b.Int("number")).messages, ""};
  }
  if (routine == "locations") {
    return {LocationsTextReport(fs, b.Value("base"), b.Int("number")).messages, ""};
  }
  if (routine == "accounts") {
    return {PrintPayrollAccounts(fs, AccountOptionsOf(employer, b)).messages, ""};
  }
  if (routine == "monthly") {
    return {PrintMonthlyTaxReport(fs, MonthlyTaxOptionsOf(program_dir, employer, b)).messages, ""};
  }
  if (routine == "times") return {PrintEmployeeTimes(fs, RequestOf(b)).messages, ""};
  if (routine == "leave") {
    // The leave accounts take the tax year as a plain number here; a missing key is whatever Int
    // returns for it.
    return {PrintLeaveAndTimeAccounts(fs, {RequestOf(b), b.Int("taxyear")}).messages, ""};
  }
  if (routine == "municipal") {
    return {WriteMunicipalTaxReturn(fs, MunicipalOptionsOf(employer, b)).report.messages, ""};
  }
  using List = ReportOutcome (*)(platform::FileSystem&, const EmployeeListRequest&);
  // The four employee lists share one signature and read the employee file, so they default to the
  // extension PER instead of ABR.
  const std::pair<const char*, List> lists[] = {{"datasheets", PrintEmployeeDataSheets},
                                                {"wagelist", PrintWageSalaryList},
                                                {"addresses", PrintEmployeeAddresses},
                                                {"birthdates", PrintEmployeeBirthDates}};
  for (const auto& [name, list] : lists) {
    if (routine == name) {
      const EmployeeListRequest request{b.Value("base", "ACME"), b.Value("extension", "PER")};
      return {list(fs, request).messages, ""};
    }
  }
  // An unknown routine fails the test and returns empty results, so the comparisons that follow
  // also report the run.
  ADD_FAILURE() << "unknown routine " << routine;
  return {};
}

// The files below `dir`, as relative paths with "/".
std::set<std::string> FilesBelow(const std::filesystem::path& dir) {
  // Paths are relative to `dir` and use "/" on every platform, so they compare directly with
  // expected names such as "ELDA/ACME-2020-0303.mBGM".
  std::set<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      files.insert(entry.path().lexically_relative(dir).generic_string());
    }
  }
  return files;
}

// Runs the baseline file `path` and compares what each run wrote with its
// expectation.
void CheckBaseline(const std::filesystem::path& path) {
  // The file is read in binary mode so the parser sees the CR LF line ends the notation relies on.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  auto baseline = testing_support::ParseReportBaseline(text.str());
  ASSERT_TRUE(baseline) << baseline.message();

  ASSERT_FALSE(baseline->runs.empty());
  // Each run gets fresh data and program folders with the baseline's files written anew, so no run
  // sees what an earlier one wrote.
  for (std::size_t i = 0; i < baseline->runs.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    const BaselineRun& b = baseline->runs[i];
    testing_support::TempDataDir dir;
    testing_support::TempDataDir program;
    testing_support::WriteBaselineFiles(dir.fs(), *baseline);
    // An empty file named Grendak is enough to count as the installed program.
    if (b.Int("grendak") != 0) program.Write("Grendak", "");
    // This snapshot is taken after the inputs are written, so only files the routine itself
    // creates can turn up as unexpected.
    const std::set<std::string> before = FilesBelow(dir.path());
    const Returned run = RunRoutine(dir.fs(), program.path(), EmployerOf(*baseline), b);

    EXPECT_EQ(run.messages, b.messages);
    EXPECT_EQ(run.question, b.question);
    EXPECT_FALSE(b.expected.empty()) << "a run names the files it writes";
    // Every file the run leaves new is named, so a run that must not write
    // a submission fails when it does.
    std::set<std::string> unexpected;
    for (const std::string& name : FilesBelow(dir.path())) {
      if (!before.contains(name)) unexpected.insert(name);
    }
    // Each expected file is removed from the unexpected set before it is compared, whether or not
    // it matches.
    for (const testing_support::ExpectedFile& file : b.expected) {
      unexpected.erase(file.name);
      const auto written = testing_support::NotateReport(dir.Read(file.name));
      const auto& lines = file.lines;
      // std::mismatch with both ends stops at the first differing line or where the shorter side
      // ends. The failure then gives that line's 1-based number and shows "(end)" for the side
      // that ran out; a file one line too short, for example, reports the missing line against
      // "(end)".
      const auto [got, want] =
          std::mismatch(written.begin(), written.end(), lines.begin(), lines.end());
      if (got != written.end() || want != lines.end()) {
        ADD_FAILURE() << file.name << ": first difference in line " << (got - written.begin()) + 1
                      << "\n  got:      " << (got == written.end() ? "(end)" : *got)
                      << "\n  expected: " << (want == lines.end() ? "(end)" : *want);
      }
    }
    // The message is only streamed when the check fails, that is, when the set holds a name; it
    // shows the first extra file in sorted order.
    EXPECT_TRUE(unexpected.empty()) << "written but not expected: " << *unexpected.begin();
  }
}

// One test instance for each baseline file, with the file's path as its parameter.
class ReportBaselineTest : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(ReportBaselineTest, MatchesItsExpectedReport) { CheckBaseline(GetParam()); }

// Long reports work on runs of items on several threads; split down to one
// item a run, each still writes the bytes of one pass.
TEST_P(ReportBaselineTest, MatchesItsExpectedReportInRunsOfOneItem) {
  // The splitting lasts only while this object lives, so the other test runs the same baselines
  // unsplit and both must give identical files.
  const platform::ScopedChunkSplitting split(3);
  CheckBaseline(GetParam());
}

std::string CaseName(const ::testing::TestParamInfo<std::filesystem::path>& info) {
  // Test names may only hold letters, digits and underscores, so every other character of the
  // file's stem becomes "_"; "mbgm-june.base" becomes "mbgm_june". The cast keeps std::isalnum
  // away from negative char values.
  std::string name = info.param.stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// The baseline folder is given by the build as a definition, and BaselineFiles lists the files
// found in it.
INSTANTIATE_TEST_SUITE_P(
    Baselines, ReportBaselineTest,
    ::testing::ValuesIn(testing_support::BaselineFiles(VODRIX_REPORT_BASELINES)), CaseName);

}  // namespace
}  // namespace reports
