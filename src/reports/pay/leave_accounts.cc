/*
 * Builds the leave and time-account report. For each chosen employee, the periods of every year
 * are read: those after the tax year are dropped, earlier years are summed into the opening
 * balance, and the tax year's months 1 to 12 become rows. PrintLeaveAndTimeAccounts reads the
 * employer files and hands the chosen employees and their period positions to WriteEmployeePages.
 * That calls WritePage for each employee with a PageStorage reused across the run. The report is
 * saved whether or not the files could be read.
 */
#include "reports/pay/leave_accounts.h"

#include <string>
#include <utility>
#include <vector>

#include "reports/output/report_text_writer.h"
#include "reports/pay/employee_pages.h"
#include "store/data_folder/employer_files.h"

namespace reports {
namespace {

using store::PayrollRecord;

const std::string kRule(55, '-');
const std::string kDoubleRule(56, '=');

// Running sums of leave and time-account changes, zero-initialised so that an employee with no
// periods gets zero balances.
struct Balance {
  long double leave = 0;
  long double time = 0;
};

// A row of the year's table.
struct Row {
  std::int32_t monat;
  std::int32_t abrechng;
  long double urlaubs_konto_tage;
  long double zeit_konto_std;
};

// What a page prints of an employee; of a pay period (of every year: all
// count for the balances) only the five fields used are read.
const store::EmployeeFieldReader& EmployeeReader() {
  using E = store::EmployeeRecord;
  // Built once on first call. WritePage prints exactly these five members, so a field added to the
  // page needs its member added here too.
  static const store::EmployeeFieldReader::Member kMembers[] = {&E::fam_name, &E::vorname, &E::ort,
                                                                &E::sv_nr, &E::m_bsgr};
  static const store::EmployeeFieldReader kReader(kMembers);
  return kReader;
}
const store::PayrollFieldReader& PeriodReader() {
  using P = PayrollRecord;
  // jahr and monat choose between balance and row, abrechng sets the mark, and the two amounts are
  // summed. s.pay is refilled only in these members.
  static const store::PayrollFieldReader::Member kMembers[] = {
      &P::jahr, &P::monat, &P::abrechng, &P::urlaubs_konto_tage, &P::zeit_konto_std};
  static const store::PayrollFieldReader kReader(kMembers);
  return kReader;
}

// What a run of pages reuses from employee to employee.
struct PageStorage {
  PayrollRecord pay;
  std::vector<Row> rows;
};

// The page of the employee, whose periods of every year are at
// `positions`, in file order.
void WritePage(ReportTextWriter& out, const LeaveAccountsOptions& o,
               const store::PayrollFile& payrolls, const store::EmployeeRecord& e,
               const std::vector<std::uint32_t>& positions, PageStorage& s) {
  out.NewPage();
  out.Text("URLAUBS- UND ZEITKONTO von ").Line(o.request.base);
  out.Text("DN: ").Text(e.fam_name).Text(" ").Line(e.vorname);
  out.Text("    ").Line(e.ort);
  out.Text("SV-Nr: ").Text(e.sv_nr).Text(" Beschäftigtengruppe: ").Line(e.m_bsgr);
  out.Text("Für den Zeitraum von: 1 bis 12 ").Integer(o.tax_year, 4).EndLine();
  out.Line(kRule).Line("Monat                  Urlaub               Zeitkonto").Line(kRule);

  Balance opening;
  Balance closing;
  // The storage carries over from the previous employee, so the rows are cleared before this
  // page's periods are gathered.
  s.rows.clear();
  for (const std::uint32_t position : positions) {
    PeriodReader().Read(payrolls.RecordAt(position), s.pay);
    const PayrollRecord& pay = s.pay;
    // Periods of later years count in neither balance.
    if (pay.jahr > o.tax_year) continue;
    // Closing takes every period up to the tax year, including tax-year periods whose month lies
    // outside 1 to 12 and so give no row.
    closing.leave += pay.urlaubs_konto_tage;
    closing.time += pay.zeit_konto_std;
    if (pay.jahr < o.tax_year) {
      opening.leave += pay.urlaubs_konto_tage;
      opening.time += pay.zeit_konto_std;
    } else if (pay.monat >= 1 && pay.monat <= 12) {
      s.rows.push_back({pay.monat, pay.abrechng, pay.urlaubs_konto_tage, pay.zeit_konto_std});
    }
  }
  // The label is 17 characters and a row's month and mark are 5, so 17 + 12 and 5 + 24 both end at
  // column 29. The balances line up with the rows' leave column, and the time column ends at 53 on
  // every line.
  out.Text("    Anfangsstand:").Number(opening.leave, 12, 2).Number(opening.time, 24, 2).EndLine();
  out.Line(kRule);
  for (const Row& row : s.rows) {
    // A period with abrechng above zero is marked "*", which the footnote names a partial payroll.
    out.Integer(row.monat, 4).Text(row.abrechng > 0 ? "*" : " ");
    out.Number(row.urlaubs_konto_tage, 24, 2).Number(row.zeit_konto_std, 24, 2).EndLine();
  }
  out.Line(kRule);
  out.Text("    Gesamt:      ").Number(closing.leave, 12, 2).Number(closing.time, 24, 2).EndLine();
  out.Line(kDoubleRule).Line("*) Teilabrechnung");
}

// The chosen employees' pages, in runs of employees on several threads.
void WritePages(ReportTextWriter& out, const LeaveAccountsOptions& o,
                const store::EmployerFiles& files) {
  // 0 takes every employee; any other number takes only that employee, and none if no record has
  // it.
  const std::int32_t only = o.request.pers_nr;
  const std::vector<std::size_t> chosen = files.employees.LastPositionsOf(only);
  const store::PayrollFile::EmployeePeriods periods = files.payrolls.PeriodsOfEveryYear(only);
  WriteEmployeePages<PageStorage>(
      out, {files, chosen, periods, EmployeeReader()}, {},
      [&](ReportTextWriter& run, const store::EmployeeRecord& employee,
          const std::vector<std::uint32_t>& positions, PageStorage& storage) {
        WritePage(run, o, files.payrolls, employee, positions, storage);
      });
}

}  // namespace

ReportOutcome PrintLeaveAndTimeAccounts(platform::FileSystem& fs,
                                        const LeaveAccountsOptions& options) {
  // Starts as done; the two Add calls record a read failure and a failed save.
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  ReportTextWriter out = ReportTextWriter::Streaming(fs);
  const ReportRequest& r = options.request;
  auto files = store::ReadEmployerFiles(fs, r.base, r.extension);
  if (files.done()) {
    WritePages(out, options, files.value);
  } else {
    outcome.AddNotDone(files);
  }
  // Saved even when the files could not be read, so the report file is then rewritten empty.
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
