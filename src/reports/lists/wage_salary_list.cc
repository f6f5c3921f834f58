/*
 * Prints the wage and salary list through RunEmployeeList. The reader it passes is limited to the
 * members a block shows, and the writer puts the title before the first employee's block. Blocks
 * are joined as one continuous list, each opened by a rule of 73 dashes.
 */
#include "reports/lists/wage_salary_list.h"

#include <string>

namespace reports {
namespace {

using E = store::EmployeeRecord;

const std::string kRule(73, '-');

// What a block prints of an employee.
const store::EmployeeFieldReader& BlockReader() {
  // Static, so the reader is built once and shared by every run. Only these members are read, so a
  // field newly printed in WriteBlock must also be listed here, or it stays unset.
  static const store::EmployeeFieldReader::Member kMembers[] = {
      &E::pers_nr, &E::fam_name,    &E::vorname, &E::soziale_stellung, &E::arbeiter,
      &E::gehalt,  &E::stundenlohn, &E::zulage,  &E::sachbezuege,      &E::bemerkungen};
  static const store::EmployeeFieldReader kReader(kMembers);
  return kReader;
}

void WriteBlock(ReportTextWriter& out, const std::string& base, const E& e, bool first) {
  // The title comes only with the first block, so a file without employees gives an empty report.
  if (first) out.Text("LOHN-GEHALTSLISTE von ").Line(base);
  out.Line(kRule);
  out.Text("Personal-Nr:          ").Integer(e.pers_nr).EndLine();
  out.Text("Dienstnehmer:         ").Text(e.fam_name).Text(" ").Line(e.vorname);
  WriteSocialStatus(out, "Soziale Stellung:     ", e.soziale_stellung);
  // The same gehalt value is labelled as hourly wage for workers and as salary otherwise.
  out.Text(e.arbeiter ? "   Std-Lohn:          " : "   Gehalt:            ");
  out.Number(e.gehalt, 9, 2).EndLine();
  out.Text("   Überstd-Satz       ").Number(e.stundenlohn, 9, 2).EndLine();
  out.Text("   Sonst.Bezüge:      ").Number(e.zulage, 9, 2).EndLine();
  out.Text("   Sachbezüge:        ").Number(e.sachbezuege, 9, 2).EndLine();
  WriteListRemark(out, "   Bemerkung:         ", e.bemerkungen);
  out.Line();
}

}  // namespace

ReportOutcome PrintWageSalaryList(platform::FileSystem& fs, const EmployeeListRequest& request) {
  return RunEmployeeList(fs, request, BlockReader(), RunJoin::kContinued,
                         [&](ReportTextWriter& out, const E& e, bool first) {
                           WriteBlock(out, request.base, e, first);
                         });
}

}  // namespace reports
