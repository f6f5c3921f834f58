/*
 * Writes the employee times report: a page per employee with a row of eight hour columns for each
 * pay period in the requested months, and a sum row. PrintEmployeeTimes reads the employer files.
 * WritePages takes each employee's last position and the periods of every employee, then hands
 * them to WriteEmployeePages, which runs WritePage on several threads and streams the pages in
 * employee order. The report is saved whether or not the files were read.
 */
#include "reports/pay/employee_times.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "reports/output/report_text_writer.h"
#include "reports/pay/employee_pages.h"
#include "store/data_folder/employer_files.h"

namespace reports {
namespace {

using store::PayrollRecord;

// Columns in the order of kColumns; sums uses the same indices.
constexpr std::array<long double PayrollRecord::*, 8> kHours = {
    &PayrollRecord::normalstunden,   &PayrollRecord::mehrstunden,
    &PayrollRecord::ueberstunden50,  &PayrollRecord::ueberstunden75,
    &PayrollRecord::ueberstunden100, &PayrollRecord::ueberstunden200,
    &PayrollRecord::urlaubstunden,   &PayrollRecord::fehlstunden,
};

// Both rules are 101 characters, as wide as the column titles.
const std::string kRule(101, '-');
const std::string kDoubleRule(101, '=');
constexpr char kColumns[] =
    "Monat   Normalstd     MehrStd  UeberStd50  UeberStd75 UeberStd100 UeberStd200   UrlaubStd   "
    "  FehlStd";

// What a page prints of an employee and of a pay period.
const store::EmployeeFieldReader& EmployeeReader() {
  using E = store::EmployeeRecord;
  // Only these members are decoded; the page reads nothing else of the employee. Built once and
  // then only read by every run.
  static const store::EmployeeFieldReader::Member kMembers[] = {
      &E::pers_nr, &E::fam_name, &E::vorname, &E::ort, &E::sv_nr, &E::m_bsgr};
  static const store::EmployeeFieldReader kReader(kMembers);
  return kReader;
}
const store::PayrollFieldReader& PeriodReader() {
  static const store::PayrollFieldReader::Member kMembers[] = {
      &PayrollRecord::monat,           &PayrollRecord::abrechng,
      &PayrollRecord::normalstunden,   &PayrollRecord::mehrstunden,
      &PayrollRecord::ueberstunden50,  &PayrollRecord::ueberstunden75,
      &PayrollRecord::ueberstunden100, &PayrollRecord::ueberstunden200,
      &PayrollRecord::urlaubstunden,   &PayrollRecord::fehlstunden};
  static const store::PayrollFieldReader kReader(kMembers);
  return kReader;
}

// The page of `e` with a row for each of the periods at `positions`, in
// their order; `pay` is reused for every period.
void WritePage(ReportTextWriter& out, const ReportRequest& r, const store::EmployeeRecord& e,
               const store::PayrollFile& payrolls, const std::vector<std::uint32_t>& positions,
               PayrollRecord& pay) {
  // Every page, the first included, starts on a new page.
  out.NewPage();
  out.Text("DIENSTNEHMER-ZEITEN von ").Line(r.base);
  out.Text("DN: ").Text(e.fam_name).Text(" ").Text(e.vorname).Text(", ").Line(e.ort);
  out.Text("SV-Nr: ").Text(e.sv_nr).Text(" Beschäftigtengruppe: ").Line(e.m_bsgr);
  out.Text("Für den Zeitraum von: ")
      .Integer(r.from_month, 2)
      .Text(" bis ")
      .Integer(r.to_month, 2)
      .Text(" ")
      .Integer(r.year, 4)
      .EndLine();
  out.Line(kRule).Line(kColumns).Line(kRule);
  // All of the page's records are prefetched in a pass of their own before any is read.
  for (const std::uint32_t position : positions) {
    store::PrefetchPayrollRecord(payrolls.RecordAt(position));
  }
  std::array<long double, kHours.size()> sums{};
  for (const std::uint32_t position : positions) {
    PeriodReader().Read(payrolls.RecordAt(position), pay);
    // A '*' marks a partial settlement (abrechng above zero), explained by the footnote.
    out.Integer(pay.monat, 4).Text(pay.abrechng > 0 ? "*" : " ");
    for (std::size_t c = 0; c < kHours.size(); ++c) {
      out.Number(pay.*kHours[c], 12, 2);
      sums[c] += pay.*kHours[c];
    }
    out.EndLine();
  }
  // Five blanks put the sums under the month column, four digits plus the marker.
  out.Line(kRule).Text("     ");
  for (const long double sum : sums) out.Number(sum, 12, 2);
  out.EndLine().Line(kDoubleRule).Line("*) Teilabrechnung");
}

// Every employee's page, in runs of employees on several threads.
void WritePages(ReportTextWriter& out, const ReportRequest& r, const store::EmployerFiles& files) {
  // One position per employee: its last in the employee file.
  const std::vector<std::size_t> chosen = files.employees.LastPositions();
  const store::PayrollFile::EmployeePeriods periods =
      files.payrolls.PeriodsOfEveryEmployee(r.year, r.from_month, r.to_month);
  // PayrollRecord is the run's storage, so one record is reused for every period of the run's
  // employees.
  WriteEmployeePages<PayrollRecord>(
      out, {files, chosen, periods, EmployeeReader()}, {},
      [&](ReportTextWriter& run, const store::EmployeeRecord& employee,
          const std::vector<std::uint32_t>& positions,
          PayrollRecord& pay) { WritePage(run, r, employee, files.payrolls, positions, pay); });
}

}  // namespace

ReportOutcome PrintEmployeeTimes(platform::FileSystem& fs, const ReportRequest& request) {
  // Starts as done; files that could not be read turn it into not-done, and the report is still
  // saved.
  ReportOutcome outcome{store::StoreStatus::kDone, {}};
  ReportTextWriter out = ReportTextWriter::Streaming(fs);
  auto files = store::ReadEmployerFiles(fs, request.base, request.extension);
  if (files.done()) {
    WritePages(out, request, files.value);
  } else {
    outcome.AddNotDone(files);
  }
  outcome.AddFailure(SaveReport(fs, std::move(out)));
  return outcome;
}

}  // namespace reports
