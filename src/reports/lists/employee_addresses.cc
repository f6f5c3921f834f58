/*
 * Prints one address label per employee, each on its own page, through RunEmployeeList, which
 * reads only the five fields a label shows.
 */
#include "reports/lists/employee_addresses.h"

namespace reports {
namespace {

using E = store::EmployeeRecord;

// What a label prints of an employee.
const store::EmployeeFieldReader& LabelReader() {
  // Only the first name, family name, street, postal code and town are read; any field the label
  // adds must be added here.
  static const store::EmployeeFieldReader::Member kMembers[] = {&E::vorname, &E::fam_name,
                                                                &E::strasse, &E::plz, &E::ort};
  static const store::EmployeeFieldReader kReader(kMembers);
  return kReader;
}

}  // namespace

ReportOutcome PrintEmployeeAddresses(platform::FileSystem& fs, const EmployeeListRequest& request) {
  // Each label starts a page, and the first-employee flag is not needed because labels carry no
  // title.
  return RunEmployeeList(fs, request, LabelReader(), RunJoin::kNewPage,
                         [](ReportTextWriter& out, const E& e, bool) {
                           out.NewPage();
                           // Nine empty lines push the address down for the window envelope.
                           for (int i = 0; i < 9; ++i) out.Line();
                           out.Text("   ").Text(e.vorname).Text(" ").Line(e.fam_name);
                           out.Text("   ").Line(e.strasse);
                           out.Text("   ").Integer(e.plz, 4).Text(" ").Line(e.ort);
                         });
}

}  // namespace reports
