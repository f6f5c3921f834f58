// The name of an employee's social-insurance carrier as the payroll
// account sheet prints it after "Sozialversicherungsträger: ".
#ifndef VODRIX_REPORTS_SUBMISSIONS_INSURANCE_CARRIER_NAME_H_
#define VODRIX_REPORTS_SUBMISSIONS_INSURANCE_CARRIER_NAME_H_

#include <string>
#include <string_view>

namespace reports {

// The digits of the stored carrier code as they stand ("0" when there are
// none, leading zeros kept), " - " and the carrier's name; a number not in
// the carrier table, however long, gives "(kein gültiger Code
// gespeichert)".
std::string InsuranceCarrierName(std::string_view code);

}  // namespace reports

#endif  // VODRIX_REPORTS_SUBMISSIONS_INSURANCE_CARRIER_NAME_H_
