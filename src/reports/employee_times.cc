/*
 * Prints an hours page for each employee over a month range of one year: a header, one row per
 * payroll period read from the payroll file, and a row of column totals. Only the month, the
 * partial flag and the eight hour fields are read from each record. The employer files are read
 * once; when they are not available the outcome carries why, and the report file is rewritten
 * either way.
 */
#include "reports/employee_times.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "reports/report_text_writer.h"
#include "store/employer_files.h"

namespace reports {
namespace {

using store::PayrollRecord;

// The eight hour columns in the order of kColumns; the same list drives both the printed cells and
// the sums, so a column must be added here and in the heading together.
constexpr std::array<long double PayrollRecord::*, 8> kHours = {
    &PayrollRecord::normalstunden,   &PayrollRecord::mehrstunden,
    &PayrollRecord::ueberstunden50,  &PayrollRecord::ueberstunden75,
    &PayrollRecord::ueberstunden100, &PayrollRecord::ueberstunden200,
    &PayrollRecord::urlaubstunden,   &PayrollRecord::fehlstunden,
};

const std::string kRule(101, '-');
constexpr char kColumns[] =
    "Monat   Normalstd     MehrStd  UeberStd50  UeberStd75 UeberStd100 UeberStd200   UrlaubStd   "
    "  FehlStd";

void WritePage(ReportTextWriter& out, const ReportRequest& r, const store::EmployeeRecord& e,
               const store::PayrollFile& payrolls) {
  out.NewPage();
  out.Line("DIENSTNEHMER-ZEITEN von " + r.base);
  out.Line("DN: " + e.fam_name + " " + e.vorname + ", " + e.ort);
  out.Line("SV-Nr: " + e.sv_nr + " Beschäftigtengruppe: " + e.m_bsgr);
  out.Text("Für den Zeitraum von: ")
      .Integer(r.from_month, 2)
      .Text(" bis ")
      .Integer(r.to_month, 2)
      .Text(" ")
      .Integer(r.year, 4)
      .EndLine();
  out.Line(kRule).Line(kColumns).Line(kRule);
  std::vector<std::size_t> positions =
      payrolls.PeriodPositions(e.pers_nr, r.year, r.from_month, r.to_month);
  // Sorted so rows come out in file order, whatever order PeriodPositions returns.
  std::sort(positions.begin(), positions.end());
  std::array<long double, kHours.size()> sums{};
  // Month, partial flag and the eight hours: the only fields the page prints. The reused record
  // keeps whatever else it held.
  static const store::PayrollFieldReader::Member kRead[] = {
      &PayrollRecord::monat,           &PayrollRecord::abrechng,
      &PayrollRecord::normalstunden,   &PayrollRecord::mehrstunden,
      &PayrollRecord::ueberstunden50,  &PayrollRecord::ueberstunden75,
      &PayrollRecord::ueberstunden100, &PayrollRecord::ueberstunden200,
      &PayrollRecord::urlaubstunden,   &PayrollRecord::fehlstunden};
  static const store::PayrollFieldReader kReader(kRead);
  PayrollRecord pay;
  // All records are prefetched before the second pass decodes them.
  for (const std::size_t position : positions) {
    store::PrefetchPayrollRecord(payrolls.RecordAt(position));
  }
  for (const std::size_t position : positions) {
    kReader.Read(payrolls.RecordAt(position), pay);
    // A period with abrechng above 0 is a partial payroll and gets the '*' that the footnote
    // explains.
    out.Integer(pay.monat, 4).Text(pay.abrechng > 0 ? "*" : " ");
    for (std::size_t c = 0; c < kHours.size(); ++c) {
      out.Number(pay.*kHours[c], 12, 2);
      sums[c] += pay.*kHours[c];
    }
    out.EndLine();
  }
  // Five blanks stand where the four-digit month and its marker sit in the rows, so each sum lines
  // up under its column.
  out.Line(kRule).Text("     ");
  for (const long double sum : sums) out.Number(sum, 12, 2);
  out.EndLine().Line(std::string(101, '=')).Line("*) Teilabrechnung");
}

}  // namespace

ReportOutcome PrintEmployeeTimes(platform::FileSystem& fs, const ReportRequest& request) {
  // Starts as done; AddNotDone and AddFailure change it only when something goes wrong.
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  ReportTextWriter out;
  auto files = store::ReadEmployerFiles(fs, request.base, request.extension);
  if (files.done()) {
    const store::EmployeeFile& employees = files.value.employees;
    // Each position LastPositions yields gets one page.
    for (const std::size_t i : employees.LastPositions()) {
      WritePage(out, request, employees.EmployeeAt(i), files.value.payrolls);
    }
  } else {
    outcome.AddNotDone(files);
  }
  // Saved even when the files could not be read, so the report file is always rewritten, then
  // empty; a failed write is added to the outcome.
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
