/*
 * Formats a social-insurance number with the birth date it holds, and prints a continuous list of
 * every employee through RunEmployeeList, which reads only four fields per employee. The title
 * goes before the first block, and one empty line ends the report.
 */
#include "reports/lists/employee_birth_dates.h"

#include "platform/text/cp1252.h"

namespace reports {

std::string SvNumberWithBirthDate(const std::string& sv_nr) {
  const auto part = [&](std::size_t first, std::size_t count) {
    // Positions are counted from 1, so one is taken off for the 0-based start CharSubstr expects.
    return platform::CharSubstr(sv_nr, first - 1, count);
  };
  // Example: "123401018099" gives "1234 / 01.01.80 99"; counting the whole length from position 11
  // takes all that follows the tenth character.
  return part(1, 4) + " / " + part(5, 2) + "." + part(7, 2) + "." + part(9, 2) + " " +
         part(11, platform::CharCount(sv_nr));
}

namespace {

using E = store::EmployeeRecord;

// What a block prints of an employee.
const store::EmployeeFieldReader& BlockReader() {
  // Personnel number, names and insurance number: every field a block prints.
  static const store::EmployeeFieldReader::Member kMembers[] = {&E::pers_nr, &E::fam_name,
                                                                &E::vorname, &E::sv_nr};
  static const store::EmployeeFieldReader kReader(kMembers);
  return kReader;
}

}  // namespace

ReportOutcome PrintEmployeeBirthDates(platform::FileSystem& fs,
                                      const EmployeeListRequest& request) {
  return RunEmployeeList(
      fs, request, BlockReader(), RunJoin::kContinued,
      [&](ReportTextWriter& out, const E& e, bool first) {
        if (first) out.Text("DIENSTNEHMER-GEBURTSDATEN von ").Line(request.base);
        out.Line(std::string(94, '-'));
        out.Text("Personal-Nr:         ").Integer(e.pers_nr).EndLine();
        out.Text("Dienstnehmer:        ").Text(e.fam_name).Text(" ").Line(e.vorname);
        out.Text("SV-Nr / Geburtsdatum ").Line(SvNumberWithBirthDate(e.sv_nr));
      },
      [](ReportTextWriter& out) { out.Line(); });
}

}  // namespace reports
