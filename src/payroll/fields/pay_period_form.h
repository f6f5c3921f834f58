// The copy between a stored pay period (PayrollRecord) and the employee
// window's fields, with the values the save derives: the contribution
// bases moved by the SV-free special payment above the sixth, the levy
// bases, the group's total rates and the DB/DZ-free pay of the wage types.
#ifndef VODRIX_PAYROLL_FIELDS_PAY_PERIOD_FORM_H_
#define VODRIX_PAYROLL_FIELDS_PAY_PERIOD_FORM_H_

#include <array>
#include <functional>
#include <map>
#include <string>

#include "calc/insurance/rate_table.h"
#include "payroll/fields/employee_form_map.h"
#include "platform/result.h"
#include "store/records/payroll_record.h"

namespace payroll {

inline constexpr char kIncompleteKeyText[] =
    "Folgende Felder müssen Zahlenwerte enthalten; PersNr., Monat, Jahr";

// AbrechnInfoLabel of a loaded period: group, supplements, settlement
// basis, days, both total rates and the first 12 surcharge codes.
std::string PayPeriodInfoText(const store::PayrollRecord& record);

// Shows a loaded period: every field that has a control, amounts with two
// decimals, except the key, the wage-type rows and the master data. A
// negative stored special-payment basis is shown added to the current one
// (and the special-payment basis as 0,00). The master data (every control
// of EmployeeFormControls: name, bank, salary, groups, location, the code
// boxes, ...) keep the employee's texts: the period's copies are of the
// day it was calculated, and a run saves the window's master data into
// the employee record and the period.
void PayPeriodToForm(const store::PayrollRecord& record, FormAccess& form);

enum class KeyCheck { kComplete, kIncomplete };

// Month, year and personnel number read as integers (the conversion error
// for a text that is no number); kIncomplete when one is below 1 or the
// partial number is empty.
platform::Result<KeyCheck> CheckPayPeriodKey(const FormAccess& form);

// What the save takes from elsewhere than the window's fields.
struct PayPeriodExtras {
  // Of mBSGRedit, mERGBedit and KaerntenCheckBox.
  calc::EmploymentGroupRates rates;
  // From the last calculation.
  long double excess_above_ceiling = 0;       // E
  long double excess_ceiling_difference = 0;  // D
  long double excess_above_ceiling_sv = 0;    // G
  // Of the further wage types: the DB/DZ-free sum and the packed rows.
  long double wage_type_levy_free = 0;
  std::array<std::string, store::kWageTypeSlotCount> wage_type_lines;
  // The amounts the side calculators handed over, by field, of the fields
  // that still show them: stored as handed over, not read from the text.
  std::map<std::string, long double, std::less<>> calculated;
};

// The record the save stores, built from the window: every numeric text
// read as a number (the conversion error of the first that is none), the
// bases and levy bases derived as the save defines them. Reserved fields
// are zero.
platform::Result<store::PayrollRecord> ReadPayPeriodForm(const FormAccess& form,
                                                         const PayPeriodExtras& extras);

}  // namespace payroll

#endif  // VODRIX_PAYROLL_FIELDS_PAY_PERIOD_FORM_H_
