/*
 * Prints the wage and salary list: RunEmployeeList supplies the writer and each employee, and the
 * callback writes one block per employee.
 */
#include "reports/wage_salary_list.h"

#include <string>

namespace reports {
namespace {

void WriteBlock(ReportTextWriter& out, const std::string& base, const store::EmployeeRecord& e) {
  // The title goes out only while the writer is still empty, so it appears once, before the first
  // block.
  if (out.empty()) out.Line("LOHN-GEHALTSLISTE von " + base);
  out.Line(std::string(73, '-'));
  out.Text("Personal-Nr:          ").Integer(e.pers_nr).EndLine();
  out.Line("Dienstnehmer:         " + e.fam_name + " " + e.vorname);
  WriteSocialStatus(out, "Soziale Stellung:     ", e.soziale_stellung);
  // Workers show an hourly wage and all others a salary, both taken from the same gehalt field.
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
  return RunEmployeeList(fs, request, [&](ReportTextWriter& out, const store::EmployeeRecord& e) {
    WriteBlock(out, request.base, e);
  });
}

}  // namespace reports
