/*
 * Formats a social-insurance number with the birth date it holds, and prints a continuous list of
 * every employee's number, name and that formatted number through RunEmployeeList.
 */
#include "reports/employee_birth_dates.h"

#include "platform/cp1252.h"

namespace reports {

std::string SvNumberWithBirthDate(const std::string& sv_nr) {
  const auto part = [&](std::size_t first, std::size_t count) {
    // Positions are counted from 1, so one is taken off for the 0-based start CharSubstr expects.
    return platform::CharSubstr(sv_nr, first - 1, count);
  };
  // Counting the total length from position 11 takes everything after the tenth character.
  return part(1, 4) + " / " + part(5, 2) + "." + part(7, 2) + "." + part(9, 2) + " " +
         part(11, platform::CharCount(sv_nr));
}

ReportOutcome PrintEmployeeBirthDates(platform::FileSystem& fs,
                                      const EmployeeListRequest& request) {
  return RunEmployeeList(
      fs, request,
      [&](ReportTextWriter& out, const store::EmployeeRecord& e) {
        // The writer is empty only before the first employee, so the title is written once at the
        // top.
        if (out.empty()) out.Line("DIENSTNEHMER-GEBURTSDATEN von " + request.base);
        out.Line(std::string(94, '-'));
        out.Text("Personal-Nr:         ").Integer(e.pers_nr).EndLine();
        out.Line("Dienstnehmer:        " + e.fam_name + " " + e.vorname);
        out.Line("SV-Nr / Geburtsdatum " + SvNumberWithBirthDate(e.sv_nr));
      },
      [](ReportTextWriter& out) { out.Line(); });
}

}  // namespace reports
