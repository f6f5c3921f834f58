/*
 * Prints one address page per employee through RunEmployeeList: nine empty lines, then the name,
 * the street, and the four-digit postal code with the town, each indented three blanks.
 */
#include "reports/employee_addresses.h"

namespace reports {

ReportOutcome PrintEmployeeAddresses(platform::FileSystem& fs, const EmployeeListRequest& request) {
  return RunEmployeeList(fs, request, [](ReportTextWriter& out, const store::EmployeeRecord& e) {
    out.NewPage();
    for (int i = 0; i < 9; ++i) out.Line();
    out.Line("   " + e.vorname + " " + e.fam_name);
    out.Line("   " + e.strasse);
    out.Text("   ").Integer(e.plz, 4).Line(" " + e.ort);
  });
}

}  // namespace reports
