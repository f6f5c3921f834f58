/*
 * Prints a vacation and time-account page per employee for one tax year: an opening balance from
 * all earlier years, one row per period of the tax year, and a closing total. Only five payroll
 * fields are read per record. With a personnel number in the request only that employee is
 * printed, with 0 every one; the report file is rewritten even when the employer files cannot be
 * read.
 */
#include "reports/leave_accounts.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_text_writer.h"
#include "store/employer_files.h"

namespace reports {
namespace {

const std::string kRule(55, '-');

// Running sums of vacation days and time-account hours.
struct Balance {
  long double leave = 0;
  long double time = 0;
};

void WritePage(ReportTextWriter& out, const LeaveAccountsOptions& o, const store::EmployeeRecord& e,
               const store::PayrollFile& payrolls) {
  out.NewPage();
  out.Line("URLAUBS- UND ZEITKONTO von " + o.request.base);
  out.Line("DN: " + e.fam_name + " " + e.vorname);
  out.Line("    " + e.ort);
  out.Line("SV-Nr: " + e.sv_nr + " Beschäftigtengruppe: " + e.m_bsgr);
  // The range is always the whole year, months 1 to 12.
  out.Text("Für den Zeitraum von: 1 bis 12 ").Integer(o.tax_year, 4).EndLine();
  out.Line(kRule).Line("Monat                  Urlaub               Zeitkonto").Line(kRule);

  std::vector<std::size_t> positions = payrolls.PeriodPositions(e.pers_nr);
  std::sort(positions.begin(), positions.end());
  // Every period of every year counts: only the five fields used are read.
  using P = store::PayrollRecord;
  static const store::PayrollFieldReader::Member kFields[] = {
      &P::jahr, &P::monat, &P::abrechng, &P::urlaubs_konto_tage, &P::zeit_konto_std};
  static const store::PayrollFieldReader kReader(kFields);
  // Rows are held back because the opening balance printed above them is only known once every
  // record has been read.
  struct Row {
    std::int32_t monat;
    std::int32_t abrechng;
    long double urlaubs_konto_tage;
    long double zeit_konto_std;
  };
  std::vector<Row> rows;
  Balance opening;
  Balance closing;
  store::PayrollRecord pay;
  for (const std::size_t position : positions) {
    kReader.Read(payrolls.RecordAt(position), pay);
    // Later years are left out of every sum.
    if (pay.jahr > o.tax_year) continue;
    // The closing total takes earlier years and the tax year alike, so it equals the opening plus
    // every tax-year period. Example for 2020: 2 days in 2019 and 1 day in March 2020 give an
    // opening of 2, a row of 1 and a total of 3.
    closing.leave += pay.urlaubs_konto_tage;
    closing.time += pay.zeit_konto_std;
    if (pay.jahr < o.tax_year) {
      opening.leave += pay.urlaubs_konto_tage;
      opening.time += pay.zeit_konto_std;
    } else if (pay.monat >= 1 && pay.monat <= 12) {
      rows.push_back({pay.monat, pay.abrechng, pay.urlaubs_konto_tage, pay.zeit_konto_std});
    }
  }
  out.Text("    Anfangsstand:").Number(opening.leave, 12, 2).Number(opening.time, 24, 2).EndLine();
  out.Line(kRule);
  for (const Row& row : rows) {
    // The '*' marks a partial payroll, as the footnote says.
    out.Integer(row.monat, 4).Text(row.abrechng > 0 ? "*" : " ");
    out.Number(row.urlaubs_konto_tage, 24, 2).Number(row.zeit_konto_std, 24, 2).EndLine();
  }
  out.Line(kRule);
  out.Text("    Gesamt:      ").Number(closing.leave, 12, 2).Number(closing.time, 24, 2).EndLine();
  out.Line(std::string(56, '=')).Line("*) Teilabrechnung");
}

}  // namespace

ReportOutcome PrintLeaveAndTimeAccounts(platform::FileSystem& fs,
                                        const LeaveAccountsOptions& options) {
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  ReportTextWriter out;
  const ReportRequest& r = options.request;
  auto files = store::ReadEmployerFiles(fs, r.base, r.extension);
  if (files.done()) {
    const store::EmployeeFile& employees = files.value.employees;
    for (const std::size_t i : employees.LastPositions()) {
      // A pers_nr of 0 prints every employee.
      if (r.pers_nr != 0 && employees.KeyAt(i) != r.pers_nr) continue;
      WritePage(out, options, employees.EmployeeAt(i), files.value.payrolls);
    }
  } else {
    outcome.AddNotDone(files);
  }
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
